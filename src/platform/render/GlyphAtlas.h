#pragma once
// The 3D text font: printable ASCII of DejaVu Sans baked once into an alpha-only atlas (a Texture2D
// the renderer uploads like any other). Pixel units, y growing downward from the pen on the baseline.
// The UI keeps its own atlas; this one serves TextMesh only.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/DrawList2D.h"

class GlyphAtlas {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kFirstChar = 32, kCharCount = 95;

    // DejaVu Sans at 32 px, baked on first use; null (error logged once) when the font is missing.
    static std::shared_ptr<const GlyphAtlas> Default();
    static std::shared_ptr<const GlyphAtlas> Load(const std::string& ttfPath, float pixelHeight, std::string& error);

    struct Glyph {
        glm::vec2 min{0}, max{0};  // quad corners relative to the pen on the baseline
        glm::vec2 uvMin{0}, uvMax{0};
        float advance = 0;
    };
    // Characters outside the atlas come out as '?'.
    const Glyph& glyph(char c) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    float MeasureWidth(std::string_view line) const;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::array<Glyph, kCharCount> glyphs_{};
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::shared_ptr<Texture2D> texture_;
};
