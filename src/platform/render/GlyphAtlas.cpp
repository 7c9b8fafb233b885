/*
 * Bakes a range of characters from a TrueType file into one single-channel texture with
 * stb_truetype and answers layout questions from the result. Load does the work up front, so later
 * lookups and width sums only read a fixed glyph table. Default shares one atlas across the whole
 * process.
 */
#include "platform/render/GlyphAtlas.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h>
#include <vector>

#include "platform/core/Log.h"

// The outcome of the first call is kept even when it is null, so a failed load is not tried again.
std::shared_ptr<const GlyphAtlas> GlyphAtlas::Default() {
    static std::shared_ptr<const GlyphAtlas> font = [] {
        std::string error;
        auto f = Load(kDefaultFont, 32, error);
        if (!f) Log::Error(error);
        return f;
    }();
    return font;
}

std::shared_ptr<const GlyphAtlas> GlyphAtlas::Load(const std::string& ttfPath, float pixelHeight, std::string& error) {
    std::ifstream in(ttfPath, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty test must come first: the calls after it read the font header from the buffer.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "Cannot read the font " + ttfPath;
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>();
    tex->width = tex->height = pixelHeight > 40 ? 1024 : 512;
    tex->channels = 1;
    tex->pixels.assign(static_cast<std::size_t>(tex->width * tex->height), 0);
    tex->id = Texture2D::NextId();
    std::array<stbtt_bakedchar, kCharCount> baked{};
    // A positive result is the first unused row; zero or less means some characters did not fit,
    // so a partly filled atlas is refused.
    if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, tex->pixels.data(), tex->width, tex->height, kFirstChar,
                             kCharCount, baked.data()) <= 0) {
        error = "The font " + ttfPath + " does not fit its atlas";
        return nullptr;
    }
    auto atlas = std::make_shared<GlyphAtlas>();
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    // Negative for strokes below the baseline, which is why lineHeight subtracts it.
    atlas->descent_ = static_cast<float>(descent) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;
    float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    for (int i = 0; i < kCharCount; ++i) {
        const auto& b = baked[static_cast<std::size_t>(i)];
        Glyph& g = atlas->glyphs_[static_cast<std::size_t>(i)];
        g.min = {b.xoff, b.yoff};
        g.max = {b.xoff + static_cast<float>(b.x1 - b.x0), b.yoff + static_cast<float>(b.y1 - b.y0)};
        g.uvMin = {static_cast<float>(b.x0) / w, static_cast<float>(b.y0) / h};
        g.uvMax = {static_cast<float>(b.x1) / w, static_cast<float>(b.y1) / h};
        g.advance = b.xadvance;
    }
    atlas->texture_ = std::move(tex);
    return atlas;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char c) const {
    // '~' (126) gives 94, the last slot; 127 gives 95 and becomes '?', as does each byte of a
    // multi-byte UTF-8 character.
    int i = static_cast<unsigned char>(c) - kFirstChar;
    if (i < 0 || i >= kCharCount) i = '?' - kFirstChar;
    return glyphs_[static_cast<std::size_t>(i)];
}

// Adds advances without kerning. A line break would count as a '?', so pass one line at a time.
float GlyphAtlas::MeasureWidth(std::string_view line) const {
    float w = 0;
    for (char c : line) w += glyph(c).advance;
    return w;
}
