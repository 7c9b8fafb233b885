#include "platform/render/TextMesh.h"

#include "platform/render/FontAtlas.h"

NF_REGISTER(TextMesh)

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color);
}

std::vector<TextGlyphQuad> TextMesh::BuildQuads() const {
    std::vector<TextGlyphQuad> out;
    auto font = FontAtlas::Default();
    if (!font || text.empty()) return out;
    // Laid out at the bake size by the same code as UI labels, upper row: with an empty box each line
    // sits left of, centred on or right of x = 0 as `alignment` says.
    TextStyle style;
    style.size = font->pixelHeight();
    auto chars = ParseRichText(text, style, false);
    TextLayoutSettings settings;
    settings.wrap = false;
    settings.lineSpacing = lineSpacing;
    settings.emptySize = style.size;
    settings.alignment = static_cast<int>(alignment);
    TextLayout layout = font->Layout(chars, settings);

    // Shift to the block's anchor point, pixels from the block's top-left corner.
    int a = static_cast<int>(anchor);
    float blockW = layout.size.x, blockH = layout.size.y;
    float ox = (a % 3) * 0.5f * blockW - static_cast<float>(alignment) * 0.5f * blockW;
    float oy = (a / 3) * 0.5f * blockH;
    float unit = characterSize * static_cast<float>(fontSize) / 10.f / font->lineHeight();
    glm::mat4 m = transform().localToWorldMatrix();
    auto world = [&](float px, float py) {
        return glm::vec3(m * glm::vec4((px - ox) * unit, (oy - py) * unit, 0, 1));
    };
    out.reserve(layout.glyphs.size());
    for (const PlacedGlyph& g : layout.glyphs) {
        TextGlyphQuad q;
        q.corners[0] = world(g.min.x, g.max.y);
        q.corners[1] = world(g.max.x, g.max.y);
        q.corners[2] = world(g.max.x, g.min.y);
        q.corners[3] = world(g.min.x, g.min.y);
        q.uvMin = g.uv0;
        q.uvMax = g.uv1;
        out.push_back(q);
    }
    return out;
}
