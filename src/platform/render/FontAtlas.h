#pragma once
// The one baked font and text layout, serving UI labels and text in the world (TextMesh) alike. The
// regular and the bold face (Latin-1) are rasterised once into one alpha-only atlas (a Texture2D the
// renderer uploads like any other), with the quads to lay text out. Glyph metrics are in pixels at the
// bake size, y growing downward from the pen on the baseline; the layout functions take a font size
// and scale them.
//
// Rich text (Layout with rich chars from ParseRichText): <b>..</b>, <i>..</i>,
// <color=#rrggbb[aa]>..</color> (or a few colour names), <size=n>..</size>. Tags that are not
// understood, or not closed in order, show as plain text.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList2D.h"

struct stbtt_fontinfo;

// One character of a text with its style.
struct StyledChar {
    char32_t code = 0;
    glm::vec4 color{1};
    float size = 14;
    bool bold = false;
    bool italic = false;
};

struct TextStyle {
    glm::vec4 color{1};
    float size = 14;
    bool bold = false;
    bool italic = false;
};

struct TextLayoutSettings {
    glm::vec2 box{0, 0};    // width and height of the area the text is placed in
    int alignment = 0;      // 0..8 in reading order: upper left, upper centre, ... lower right
    bool wrap = true;       // break lines at the box width
    float lineSpacing = 1;  // multiplies the line height
    float emptySize = 14;   // font size of a line without characters (caret height of empty text)
};

struct PlacedGlyph {
    glm::vec2 min{0}, max{0};  // box of the glyph quad in the layout box, top-left origin, y down
    glm::vec2 uv0{0}, uv1{0};
    glm::vec4 color{1};
    float skewTop = 0, skewBottom = 0;  // horizontal shift of the top and bottom edges (italics)
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    std::vector<float> lineTops, lineBottoms;  // in the box, y down
    glm::vec2 size{0};    // extent of the laid-out text (widest line, total height)
    glm::vec2 caret{0};   // where the next character would go (top of its line)
    float caretHeight = 0;
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

// UTF-8 to code points and back; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
// Splits text into styled characters; with rich = false every character is taken literally.
std::vector<StyledChar> ParseRichText(std::string_view utf8, const TextStyle& base, bool rich);

class FontAtlas {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr char32_t kLastChar = 255;

    // DejaVu Sans (and its bold face) at 32 px, baked on first use; null (error logged once) when the
    // font is missing.
    static std::shared_ptr<const FontAtlas> Default();
    // The bold face comes from `boldPath`; without one, bold text uses the regular face.
    static std::shared_ptr<const FontAtlas> Load(const std::string& ttfPath, float pixelHeight, std::string& error,
                                                 const std::string& boldPath = {});

    struct Glyph {
        glm::vec2 min{0}, max{0};  // quad corners relative to the pen on the baseline
        glm::vec2 uvMin{0}, uvMax{0};
        float advance = 0;
        bool present = false;
    };
    // Characters outside the atlas come out as '?'.
    const Glyph& glyph(char32_t c, bool bold = false) const;
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative, below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // Width of one plain line (UTF-8) at the bake size.
    float MeasureWidth(std::string_view line) const;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // ---- layout at a font size --------------------------------------------------------------------
    float LineHeight(float size) const { return lineHeight() * size / pixelHeight_; }
    float Ascent(float size) const { return ascent_ * size / pixelHeight_; }
    float Advance(char32_t code, float size, bool bold) const;
    // Size of a text on one line per '\n' (no wrapping), rich text tags applied when `rich`.
    glm::vec2 Measure(std::string_view utf8, float size, bool rich = false) const;
    TextLayout Layout(std::span<const StyledChar> chars, const TextLayoutSettings& settings) const;

private:
    float Kern(char32_t a, char32_t b, float size, bool bold) const;
    std::vector<Glyph> glyphs_[2];  // regular, bold; indexed by code point
    std::shared_ptr<stbtt_fontinfo> info_[2];
    std::vector<unsigned char> data_[2];
    float scale_[2] = {0, 0};
    float pixelHeight_ = 32, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::shared_ptr<Texture2D> texture_;
};
