#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/UiFrame.h"
#include "platform/ui/UiTestKit.h"

namespace {
class UiLayoutTest : public UiTest {};

// One row of the anchor table. The rows are filled by position, so the order of the fields
// matters.
struct RectCase {
    const char* name;
    // The size is added to the span between the anchors: a full stretch with -20 gives 1280 - 20 =
    // 1260, while equal anchors leave just the size itself.
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    UiRect at1280, at1920;  // screen rects with a 1280x720 reference resolution
};

// Take the top-right row: its anchor and pivot are both the top right corner, so a position of
// (-5, -5) puts the right edge at 1275 and the left at 1225, with the top 5 pixels down.
TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveScreenRectsAtTwoScreenSizes) {
    // At 1920x1080 the scaler makes one canvas unit 1.5 pixels.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}, {810, 465, 300, 150}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 650, 100, 50}, {15, 975, 150, 75}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {1225, 5, 50, 50}, {1837.5f, 7.5f, 75, 75}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}, {15, 30, 1890, 1020}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {0, 10, 1280, 60}, {0, 15, 1920, 90}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 0}, {40, 20}, {740, 360, 40, 20}, {1110, 540, 60, 30}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Both screens have the shape of the reference, so width and height ratios agree and the match
    // value doesn't affect these rows.
    scaler->matchWidthOrHeight = 0.5f;
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Rect(canvas, c.name, c.pos, c.size, c.anchorMin, c.anchorMax, c.pivot);
        Ui::SetScreenSize(1280, 720);
        UiRect r = Ui::RectOf(*o);
        ExpectRect(r, c.at1280.x, c.at1280.y, c.at1280.width, c.at1280.height);
        // There is no layout call here; RectOf has to account for the new screen size by itself.
        Ui::SetScreenSize(1920, 1080);
        r = Ui::RectOf(*o);
        ExpectRect(r, c.at1920.x, c.at1920.y, c.at1920.width, c.at1920.height);
        o->SetActive(false);
    }
}

TEST_F(UiLayoutTest, ScalerBlendsWidthAndHeightRatiosInLogSpace) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    const std::pair<float, float> cases[] = {{0, 2}, {1, 1}, {0.5f, std::sqrt(2.f)}};  // match -> scale
    for (auto [match, scale] : cases) {
        scaler.matchWidthOrHeight = match;
        EXPECT_NEAR(scaler.ScaleFor({2560, 720}), scale, 1e-4) << match;  // twice as wide, as tall
    }
    // Expand keeps the whole reference on screen, Shrink fills the screen with it; the blend is unused.
    struct Match {
        CanvasScaler::ScreenMatchMode mode;
        glm::vec2 screen;
        float scale;
    } matches[] = {{CanvasScaler::ScreenMatchMode::Expand, {2400, 1080}, 1.5f},
                   {CanvasScaler::ScreenMatchMode::Expand, {800, 600}, 0.625f},
                   {CanvasScaler::ScreenMatchMode::Shrink, {2400, 1080}, 1.875f},
                   {CanvasScaler::ScreenMatchMode::Shrink, {800, 600}, 600.f / 720}};
    for (const Match& m : matches) {
        scaler.screenMatchMode = m.mode;
        EXPECT_NEAR(scaler.ScaleFor(m.screen), m.scale, 1e-4) << m.screen.x << "x" << m.screen.y;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    EXPECT_EQ(scaler.ScaleFor({2560, 720}), 3);
}

TEST_F(UiLayoutTest, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* panel = Rect(canvas, "Panel", {0, 0}, {400, 200});
    // Child fills the right half of the panel.
    SceneObject* half = Rect(panel->GetComponent<RectTransform>(), "Half", {0, 0}, {0, 0}, {0.5f, 0}, {1, 1});
    // The panel covers x 440..840 and y 260..460, so its right half starts at 640.
    ExpectRect(Ui::RectOf(*half), 640, 260, 200, 200);
    EXPECT_NEAR(half->GetComponent<RectTransform>()->rect().width, 200, 0.01f);
    panel->transform().SetLocalScale({2, 2, 1});  // scale grows around the pivot (the screen centre)
    // The doubled panel covers x 240..1040 and y 160..560. Its right half still starts at the
    // centre line but is now 400 wide and 400 high.
    ExpectRect(Ui::RectOf(*half), 640, 160, 400, 400);
}

TEST_F(UiLayoutTest, LayoutGroupsLineUpActiveChildren) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* row = Rect(canvas, "Row", {0, 0}, {400, 100}, {0, 1}, {0, 1}, {0, 1});  // top-left of the screen
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The first pair is the horizontal padding and the second the vertical, which puts the first
    // child at (10, 5).
    group->padding = {10, 10, 5, 5};
    group->spacing = 10;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Rect(row->GetComponent<RectTransform>(), "K" + std::to_string(i), {0, 0}, {100, 40}));
    kids[1]->SetActive(false);  // a hidden button leaves no gap
    Ui::Layout();
    ExpectRect(Ui::RectOf(*kids[0]), 10, 5, 100, 40);
    // 10 of padding, 100 for the first child and 10 of spacing; the hidden child adds neither its
    // width nor a second gap.
    ExpectRect(Ui::RectOf(*kids[2]), 120, 5, 100, 40);
    group->childAlignment = TextAnchor::MiddleCenter;
    Ui::Layout();
    ExpectRect(Ui::RectOf(*kids[0]), 95, 30, 100, 40);  // 170 spare across, 50 down, halved
    // With control and expansion on, the group sets the sizes itself: 400 less 20 of padding and
    // 10 of spacing leaves 370, or 185 for each of two children, and the height is 100 - 10 = 90.
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childControlHeight = group->childForceExpandHeight = true;
    Ui::Layout();
    ExpectRect(Ui::RectOf(*kids[0]), 10, 5, 185, 90);
    ExpectRect(Ui::RectOf(*kids[2]), 205, 5, 185, 90);

    auto* column = Rect(canvas, "Column", {0, 0}, {100, 300}, {0, 1}, {0, 1}, {0, 1});
    column->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    SceneObject* a = Rect(column->GetComponent<RectTransform>(), "A", {0, 0}, {50, 20});
    SceneObject* b = Rect(column->GetComponent<RectTransform>(), "B", {0, 0}, {50, 30});
    Ui::Layout();
    ExpectRect(Ui::RectOf(*a), 0, 0, 50, 20);
    ExpectRect(Ui::RectOf(*b), 0, 20, 50, 30);

    SceneObject* grid = Rect(canvas, "Grid", {0, 0}, {1000, 1000}, {0, 1}, {0, 1}, {0, 1});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {5, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // The grid is wide enough for many more cells in a row, so it is this limit that sends the
    // third cell to the second row, at y 40 + 5 = 45.
    g->constraintCount = 2;
    std::vector<SceneObject*> cells;
    // The 1 x 1 size is a throwaway value, as the grid gives its children cellSize.
    for (int i = 0; i < 3; ++i) cells.push_back(Rect(grid->GetComponent<RectTransform>(), "C" + std::to_string(i), {0, 0}, {1, 1}));
    Ui::Layout();
    ExpectRect(Ui::RectOf(*cells[1]), 55, 0, 50, 40);
    ExpectRect(Ui::RectOf(*cells[2]), 0, 45, 50, 40);
}

// The headless game draws no UI, so nobody reads its passes: they still run the widgets' hooks and
// place the driven transforms, and the next reader gets a whole, current layout.
TEST_F(UiLayoutTest, PassesNobodyReadsStillArrangeWidgetsAndTheNextReaderSeesThem) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* row = Rect(canvas, "Row", {0, 0}, {400, 100}, {0, 1}, {0, 1}, {0, 1});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    SceneObject* a = Rect(row->GetComponent<RectTransform>(), "A", {0, 0}, {100, 40});
    SceneObject* b = Rect(row->GetComponent<RectTransform>(), "B", {0, 0}, {100, 40});
    Frames(3);
    EXPECT_NEAR(b->transform().position().x, 150, 1e-3);
    a->SetActive(false);  // B moves up to the front: the group's hook and the placing did it
    Frames(2);
    EXPECT_NEAR(b->transform().position().x, 50, 1e-3);

    const UiFrame& f = UiFrame::Current();
    ASSERT_EQ(f.canvases.size(), 1u);
    std::vector<SceneObject*> placed;
    for (const UiNode& n : f.canvases[0].nodes) placed.push_back(n.object);
    EXPECT_EQ(placed, (std::vector<SceneObject*>{&canvas->gameObject(), row, b}));
    auto width = [](const UiNode& n) { return n.corners[2].x - n.corners[0].x; };
    EXPECT_NEAR(width(f.canvases[0].nodes[2]), 100, 1e-3) << "the node has its corners too";
    // Read each frame (as a window's renderer does), every pass builds the nodes again.
    b->GetComponent<RectTransform>()->sizeDelta = {60, 40};
    Frames(1);
    EXPECT_NEAR(width(UiFrame::Current().canvases[0].nodes[2]), 60, 1e-3);
}

TEST_F(UiLayoutTest, WorldPositionsOnAScreenCanvasAreScreenPixelsAndMovesFromCodeStick) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* o = Rect(canvas, "Thing", {0, 0}, {100, 100}, {0, 0}, {0, 0});
    Ui::Layout();
    glm::vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 720, 1e-3);  // bottom-left corner of the screen, y down
    // Game code drags it by its Transform (screen pixels); the layout keeps it there.
    o->transform().SetPosition({300, 500, 0});
    // The layout must take the new position over into anchoredPosition, not write the old one
    // back. Measured from the bottom left anchor, that is x 300 and y 720 - 500 = 220.
    Ui::Layout();
    EXPECT_NEAR(o->GetComponent<RectTransform>()->anchoredPosition.x, 300, 1e-3);
    EXPECT_NEAR(o->GetComponent<RectTransform>()->anchoredPosition.y, 220, 1e-3);
    ExpectRect(Ui::RectOf(*o), 250, 450, 100, 100);
}

TEST_F(UiLayoutTest, ScreenPointsMapIntoRectanglesEvenWhenRotated) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* o = Rect(canvas, "Dial", {100, 0}, {200, 100});
    auto* rt = o->GetComponent<RectTransform>();
    glm::vec2 local;
    // The dial's pivot is its centre, 100 to the right of the screen centre, and local points are
    // measured from there.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {740, 360}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {660, 320}, local));
    EXPECT_NEAR(local.x, -80, 1e-3);
    EXPECT_NEAR(local.y, 40, 1e-3);  // rectangle space is y up
    o->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {740, 300}, local));
    // The point is 60 pixels above the pivot, and after the turn the rectangle's own x axis points
    // up the screen.
    EXPECT_NEAR(local.x, 60, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {740, 270}));   // 90 up: inside the turned length
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {830, 360}));  // 90 right: past the turned width
    // A zero z scale leaves the full 3D matrix without an inverse, so the mapping has to work in
    // the rectangle's plane. The same point now reads 60 / 2 = 30.
    o->transform().SetLocalScale({2, 2, 0});  // a flat z scale, as authored controls often have
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {740, 300}, local));
    EXPECT_NEAR(local.x, 30, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    auto corners = rt->GetWorldCorners();
    glm::vec2 screen;
    ASSERT_TRUE(RectTransformUtility::WorldToScreenPoint(*rt, corners[0], screen));
    EXPECT_NEAR(screen.x, corners[0].x, 1e-3);
}

TEST_F(UiLayoutTest, WorldSpaceCanvasIsPlacedByItsTransformAndHitThroughTheCamera) {
    Canvas* canvas = MakeCanvas("World");
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    canvas->transform().SetPosition({0, 0, 10});
    canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units
    SceneObject* button = Picture(canvas, "Button", {50, 0}, {40, 40});
    // An orthographic camera showing x and y in [-2, 2] on a 400x400 screen.
    Ui::SetScreenSize(400, 400);
    // 400 pixels show 4 world units, so one unit is 100 pixels, and with the canvas scale of 0.01
    // one canvas unit is one pixel. That is why the button's 40 units come out as 40 pixels below.
    glm::mat4 vp = glm::ortho(-2.f, 2.f, -2.f, 2.f, -100.f, 100.f);
    Ui::SetWorldCamera(vp);
    glm::mat4 w = canvas->worldMatrix();
    glm::vec3 centre = glm::vec3(w * glm::vec4(50, 0, 0, 1));
    EXPECT_NEAR(centre.x, 0.5f, 1e-4);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // The button's centre is at world (0.5, 0), i.e. pixel (250, 200).
    auto hits = Ui::Raycast(250, 200);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], button);
    // This is the middle of the canvas, left of the button's edge at 230; a bare canvas is no
    // target.
    EXPECT_TRUE(Ui::Raycast(200, 200).empty());
    ExpectRect(Ui::RectOf(*button), 230, 180, 40, 40);
    EXPECT_EQ(Ui::WorldCanvases(), std::vector<Canvas*>{canvas});
    DrawList2D list;
    Ui::BuildCanvasDrawList(*canvas, list);
    ASSERT_EQ(list.vertices.size(), 4u);  // in canvas units
    // The button is centred on (50, 0) and 40 wide, so its first corner is at (30, -20), measured
    // from the canvas centre and not in screen pixels.
    EXPECT_NEAR(list.vertices[0].position.x, 30, 1e-3);
    EXPECT_NEAR(list.vertices[0].position.y, -20, 1e-3);
    // The list still holds the four vertices from above, so an empty result also shows that
    // building starts by clearing it.
    Ui::BuildDrawList(list, 400, 400);
    EXPECT_TRUE(list.vertices.empty());  // world canvases are not in the overlay
}
}  // namespace
