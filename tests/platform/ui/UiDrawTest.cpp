/*
 * Builds small canvases on a 1280 x 720 screen and checks the draw list that comes out: vertices,
 * indices, and batches with their texture and clip. Most tests edit a component, call Draw for a
 * new list and measure it with Bounds or Area; others ask for pointer hits, text layouts or parsed
 * rich text, and the last one draws through a renderer. Elements are placed as offsets from their
 * parent's centre with y up, while the list is in pixels from the top left with y down. An element
 * at {0, 0} of size 200 x 200 therefore covers 540..740 by 260..460.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <functional>

#include "platform/backends/headless/NullRenderer.h"
#include "platform/core/Assets.h"
#include "platform/device/Device.h"
#include "platform/ui/UiTestKit.h"
#include "support/TempFolder.h"

namespace {
// Counts how often the layout visits it.
struct LayoutProbe : Component, IUiRefresh {
    int visits = 0;
    void OnUiRefresh() override { ++visits; }
};

class UiDrawTest : public UiTest {
protected:
    DrawList2D Draw() {
        DrawList2D list;
        Ui::BuildDrawList(list, 1280, 720);
        return list;
    }
    // Min x, min y, max x, max y over all vertices. The start values are inside out so that the
    // first vertex sets both corners; an empty list returns them as they are, so check for
    // vertices first.
    static glm::vec4 Bounds(const DrawList2D& l) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (auto& v : l.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo, hi};
    }
    // Adds up the triangles, each as half of its cross product; abs makes the winding irrelevant.
    // Overlapping triangles count twice, so a wrong total shows overlaps as well as gaps. A full
    // 200 x 200 quad is two triangles of 20000, together 40000.
    static float Area(const DrawList2D& l) {
        float a = 0;
        for (std::size_t i = 0; i + 2 < l.indices.size(); i += 3) {
            glm::vec2 p0 = l.vertices[l.indices[i]].position, p1 = l.vertices[l.indices[i + 1]].position,
                      p2 = l.vertices[l.indices[i + 2]].position;
            a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) / 2;
        }
        return a;
    }
};

TEST_F(UiDrawTest, FilledImagesCoverTheirFillAmount) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* image = Picture(canvas, "Bar", {0, 0}, {200, 200})->GetComponent<Image>();  // x, y 540..740 / 260..460
    image->type = Image::Type::Filled;
    // Bounds and area are both needed to pin down a shape. Radial90 at 0.5 is a triangle along the
    // diagonal: it touches all four sides, so its bounds are the full square, but it covers half
    // of it. Radial360 from origin 2 at 0.125 sweeps 45 degrees clockwise from the top, which is
    // half of the upper right quarter.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        glm::vec4 bounds;  // min x, min y, max x, max y on screen
        float area;        // share of the full square
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {540, 260, 640, 460}, 0.5f},
        {Image::FillMethod::Horizontal, 1, 0.25f, {690, 260, 740, 460}, 0.25f},
        {Image::FillMethod::Vertical, 0, 0.25f, {540, 410, 740, 460}, 0.25f},  // from the bottom
        {Image::FillMethod::Vertical, 1, 0.5f, {540, 260, 740, 360}, 0.5f},
        {Image::FillMethod::Radial360, 0, 0.25f, {540, 360, 640, 460}, 0.25f},  // bottom, clockwise: the lower-left quarter
        {Image::FillMethod::Radial360, 2, 0.125f, {640, 260, 740, 360}, 0.125f},
        {Image::FillMethod::Radial360, 0, 1.f, {540, 260, 740, 460}, 1.f},
        {Image::FillMethod::Radial180, 0, 0.5f, {540, 260, 640, 460}, 0.5f},
        {Image::FillMethod::Radial90, 0, 0.5f, {540, 260, 740, 460}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        DrawList2D l = Draw();
        glm::vec4 b = Bounds(l);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.bounds[k], 0.01f);
        EXPECT_NEAR(Area(l) / (200 * 200), c.area, 1e-3);
    }
    // An empty bar must give no triangles at all, not ones without area.
    image->fillAmount = 0;
    EXPECT_TRUE(Draw().indices.empty());
    // The texture coordinates follow the cut: half a bar samples half the picture.
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 0.5f;
    float maxU = 0;
    for (auto& v : Draw().vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-4);
}

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesVertexColours) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* outer = Rect(canvas, "Outer", {0, 0}, {400, 400});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = Rect(outer->GetComponent<RectTransform>(), "Inner", {0, 0}, {300, 300});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    auto* image = Picture(inner->GetComponent<RectTransform>(), "Image", {0, 0}, {100, 100})->GetComponent<Image>();
    image->color = {1, 0.5f, 0, 0.8f};
    image->gameObject().AddComponent<CanvasRenderer>()->SetAlpha(0.5f);
    DrawList2D l = Draw();
    ASSERT_EQ(l.vertices.size(), 4u);
    for (auto& v : l.vertices) {
        // Four factors meet here: the image's own 0.8, the two groups and the CanvasRenderer,
        // which makes 0.1.
        EXPECT_NEAR(v.color.a, 0.8f * 0.5f * 0.5f * 0.5f, 1e-5);
        EXPECT_NEAR(v.color.g, 0.5f, 1e-5);  // only alpha fades
    }
    // The outer group's 0.5 drops out, while the inner group and the CanvasRenderer still count:
    // 0.8 * 0.5 * 0.5 = 0.2.
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(Draw().vertices[0].color.a, 0.8f * 0.5f * 0.5f, 1e-5);
    innerGroup->alpha = 0;
    EXPECT_TRUE(Draw().vertices.empty());
    // A clear graphic draws nothing but is still there for pointers.
    innerGroup->alpha = 1;
    image->color.a = 0;
    EXPECT_TRUE(Draw().vertices.empty());
    EXPECT_FALSE(Ui::Raycast(640, 360).empty());
}

// Pictures made in code, each a quarter of one shared texture.
std::shared_ptr<Sprite> QuarterOfASheet(const std::string& path, std::string& error) {
    // Static, so every sprite made here points at the same texture. It is never given pixels, as
    // the draw list needs only the pointer and the coordinates.
    static auto sheet = std::make_shared<Texture2D>();
    // An unknown name gives null and a message, which SetSprite passes on to its caller as false.
    if (path != "sheet/top-right") {
        error = "no " + path;
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->texture = sheet;
    // Min u, min v, max u, max v: half the sheet in each direction, so a quarter of it.
    s->uv = {0.5f, 0, 1, 0.5f};
    return s;
}

TEST_F(UiDrawTest, SpritesFromACodeSourceShowTheirPartOfASharedTexture) {
    // Paths that begin with this prefix go to the function, which is given the whole path, prefix
    // included.
    Sprite::AddSource("sheet/", &QuarterOfASheet);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* image = Picture(canvas, "Icon", {0, 0}, {100, 100})->GetComponent<Image>();
    ASSERT_TRUE(image->SetSprite("sheet/top-right"));
    DrawList2D l = Draw();
    ASSERT_EQ(l.vertices.size(), 4u);
    for (auto& v : l.vertices) {
        EXPECT_TRUE(v.uv.x == 0.5f || v.uv.x == 1) << v.uv.x;
        EXPECT_TRUE(v.uv.y == 0 || v.uv.y == 0.5f) << v.uv.y;
        // The screen's top edge shows the texture's top row.
        if (v.position.y < 300) {
            EXPECT_EQ(v.uv.y, 0);
        }
    }
    EXPECT_FALSE(image->SetSprite("sheet/nothing"));
}

TEST_F(UiDrawTest, ScrollViewsClipTheirContentForDrawingAndHits) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* view = Picture(canvas, "View", {0, 0}, {200, 100});  // 540..740 x 310..410
    // The content is 400 tall in a view of 100. Both are centred, so the content starts at y =
    // 160, which is 150 above the view's top edge at 310.
    SceneObject* content = Rect(view->GetComponent<RectTransform>(), "Content", {0, 0}, {200, 400});
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content->GetComponent<RectTransform>();
    SceneObject* item = Picture(content->GetComponent<RectTransform>(), "Item", {0, 150}, {200, 100});  // above the view
    DrawList2D l = Draw();
    // Neither picture has a texture, so it is the clip alone that splits them into two batches.
    ASSERT_EQ(l.batches.size(), 2u);  // the view unclipped, its content clipped
    EXPECT_EQ(l.batches[0].clip, DrawBatch2D{}.clip);
    glm::vec4 clip = l.batches[1].clip;
    EXPECT_NEAR(clip.x, 540, 0.01f);
    EXPECT_NEAR(clip.y, 310, 0.01f);
    // The clip holds a width and a height, not a far corner as Bounds does.
    EXPECT_NEAR(clip.z, 200, 0.01f);
    EXPECT_NEAR(clip.w, 100, 0.01f);
    // Item's centre (640, 210) is outside the view: the pointer goes past it.
    EXPECT_EQ(Ui::Raycast(640, 210).size(), 0u);
    // 1 lines up the two top edges: the content moves down by 150, and the item's centre goes from
    // 210 to 360, the middle of the view.
    sr->SetVerticalNormalizedPosition(1);  // scroll to the top of the content
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4);
    glm::vec2 c = Ui::RectOf(*item).center();
    EXPECT_NEAR(c.y, 360, 0.01f);
    EXPECT_EQ(Ui::Raycast(c.x, c.y).front(), item);
}

TEST_F(UiDrawTest, BatchesFollowDrawOrderAndShareTextureAndClip) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 1);
    // Made before A and B on purpose: only the canvas's sorting order of 1 can put it last in the
    // list.
    Picture(front, "Top", {0, 0}, {10, 10})->GetComponent<Image>()->color = {1, 0, 0, 1};
    Picture(back, "A", {0, 0}, {10, 10});
    Picture(back, "B", {20, 0}, {10, 10});
    SceneObject* label = Rect(back, "Label", {0, 40}, {100, 30});
    label->AddComponent<Text>()->text = "Hi";
    DrawList2D l = Draw();
    ASSERT_EQ(l.batches.size(), 3u);  // A+B, the label (font atlas), Top
    // Two quads of six indices. A and B follow each other with the same texture and clip, so they
    // share a batch.
    EXPECT_EQ(l.batches[0].indexCount, 12u);
    ASSERT_TRUE(l.batches[1].texture);
    EXPECT_EQ(l.batches[1].texture->channels, 1);
    EXPECT_EQ(l.batches[2].texture, nullptr);
    // firstIndex counts into indices, and the value found there counts into vertices.
    EXPECT_EQ(l.vertices[l.indices[l.batches[2].firstIndex]].color, glm::vec4(1, 0, 0, 1));  // sorting order on top
}

TEST_F(UiDrawTest, TextMeasuresGrowsWithLengthAndWraps) {
    auto font = FontAtlas::Default();
    ASSERT_TRUE(font);
    float one = font->Measure("W", 20).x, three = font->Measure("WWW", 20).x;
    EXPECT_GT(one, 5);
    EXPECT_NEAR(three, 3 * one, 0.5f);
    // Width follows the font size: twice the size, twice the width.
    EXPECT_NEAR(font->Measure("WWW", 40).x, 2 * three, 0.5f);
    EXPECT_GT(font->Measure("<b>WWW</b>", 20, true).x, three);  // the bold face is wider
    EXPECT_GT(font->Measure("<b>WWW</b>", 20, false).x, font->Measure("<b>WWW</b>", 20, true).x);  // tags as text
    // Two lines should be about twice as high as one; 1.9 leaves some room for rounding.
    EXPECT_GT(font->Measure("a\nb", 20).y, font->Measure("a", 20).y * 1.9f);

    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* o = Rect(canvas, "Label", {0, 0}, {120, 300});
    auto* text = o->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "the quick brown fox jumps over the lazy dog";
    TextLayout layout = text->LayoutIn({120, 300});
    EXPECT_GT(layout.lineCount(), 2);
    for (float w : layout.lineWidths) EXPECT_LE(w, 120.f);
    // The preferred height is that of the text wrapped at the label's present width, 120. The
    // preferred width is measured without wrapping, which is why it goes past 120.
    EXPECT_NEAR(text->preferredHeight(), layout.size.y, 1e-3);
    EXPECT_GT(text->preferredWidth(), 120);
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->LayoutIn({120, 300}).lineCount(), 1);
    // A word longer than the line breaks inside the word.
    text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    text->text = "WWWWWWWWWWWW";
    EXPECT_GT(text->LayoutIn({120, 300}).lineCount(), 1);
}

TEST_F(UiDrawTest, ALabelDrawnAgainAfterAnyEditLooksAsIfNewlyMade) {
    ASSERT_TRUE(FontAtlas::Default());
    Canvas* canvas = MakeCanvas("Canvas");
    auto label = [&](const std::string& name) {
        auto* t = Rect(canvas, name, {0, 0}, {200, 100})->AddComponent<Text>();
        t->text = "Mission <b>one</b> begins";
        return t;
    };
    // Flattens a label's mesh into plain numbers, so that two labels can be compared exactly with
    // one EXPECT_EQ.
    auto mesh = [](const Text& t, UiRect rect) {
        UiMesh m;
        t.PopulateMesh(m, rect);
        std::vector<float> out;
        for (const auto& part : m.parts)
            for (const Vertex2D& v : part.vertices)
                out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.a});
        return out;
    };
    const UiRect box{0, 0, 200, 100};
    Text* kept = label("Kept");
    // Each edit changes a different field and brings the box it is drawn in. The narrow boxes make
    // the change matter: wrapping would show no difference where the text fits on one line.
    struct Edit {
        const char* what;
        std::function<void(Text&)> apply;
        UiRect rect;
    } edits[] = {
        {"text", [](Text& t) { t.text = "Mission two"; }, box},
        {"colour", [](Text& t) { t.color = {1, 0, 0, 0.5f}; }, box},
        {"size", [](Text& t) { t.fontSize = 30; }, box},
        {"style", [](Text& t) { t.fontStyle = Text::FontStyle::Italic; }, box},
        {"alignment", [](Text& t) { t.alignment = TextAnchor::LowerRight; }, box},
        {"rich text", [](Text& t) { t.supportRichText = false; }, box},
        {"wrapping", [](Text& t) { t.horizontalOverflow = Text::HorizontalWrapMode::Overflow; }, {0, 0, 40, 100}},
        {"line spacing", [](Text& t) { t.lineSpacing = 2; }, {0, 0, 60, 100}},
        {"box", [](Text&) {}, {0, 0, 50, 300}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // Draws the kept label in its old state first. A layout saved here and wrongly used again
        // after the edit would differ from the fresh label's.
        mesh(*kept, box);
        kept->preferredWidth();  // a second kept layout, as a layout group would ask for
        e.apply(*kept);
        Text* fresh = label("Fresh");
        e.apply(*fresh);
        // The edits pile up on the kept label, so the fresh one gets them all.
        for (const Edit& earlier : edits) {
            // Both loops walk the same array by reference, so comparing addresses finds the
            // current edit. Applying the earlier ones after it does no harm, because no two edits
            // touch the same field.
            if (&earlier == &e) break;
            earlier.apply(*fresh);
        }
        EXPECT_EQ(mesh(*kept, e.rect), mesh(*fresh, e.rect));
        EXPECT_EQ(kept->preferredWidth(), fresh->preferredWidth());
        // No frame runs in this loop, so a plain Destroy would leave the fresh labels piling up on
        // the canvas.
        SceneManager::DestroyImmediate(&fresh->gameObject());
    }
}

TEST_F(UiDrawTest, RichTextTagsStyleTheirSpanAndUnknownTagsShowAsText) {
    TextStyle base;
    base.color = {1, 1, 1, 0.5f};
    auto chars = ParseRichText("a<color=#ff0000>b<size=30>c</size></color><i>d</i><x>", base, true);
    // The four known tags and their closing partners vanish, while <x> stays as three characters.
    ASSERT_EQ(chars.size(), 7u);  // a b c d < x >
    EXPECT_EQ(chars[0].color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(chars[1].color, glm::vec4(1, 0, 0, 0.5f));  // the label's alpha still applies
    EXPECT_EQ(chars[2].size, 30);
    // Closing the size tag brings back the size of the base style, 14.
    EXPECT_EQ(chars[3].size, 14);
    EXPECT_TRUE(chars[3].italic);
    EXPECT_FALSE(chars[2].italic);
    EXPECT_EQ(chars[4].code, U'<');
    // The <b> is taken as a tag, then x and the four characters of </i> remain: 5. With rich text
    // off, all 8 characters of the next string are kept.
    EXPECT_EQ(ParseRichText("<b>x</i>", base, true).size(), 5u);  // a close that does not match is text
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false).size(), 8u);

    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* o = Rect(canvas, "Label", {0, 0}, {300, 100});
    auto* text = o->AddComponent<Text>();
    text->text = "<color=#00ff00>OK</color>";
    text->alignment = TextAnchor::MiddleCenter;
    DrawList2D l = Draw();
    // Four vertices for each of O and K; the tags leave no glyphs behind.
    ASSERT_EQ(l.vertices.size(), 8u);
    EXPECT_EQ(l.vertices[0].color, glm::vec4(0, 1, 0, 1));
    glm::vec4 b = Bounds(l);
    // The glyph boxes do not fill the line box evenly, so the centre is allowed to be a few pixels
    // off.
    EXPECT_NEAR((b.x + b.z) / 2, 640, 2);  // centred
    EXPECT_NEAR((b.y + b.w) / 2, 360, 4);
}

TEST_F(UiDrawTest, ImagesDrawTheirSpriteLoadedFromTheAssetFolder) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "assets/ui");
    unsigned char pixels[2 * 3 * 4];
    // 2 x 3 pixels of 4 bytes are 24 bytes, each with its own value. The largest is 230, which
    // still fits.
    for (int i = 0; i < 24; ++i) pixels[i] = static_cast<unsigned char>(i * 10);
    ASSERT_NE(stbi_write_png((dir / "assets/ui/dot.png").c_str(), 2, 3, 4, pixels, 2 * 4), 0);
    ASSERT_NE(stbi_write_png((dir / "outside.png").c_str(), 2, 3, 4, pixels, 2 * 4), 0);
    Assets::SetRoot(dir / "assets");
    Canvas* canvas = MakeCanvas("Canvas");
    auto* image = Picture(canvas, "Dot", {0, 0}, {100, 100})->GetComponent<Image>();
    EXPECT_TRUE(image->SetSprite("ui/dot.png"));
    image->preserveAspect = true;
    DrawList2D l = Draw();
    ASSERT_EQ(l.batches.size(), 1u);
    ASSERT_TRUE(l.batches[0].texture);
    EXPECT_EQ(l.batches[0].texture->width, 2);
    EXPECT_EQ(l.batches[0].texture->height, 3);
    // Byte 5 is the green of the second pixel in the first row. Had the rows been turned upside
    // down, 210 would stand here.
    EXPECT_EQ(l.batches[0].texture->pixels[5], 50);
    glm::vec4 b = Bounds(l);
    // The height stays 100 and the width shrinks to 100 * 2 / 3, about 66.7.
    EXPECT_NEAR(b.z - b.x, 100.f * 2 / 3, 0.01f);  // 2:3 picture inside a square
    EXPECT_FALSE(image->SetSprite("ui/missing.png"));
    EXPECT_FALSE(image->SetSprite("../outside.png")) << "a picture outside the asset folder is never opened";
    EXPECT_FALSE(image->SetSprite(dir / "outside.png"));
    // The root is shared by all tests and points into this test's temporary folder, so it is set
    // back.
    Assets::SetRoot(NINEFOLD_ASSET_DIR);
}
TEST_F(UiDrawTest, TheRendererDrawsTheFramesOneLayoutAndNothingDestroyedSince) {
    Device::Reset();
    NullRenderer renderer;
    Canvas* screen = MakeCanvas("Screen");
    auto* probe = Picture(screen, "Icon", {0, 0}, {100, 100})->AddComponent<LayoutProbe>();
    SceneObject* doomed = Picture(screen, "Doomed", {300, 0}, {100, 100});
    Canvas* world = MakeCanvas("World");
    world->renderMode = Canvas::RenderMode::WorldSpace;
    auto* worldProbe = Picture(world, "Tag", {0, 0}, {10, 10})->AddComponent<LayoutProbe>();
    SceneObject* cam = scene->CreateObject("Camera");
    // The camera looks along +z from here, towards the world canvas at the origin.
    cam->transform().SetPosition({0, 0, -20});
    cam->AddComponent<Camera>();
    Frames(1);
    renderer.RenderFrame();
    EXPECT_EQ(probe->visits, 1) << "one layout a frame, drawing included";
    EXPECT_EQ(worldProbe->visits, 1);
    // Icon and Doomed at four vertices each. The world canvas's Tag is laid out too, but is not in
    // this list.
    EXPECT_EQ(renderer.uiDrawList().vertices.size(), 8u);

    // Gone at the end of the frame, after the layout pass: the drawing must not use that layout.
    Destroy(doomed);
    Frames(1);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.uiDrawList().vertices.size(), 4u);

    // Drawn again with no frame in between: laid out afresh, so edits made meanwhile show.
    probe->GetComponent<RectTransform>()->sizeDelta = {50, 50};
    renderer.RenderFrame();
    glm::vec4 b = Bounds(renderer.uiDrawList());
    EXPECT_NEAR(b.z - b.x, 50, 1e-3);
}
}  // namespace
