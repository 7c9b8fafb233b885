/*
 * Turns a font file and UTF-8 text into positioned, textured glyph quads. Load rasterises the
 * regular and bold faces into one alpha texture at a fixed pixel height, and every later size is a
 * scaling of those glyphs. Text goes through DecodeUtf8 and ParseRichText to become a flat run of
 * styled characters, which Layout breaks into lines, measures and places. Measure runs the same
 * path without wrapping, so its sizes agree with what Layout places.
 */
#include "platform/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;
// Italic is made by shearing the upright glyphs: sideways pixels per pixel of height above the
// baseline.
constexpr float kItalicSlant = 0.2f;

// An empty file counts as unreadable, so the font parser is handed at least one byte.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    auto bytes = Files::ReadAll(path, std::size_t{64} << 20);  // a regular file only, never a FIFO
    if (!bytes) return false;
    out.assign(bytes->begin(), bytes->end());
    return !out.empty();
}
}  // namespace

// Malformed input never stops decoding: a byte that can't start or complete a sequence yields one
// replacement character and the scan resumes at the next byte.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // can't lead, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The size test catches a sequence cut off by the end of the text, before the loop below
        // reads past it. With extra = 0 the added 1 makes the test false for every valid i.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) bad = true;
            code = (code << 6) | (cc & 0x3F);
        }
        if (bad) {
            out.push_back(kReplacement);
            // Skips only the lead byte, so a good character that begins inside the broken sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The inverse of DecodeUtf8: the code's size picks one to four bytes, and each byte after the
// first carries six bits. 0xE9 becomes C3 A9.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// ---- rich text -------------------------------------------------------------------------------------
namespace {
// Takes a lower-case colour name, or # with six or eight hex digits in either case; anything else
// gives nullopt, which leaves the tag as visible text.
std::optional<glm::vec4> ParseColor(std::u32string_view v) {
    std::string s;
    // Characters outside ASCII turn into '?', which matches no name and no hex digit, so they are
    // refused rather than cut down to some other letter.
    for (char32_t c : v) s.push_back(c < 128 ? static_cast<char>(c) : '?');
    static const std::pair<const char*, glm::vec4> named[] = {
        {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},       {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (auto& [name, c] : named)
        if (s == name) return c;
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    glm::vec4 c{1};
    // k steps over the digit pairs at 1, 3, 5 and 7, and k / 2 maps them to channels 0 to 3. With
    // six digits the alpha keeps its initial 1; #FF8000 gives (1, 0.502, 0, 1).
    for (std::size_t k = 1; k + 1 < s.size(); k += 2) {
        int value = 0;
        for (char ch : s.substr(k, 2)) {
            int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                    : (ch >= 'a' && ch <= 'f')                  ? ch - 'a' + 10
                    : (ch >= 'A' && ch <= 'F')                  ? ch - 'A' + 10
                                                                : -1;
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        c[static_cast<int>(k / 2)] = static_cast<float>(value) / 255.f;
    }
    return c;
}

// Whole numbers from 1 to 9999 only: signs, decimals, zero and longer strings are refused.
std::optional<float> ParseSize(std::u32string_view v) {
    if (v.empty() || v.size() > 4) return std::nullopt;
    float n = 0;
    for (char32_t c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<float>(c - '0');
    }
    return n > 0 ? std::optional<float>(n) : std::nullopt;
}

// Applies one tag (without its angle brackets) to the style stack; false when it is not one we know.
bool ApplyTag(std::u32string_view tag, std::vector<std::pair<std::u32string, TextStyle>>& stack) {
    // A copy, so that the new style inherits everything the tag doesn't set and the enclosing
    // style comes back when the tag is popped.
    TextStyle top = stack.back().second;
    if (!tag.empty() && tag[0] == '/') {
        // Only the innermost open tag can be closed, so in "<b><i>x</b>" the "</b>" is printed.
        // The size check keeps the base style on the stack, which back() and front() rely on.
        if (stack.size() < 2 || stack.back().first != tag.substr(1)) return false;
        stack.pop_back();
        return true;
    }
    auto eq = tag.find('=');
    std::u32string name(tag.substr(0, eq));
    std::u32string_view value = eq == std::u32string_view::npos ? std::u32string_view{} : tag.substr(eq + 1);
    if (name == U"b" && value.empty()) {
        top.bold = true;
    } else if (name == U"i" && value.empty()) {
        top.italic = true;
    } else if (name == U"color") {
        auto c = ParseColor(value);
        if (!c) return false;
        // Multiplies by the alpha of the base style, not of the enclosing tag: in a text faded to
        // 0.5, #FF000080 ends at about 0.25.
        top.color = glm::vec4(glm::vec3(*c), c->a * stack.front().second.color.a);  // fades still apply
    } else if (name == U"size") {
        auto n = ParseSize(value);
        if (!n) return false;
        top.size = *n;
    } else {
        return false;
    }
    // Stored under the bare name, so "</color>" closes "<color=red>".
    stack.emplace_back(name, top);
    return true;
}
}  // namespace

// Walks the text once with a stack of styles and stamps the top style on each character. Tags left
// open simply run to the end.
std::vector<StyledChar> ParseRichText(std::string_view utf8, const TextStyle& base, bool rich) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<std::pair<std::u32string, TextStyle>> stack{{U"", base}};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == '<') {
            auto close = text.find('>', i + 1);
            // Without a '>' or with an unknown tag the '<' falls through as an ordinary character,
            // so "a < b" survives intact.
            if (close != std::u32string::npos && ApplyTag(std::u32string_view(text).substr(i + 1, close - i - 1), stack)) {
                i = close;
                continue;
            }
        }
        const TextStyle& s = stack.back().second;
        out.push_back({text[i], s.color, s.size, s.bold, s.italic});
    }
    return out;
}

// ---- the atlas -------------------------------------------------------------------------------------
std::shared_ptr<const FontAtlas> FontAtlas::Default() {
    // Loaded on the first call and then kept, failure included: after a failed load each call
    // returns null without trying or logging again.
    static std::shared_ptr<const FontAtlas> font = [] {
        std::string error;
        auto f = Load(kDefaultFont, 32, error, kDefaultBoldFont);
        if (!f) Log::Error(error);
        return f;
    }();
    return font;
}

// Returns null with `error` set on failure. A bold file that can't be read is no failure, the
// regular face stands in for it; one that reads but doesn't parse fails the whole load.
std::shared_ptr<const FontAtlas> FontAtlas::Load(const std::string& ttfPath, float pixelHeight, std::string& error,
                                                 const std::string& boldPath) {
    auto atlas = std::make_shared<FontAtlas>();
    atlas->pixelHeight_ = pixelHeight > 1 ? pixelHeight : 32;
    int faces = 1;
    if (!ReadFile(ttfPath, atlas->data_[0])) {
        error = "Cannot read the font " + ttfPath;
        return nullptr;
    }
    if (!boldPath.empty() && ReadFile(boldPath, atlas->data_[1])) faces = 2;
    for (int f = 0; f < faces; ++f) {
        atlas->info_[f] = std::make_shared<stbtt_fontinfo>();
        auto* data = atlas->data_[f].data();
        // stb_truetype keeps a pointer to the font bytes instead of copying them, so data_ must
        // stay alive and unchanged as long as info_ is in use; Kern still reads it after loading.
        if (!stbtt_InitFont(atlas->info_[f].get(), data, stbtt_GetFontOffsetForIndex(data, 0))) {
            error = "Not a usable font: " + (f == 0 ? ttfPath : boldPath);
            return nullptr;
        }
        atlas->scale_[f] = stbtt_ScaleForPixelHeight(atlas->info_[f].get(), atlas->pixelHeight_);
    }
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(atlas->info_[0].get(), &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * atlas->scale_[0];
    // Font descent is normally negative, as font units grow upwards from the baseline.
    atlas->descent_ = static_cast<float>(descent) * atlas->scale_[0];
    atlas->lineGap_ = static_cast<float>(gap) * atlas->scale_[0];

    // Printable ASCII and Latin-1 of each face, packed into the smallest atlas they fit.
    for (int side : {512, 1024, 2048}) {
        auto tex = std::make_shared<Texture2D>();
        tex->width = tex->height = side;
        tex->channels = 1;
        tex->pixels.assign(static_cast<std::size_t>(side * side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, tex->pixels.data(), side, side, 0, 1, nullptr)) break;
        std::vector<stbtt_packedchar> chars[2][2];
        bool packed = true;
        // Both faces go into the same pack context and so share one texture; bold and regular text
        // can be drawn without switching.
        for (int f = 0; f < faces && packed; ++f) {
            chars[f][0].resize(95);
            chars[f][1].resize(96);
            stbtt_pack_range ranges[2] = {};
            // The ranges are 32 to 126 and 160 to 255. The control codes between them get no glyph
            // and stay marked absent.
            ranges[0] = {atlas->pixelHeight_, 32, nullptr, 95, chars[f][0].data(), 0, 0};
            ranges[1] = {atlas->pixelHeight_, 160, nullptr, 96, chars[f][1].data(), 0, 0};
            packed = stbtt_PackFontRanges(&pc, atlas->data_[f].data(), 0, ranges, 2) != 0;
        }
        // Must run before the retry below, as it frees what stbtt_PackBegin allocated.
        stbtt_PackEnd(&pc);
        if (!packed) continue;
        auto w = static_cast<float>(side);
        for (int f = 0; f < faces; ++f) {
            auto& glyphs = atlas->glyphs_[f];
            // Indexed directly by character code, so kLastChar has to be at least 255, the last
            // code packed (160 + 95).
            glyphs.assign(kLastChar + 1, Glyph{});
            for (int r = 0; r < 2; ++r)
                for (std::size_t k = 0; k < chars[f][r].size(); ++k) {
                    const stbtt_packedchar& p = chars[f][r][k];
                    Glyph& g = glyphs[(r == 0 ? 32 : 160) + k];
                    // Offsets are pixels from the pen position on the baseline with y downwards,
                    // so the top of a letter has a negative y.
                    g.min = {p.xoff, p.yoff};
                    g.max = {p.xoff2, p.yoff2};
                    g.uvMin = {p.x0 / w, p.y0 / w};
                    g.uvMax = {p.x1 / w, p.y1 / w};
                    g.advance = p.xadvance;
                    g.present = true;
                }
        }
        // Fills the bold slot with the regular face, so lookups with bold set need no special
        // case.
        if (faces == 1) {
            atlas->glyphs_[1] = atlas->glyphs_[0];
            atlas->info_[1] = atlas->info_[0];
            atlas->scale_[1] = atlas->scale_[0];
        }
        tex->id = Texture2D::NextId();
        atlas->texture_ = std::move(tex);
        return atlas;
    }
    error = "The font " + ttfPath + " does not fit its atlas";
    return nullptr;
}

// Characters the atlas lacks show as '?'. The reference points into the atlas, or to a static
// empty glyph if nothing was loaded, so it mustn't outlive the atlas.
const FontAtlas::Glyph& FontAtlas::glyph(char32_t c, bool bold) const {
    const auto& glyphs = glyphs_[bold ? 1 : 0];
    static const Glyph none;
    if (glyphs.empty()) return none;
    if (c <= kLastChar && glyphs[c].present) return glyphs[c];
    return glyphs['?'];
}

// Width at the loaded pixel height, regular face, without kerning. Pass a single line: '\n' has no
// glyph and would count as a '?'.
float FontAtlas::MeasureWidth(std::string_view line) const {
    float w = 0;
    for (char32_t c : DecodeUtf8(line)) w += glyph(c).advance;
    return w;
}

float FontAtlas::Kern(char32_t a, char32_t b, float size, bool bold) const {
    int f = bold ? 1 : 0;
    if (!info_[f] || a == 0) return 0;
    int k = stbtt_GetCodepointKernAdvance(info_[f].get(), static_cast<int>(a), static_cast<int>(b));
    // Font units become pixels at the loaded height, then at the wanted size: -100 units at scale
    // 0.016 are -1.6 px, or -0.8 px for size 16 in a 32 px atlas.
    return static_cast<float>(k) * scale_[f] * size / pixelHeight_;
}

float FontAtlas::Advance(char32_t code, float size, bool bold) const {
    // Handled before the lookup, since a tab has no glyph and would take the width of '?'.
    if (code == '\t') return 4 * glyph(' ', bold).advance * size / pixelHeight_;
    return glyph(code, bold).advance * size / pixelHeight_;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float size, bool rich) const {
    TextStyle base;
    base.size = size;
    auto chars = ParseRichText(utf8, base, rich);
    TextLayoutSettings s;
    s.wrap = false;
    s.emptySize = size;
    return Layout(chars, s).size;
}

namespace {
// Half-open range of characters; the newline or space a line broke at belongs to neither
// neighbour.
struct Line {
    std::size_t begin = 0, end = 0;
};
}  // namespace

// Works in three passes: break into lines, measure each line, then place the glyphs. Alignment
// needs the total height and each line's width, so nothing can be placed earlier.
TextLayout FontAtlas::Layout(std::span<const StyledChar> chars, const TextLayoutSettings& settings) const {
    TextLayout out;
    auto advanceAt = [&](std::size_t i, std::size_t lineBegin) {
        const StyledChar& c = chars[i];
        float a = Advance(c.code, c.size, c.bold);
        // The first character of a line isn't kerned, so an advance depends on where its line
        // starts.
        if (i > lineBegin) a += Kern(chars[i - 1].code, c.code, c.size, c.bold);
        return a;
    };
    auto widthOf = [&](std::size_t b, std::size_t e) {
        while (e > b && chars[e - 1].code == ' ') --e;  // trailing spaces hang past the edge
        float w = 0;
        for (std::size_t i = b; i < e; ++i) w += advanceAt(i, b);
        return w;
    };
    // Lines break at '\n', and when wrapping at the last space before the box width (or mid-word
    // when a word alone is wider than the box).
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    std::ptrdiff_t lastSpace = -1;
    float width = 0;
    bool wrap = settings.wrap && settings.box.x > 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t code = chars[i].code;
        if (code == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            width = 0;
            lastSpace = -1;
            continue;
        }
        float adv = advanceAt(i, lineStart);
        // A space never forces a break, and i > lineStart leaves at least one character on each
        // line, so a very narrow box still makes progress. With 10 px characters and a 50 px box,
        // "abc defg" overflows at 'e' and breaks at the space; "abcdefg" breaks before 'f'.
        if (wrap && i > lineStart && code != ' ' && width + adv > settings.box.x) {
            if (lastSpace >= static_cast<std::ptrdiff_t>(lineStart)) {
                lines.push_back({lineStart, static_cast<std::size_t>(lastSpace)});
                lineStart = static_cast<std::size_t>(lastSpace) + 1;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            lastSpace = -1;
            width = 0;
            // Characters after the break have moved to the new line; their widths are summed
            // afresh because the first of them has lost its kerning.
            for (std::size_t k = lineStart; k < i; ++k) width += advanceAt(k, lineStart);
            adv = advanceAt(i, lineStart);
        }
        if (code == ' ') lastSpace = static_cast<std::ptrdiff_t>(i);
        width += adv;
    }
    // Added even when empty, so there is at least one line and the max_element below has something
    // to point to.
    lines.push_back({lineStart, chars.size()});

    // Each line is as tall as its largest character.
    std::vector<float> heights, ascents;
    float total = 0;
    for (const Line& l : lines) {
        float size = 0;
        for (std::size_t i = l.begin; i < l.end; ++i) size = std::max(size, chars[i].size);
        // A blank line takes its height from the newline that ends it, or from the last character
        // if the text stops there; only empty text uses emptySize.
        if (size == 0) size = chars.empty() ? settings.emptySize : chars[std::min(l.begin, chars.size() - 1)].size;
        heights.push_back(LineHeight(size) * settings.lineSpacing);
        ascents.push_back(Ascent(size));
        total += heights.back();
        out.lineWidths.push_back(widthOf(l.begin, l.end));
    }
    float widest = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    out.size = {widest, total};

    // Alignment counts row by row from the top left: 5 is column 2, row 1, so right and middle.
    int col = std::clamp(settings.alignment, 0, 8) % 3, row = std::clamp(settings.alignment, 0, 8) / 3;
    // Text taller than the box gives a negative y here: centred text spills over both edges,
    // bottom-aligned text over the top.
    float y = row == 0 ? 0 : row == 1 ? (settings.box.y - total) / 2 : settings.box.y - total;
    auto lineX = [&](float w) { return col == 0 ? 0 : col == 1 ? (settings.box.x - w) / 2 : settings.box.x - w; };
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float x = lineX(out.lineWidths[li]);
        float baseline = y + ascents[li];
        for (std::size_t i = lines[li].begin; i < lines[li].end; ++i) {
            const StyledChar& c = chars[i];
            if (i > lines[li].begin) x += Kern(chars[i - 1].code, c.code, c.size, c.bold);
            const Glyph& g = glyph(c.code, c.bold);
            float k = c.size / pixelHeight_;
            // Blank characters produce no quad but still move the pen below.
            if (c.code != ' ' && c.code != '\t' && g.max.x > g.min.x) {
                PlacedGlyph p;
                p.min = {x + g.min.x * k, baseline + g.min.y * k};
                p.max = {x + g.max.x * k, baseline + g.max.y * k};
                p.uv0 = g.uvMin;
                p.uv1 = g.uvMax;
                p.color = c.color;
                if (c.italic) {
                    // Zero at the baseline: an edge 20 px above it gets 4, one 5 px below gets -1.
                    p.skewTop = (baseline - p.min.y) * kItalicSlant;
                    p.skewBottom = (baseline - p.max.y) * kItalicSlant;
                }
                p.line = static_cast<int>(li);
                out.glyphs.push_back(p);
            }
            x += Advance(c.code, c.size, c.bold);
        }
        // Overwritten for each line, so it ends up after the last character of the text. Trailing
        // spaces move it although lineWidths leaves them out.
        out.caret = {x, y};
        out.caretHeight = heights[li];
        out.lineTops.push_back(y);
        y += heights[li];
        out.lineBottoms.push_back(y);
    }
    return out;
}
