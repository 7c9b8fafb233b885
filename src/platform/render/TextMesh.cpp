#include "platform/render/TextMesh.h"

#include <sstream>

#include "platform/render/GlyphAtlas.h"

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
    auto font = GlyphAtlas::Default();
    if (!font || text.empty()) return out;
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    float lineH = font->lineHeight() * lineSpacing;
    float blockH = lineH * static_cast<float>(lines.size());
    float blockW = 0;
    for (auto& l : lines) blockW = std::max(blockW, font->MeasureWidth(l));
    int a = static_cast<int>(anchor);
    float ox = (a % 3) * 0.5f * blockW, oy = (a / 3) * 0.5f * blockH;  // anchor point, pixels from top-left
    float unit = characterSize * static_cast<float>(fontSize) / 10.f / font->lineHeight();
    glm::mat4 m = transform().localToWorldMatrix();
    auto world = [&](float px, float py) { return glm::vec3(m * glm::vec4((px - ox) * unit, (oy - py) * unit, 0, 1)); };
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float w = font->MeasureWidth(lines[li]);
        float pen = alignment == Alignment::Left ? 0 : alignment == Alignment::Center ? (blockW - w) / 2 : blockW - w;
        float base = lineH * static_cast<float>(li) + font->ascent();
        for (char c : lines[li]) {
            const auto& g = font->glyph(c);
            if (g.max.x > g.min.x) {
                TextGlyphQuad q;
                float x0 = pen + g.min.x, x1 = pen + g.max.x, y0 = base + g.min.y, y1 = base + g.max.y;
                q.corners[0] = world(x0, y1);
                q.corners[1] = world(x1, y1);
                q.corners[2] = world(x1, y0);
                q.corners[3] = world(x0, y0);
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.push_back(q);
            }
            pen += g.advance;
        }
    }
    return out;
}
