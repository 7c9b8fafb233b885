#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"

namespace {
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
    glm::vec2 center() const { return (min + max) / 2.f; }
};

Bounds Of(const std::vector<TextGlyphQuad>& quads, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    Bounds b;
    for (std::size_t i = begin; i < std::min(end, quads.size()); ++i)
        for (const glm::vec3& c : quads[i].corners) {
            b.min = glm::min(b.min, glm::vec2(c));
            b.max = glm::max(b.max, glm::vec2(c));
        }
    return b;
}

class TextMeshTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        ASSERT_TRUE(FontAtlas::Default());
    }
    TextMesh* Label(const std::string& text) {
        auto* t = scene->CreateObject("Label")->AddComponent<TextMesh>();
        t->text = text;
        return t;
    }
    Scene* scene = nullptr;
};

TEST_F(TextMeshTest, AnchorPlacesTheBlockAroundTheOrigin) {
    struct Case {
        TextMesh::Anchor anchor;
        glm::vec2 side;  // which way the block lies from the origin: -1 left/below, 0 around, +1 right/above
    } cases[] = {
        {TextMesh::Anchor::UpperLeft, {1, -1}},   {TextMesh::Anchor::MiddleCenter, {0, 0}},
        {TextMesh::Anchor::LowerRight, {-1, 1}},  {TextMesh::Anchor::UpperCenter, {0, -1}},
        {TextMesh::Anchor::MiddleLeft, {1, 0}},
    };
    for (const Case& c : cases) {
        TextMesh* t = Label("Mig\nMig");
        t->anchor = c.anchor;
        Bounds b = Of(t->BuildQuads());
        glm::vec2 size = b.max - b.min;
        for (int axis = 0; axis < 2; ++axis) {
            float centre = b.center()[axis], half = size[axis] / 2;
            // Glyph boxes sit a little inside the line box, so allow a tenth of the block.
            EXPECT_NEAR(centre, c.side[axis] * half, 0.1f * size[axis] + 0.02f)
                << "anchor " << static_cast<int>(c.anchor) << " axis " << axis;
        }
        Destroy(&t->gameObject());
    }
}

TEST_F(TextMeshTest, AlignmentLinesUpShortLinesInsideTheBlock) {
    // One short line over one long line: compare where the short line's glyphs sit.
    struct Case {
        TextMesh::Alignment alignment;
        int edge;  // 0 left edges meet, 1 centres meet, 2 right edges meet
    } cases[] = {
        {TextMesh::Alignment::Left, 0}, {TextMesh::Alignment::Center, 1}, {TextMesh::Alignment::Right, 2}};
    for (const Case& c : cases) {
        TextMesh* t = Label("II\nIIIIIIII");
        t->alignment = c.alignment;
        auto quads = t->BuildQuads();
        ASSERT_EQ(quads.size(), 10u);
        Bounds shortLine = Of(quads, 0, 2), longLine = Of(quads, 2);
        float s[] = {shortLine.min.x, shortLine.center().x, shortLine.max.x};
        float l[] = {longLine.min.x, longLine.center().x, longLine.max.x};
        EXPECT_NEAR(s[c.edge], l[c.edge], 0.02f) << "alignment " << c.edge;
        EXPECT_GT(shortLine.min.y, longLine.max.y - 0.01f);  // the first line is on top
        // The long line spans the block, whose upper left corner is the anchor whatever the alignment.
        float width = longLine.max.x - longLine.min.x;
        EXPECT_NEAR(longLine.min.x, 0, 0.1f * width) << "alignment " << c.edge;
        Destroy(&t->gameObject());
    }
}

TEST_F(TextMeshTest, SizeScalesAndLatinOneHasItsOwnGlyphs) {
    TextMesh* t = Label("H");
    auto height = [t] {
        Bounds b = Of(t->BuildQuads());
        return b.max.y - b.min.y;
    };
    float small = height();
    t->characterSize = 2;
    t->fontSize = 20;
    EXPECT_NEAR(height(), 4 * small, 1e-3f);

    // UTF-8 text: one glyph per character, é drawn as itself rather than as '?'.
    t->text = "é?";
    auto quads = t->BuildQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NE(quads[0].uvMin, quads[1].uvMin);
    auto font = FontAtlas::Default();
    EXPECT_EQ(quads[0].uvMin, font->glyph(U'é').uvMin);
}
}  // namespace
