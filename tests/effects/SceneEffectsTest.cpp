// Effects that act on the scene when called or every frame: where a target lies, the orbit's pitch,
// doors, facing the camera, scrolling a list to an item or a picture across a surface, letting go of
// memory, and the one-shot calls.
#include <gtest/gtest.h>

#include "data/SingltonClass.h"
#include "effects/BillBoard.h"
#include "effects/CameraOrbit.h"
#include "effects/CheckAngle.h"
#include "effects/LowMemoryTrigger.h"
#include "effects/MaterialRotor.h"
#include "effects/OnanimationEnd.h"
#include "effects/OpenDoor.h"
#include "effects/ScrollRectOnItem.h"
#include "effects/SimpleExplodeShake.h"
#include "mission/SharedEventManager.h"
#include "platform/backends/headless/NullRenderer.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/ui/UiTestKit.h"

namespace {
// Builds a small scene for each effect, drives it by direct calls, fed input or elapsed frames,
// and checks the transforms, events or rendered data that result. The two angle tests call static
// functions and need no objects. The others add the component, usually let a frame pass so that it
// takes effect, and only then read the outcome. The scene comes from the UI fixture and is made
// the active one before each test, so the base SetUp has to run first.
class SceneEffectsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneManager::SetActiveScene(scene);
    }
};

TEST_F(SceneEffectsTest, TheTargetsQuadrantFollowsItsSignedAngle) {
    // The cases sit on both sides of each boundary: -65.9 is still forward, -66 is already right.
    // Negative angles are on the right and zero counts as left. The two sides are not mirror
    // images: right spans 66 to 111 degrees, left only 80 to 100.
    struct Case {
        float angle;
        const char* word;
    } cases[] = {{-1, "Forward Right"}, {-65.9f, "Forward Right"}, {-66, "Right"}, {-110.9f, "Right"},
                 {-111, "Back Right"},  {-179, "Back Right"},      {0, "Forward Left"}, {79.9f, "Forward Left"},
                 {80, "Left"},          {99.9f, "Left"},           {100, "Back Left"},  {180, "Back Left"}};
    for (const Case& c : cases) EXPECT_STREQ(CheckAngle::Quadrant(c.angle), c.word) << c.angle;
    // x is to the right of a +z forward: a target there is on the negative side.
    EXPECT_NEAR(CheckAngle::SignedAngle({0, 0, 1}, {1, 0, 0}), -90, 1e-3);
    // Flattened, the target is at (-1, 1), which is 45 degrees to the left. With the height of 5
    // counted the angle would be about 79.
    EXPECT_NEAR(CheckAngle::SignedAngle({0, 0, 1}, {-1, 5, 1}), 45, 1e-3);  // height does not count
}

TEST_F(SceneEffectsTest, TheOrbitsPitchIsBroughtInsideOneTurnThenClamped) {
    // Only angles beyond a full turn are brought back, by 360, before the limits apply. So 370
    // becomes 10 and -400 becomes -40, then -20. But -350 is within one turn, so it is clamped
    // straight to -20, although it points the same way as 10.
    struct Case {
        float angle, expected;
    } cases[] = {{30, 30}, {-30, -20}, {95, 80}, {370, 10}, {-370, -10}, {-350, -20}, {-400, -20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

TEST_F(SceneEffectsTest, DraggingOrbitsTheCameraWhichCoastsToAStopAndTheWheelZoomsWithinLimits) {
    SceneObject* target = scene->CreateObject("Model");
    SceneObject* cam = scene->CreateObject("Camera");
    // Straight behind the target on z, at the same 5 units given as the distance below, so the
    // orbit starts at yaw 0.
    cam->transform().SetPosition({0, 0, -5});
    auto* orbit = cam->AddComponent<CameraOrbit>();
    orbit->target = Ref<Transform>(&target->transform());
    orbit->distance = 5;
    orbit->distanceMin = 2;
    orbit->distanceMax = 8;
    Frames(1);
    auto yaw = [&] { return cam->transform().eulerAngles().y; };
    Input::FeedMouseMotion(10, 0);  // a move without the button held turns nothing
    Frames(1);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    Input::FeedMouseButton(0, true);
    Input::FeedMouseMotion(10, 0);  // "Mouse X" 1: 120 x 1 x 5 x 0.02 = 12 degrees a frame
    Frames(1);
    EXPECT_NEAR(yaw(), 12, 1e-3);
    EXPECT_NEAR(glm::length(cam->transform().position()), 5, 1e-4);  // still 5 from the target
    Input::FeedMouseButton(0, false);
    Frames(1);
    // The turn made in the first frame after release. It must be a little less than the 12 degrees
    // of the dragged frame: the motion carries on, but already slows.
    const float coasting = yaw() - 12;
    EXPECT_GT(coasting, 10);
    EXPECT_LT(coasting, 12);
    Frames(600);
    const float settled = yaw();
    Frames(1);
    EXPECT_NEAR(yaw(), settled, 0.01);
    // A steep pull stops at the lower pitch limit.
    Input::FeedMouseButton(0, true);
    // Far more than the pitch range allows, so the result depends on the limit and not on the drag
    // speed. The test sets no pitch limits, so it relies on the component's own lower one of -20.
    Input::FeedMouseMotion(0, -200);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
    // Euler angles read back between 0 and 360, so a pitch of -20 shows as 340.
    EXPECT_NEAR(cam->transform().eulerAngles().x, 360 - 20, 1e-2);
    Input::FeedMouseWheel(-100);  // far past the outer limit
    Frames(1);
    // The limit is applied to the field itself, not only to the camera's place, so no excess zoom
    // is stored that would have to be wound back.
    EXPECT_FLOAT_EQ(orbit->distance, 8);
    EXPECT_NEAR(glm::length(cam->transform().position()), 8, 1e-3);
}

TEST_F(SceneEffectsTest, ADoorSwingsOpenAndBackTheSameWayEachTime) {
    SceneObject* o = scene->CreateObject("Door");
    // A door that already stands at 30 shows that the swing is measured from its resting angle:
    // open is 30 + 90 = 120, and closed is 30 again, not 0.
    o->transform().SetLocalEulerAngles({0, 30, 0});
    auto* door = o->AddComponent<OpenDoor>();
    door->degrees = 90;
    Frames(1);
    auto yaw = [&] { return o->transform().localEulerAngles().y; };
    // The second round catches drift: if Open took its start from wherever the door last stopped,
    // a small error in closing would add up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        door->Open();
        // Part-way through, the door must be strictly between its two ends, which a door that
        // jumped open would fail. By 1.1 s in all it has to be at rest.
        Run(0.5);
        EXPECT_GT(yaw(), 40);
        EXPECT_LT(yaw(), 120);
        Run(0.6);
        EXPECT_NEAR(yaw(), 120, 0.01);
        door->Close();
        Run(1.1);
        EXPECT_NEAR(yaw(), 30, 0.01);
    }
}

TEST_F(SceneEffectsTest, PropsFaceTheMainCameraAndLookAtCanStayLevel) {
    SceneObject* cam = scene->CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 5, -10});
    cam->transform().SetEulerAngles({20, 0, 0});
    SceneObject* sign = scene->CreateObject("Sign");
    // Off to one side on purpose: a sign that turned toward the camera's position would not end up
    // parallel to the camera's view direction, which is what is checked.
    sign->transform().SetPosition({3, 0, 10});
    sign->AddComponent<BillBoard>();
    SceneObject* head = scene->CreateObject("Head");
    head->transform().SetPosition({0, 0, 10});
    // The camera is 5 higher and 20 away along z, so without this flag the forward vector would
    // tilt up to a y of about 0.24.
    head->AddComponent<LookAt>()->ignoreYAxis = true;
    Frames(1);
    // Square on to the view, whatever its place on the screen.
    EXPECT_NEAR(glm::dot(sign->transform().forward(), cam->transform().forward()), 1, 1e-4);
    // Turned toward the camera but level.
    EXPECT_NEAR(head->transform().forward().y, 0, 1e-4);
    EXPECT_NEAR(head->transform().forward().z, -1, 1e-4);
}

TEST_F(SceneEffectsTest, AListIsScrolledToCentreAnItemAndHeldAtItsEnds) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* view = Picture(canvas, "View", {0, 0}, {400, 200});
    SceneObject* mask = Rect(view->GetComponent<RectTransform>(), "Viewport", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    mask->AddComponent<RectMask2D>();
    SceneObject* content =
        Rect(mask->GetComponent<RectTransform>(), "Content", {0, 0}, {2000, 0}, {0, 0}, {0, 1}, {0, 0.5f});
    std::vector<RectTransform*> items;
    // Item i is centred at 100 + 200i in a content 2000 wide, seen through a viewport of 400, so
    // the list can travel 1600. Centring item 5, at 1100, needs a scroll of 1100 - 200 = 900, well
    // inside that range.
    for (int i = 0; i < 10; ++i)
        items.push_back(Rect(content->GetComponent<RectTransform>(), "Item" + std::to_string(i), {100 + 200.f * i, 0},
                             {180, 150}, {0, 0.5f}, {0, 0.5f})
                            ->GetComponent<RectTransform>());
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->viewport = mask->GetComponent<RectTransform>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* centre = view->AddComponent<ScrollRectOnItem>();
    Frames(1);
    EXPECT_EQ(ScrollRectOnItem::instance, centre);
    auto offCentre = [&](int i) { return items[i]->screenRect().center().x - mask->GetComponent<RectTransform>()->screenRect().center().x; };
    centre->CenterOnItem(items[5]);
    Frames(1);
    EXPECT_NEAR(offCentre(5), 0, 0.5f);
    centre->CenterOnItem(items[9]);  // the last cannot reach the middle: the list stops at its end
    Frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
    // Item 0 is centred at 100 and would need a scroll of -100, so the clamped list stays at its
    // start.
    centre->CenterOnItem(items[0]);
    Frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
    // With no clamping the same call may pull the list 100 past its start, and item 0 does reach
    // the middle.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    centre->CenterOnItem(items[0]);
    Frames(1);
    EXPECT_NEAR(offCentre(0), 0, 0.5f);
}

TEST_F(SceneEffectsTest, APictureScrollsAcrossItsSurfaceInBothKindsOfBatch) {
    NullRenderer renderer;
    SceneObject* cam = scene->CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    SceneObject* screen = scene->CreateObject("Screen");
    auto* r = screen->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveMesh::Quad;
    screen->AddComponent<MaterialRotor>()->speed = 0.3f;
    Seconds(4);  // 1.2 repeats: kept within one
    EXPECT_NEAR(r->material.textureOffset.x, 0.2f, 1e-3);
    renderer.RenderFrame();
    const CameraFrame& f = renderer.frames().at(0);
    ASSERT_EQ(f.opaque.size(), 1u);
    // A moving object carries its offset with the instance, in the w of its surface data, and its
    // mesh is left alone.
    EXPECT_NEAR(f.opaque[0].instances[0].surface.w, 0.2f, 1e-3);
    // A static surface has the offset laid into its texture coordinates.
    r->isStatic = true;
    // Set before the next frame is rendered, so that the static batch is built with it.
    r->material.textureOffset = {0.25f, 0.5f};
    renderer.RenderFrame();
    const StaticWorld& world = renderer.staticWorld();
    ASSERT_EQ(world.batches.size(), 1u);
    // Starts above any coordinate expected here, so the minimum always comes from a vertex. The
    // quad's own coordinates begin at 0, which makes the lowest one equal to the offset.
    glm::vec2 lowest(10);
    for (const StaticVertex& v : world.batches[0].vertices) lowest = glm::min(lowest, v.uv);
    EXPECT_NEAR(lowest.x, 0.25f, 1e-5);
    EXPECT_NEAR(lowest.y, 0.5f, 1e-5);
}

TEST_F(SceneEffectsTest, LowMemoryLetsGoOfPicturesAndUnloadsWhatNothingUses) {
    std::string error;
    auto kept = Assets::Load<Sprite>("ui/campaign/Campaign0.png", error);
    ASSERT_TRUE(kept) << error;
    auto* trigger = scene->CreateObject("Trigger")->AddComponent<LowMemoryTrigger>();
    // The loaded sprite goes straight into the list. A local shared pointer to it would keep it in
    // use, and it could not be dropped.
    trigger->textures.push_back({"ui/campaign/Campaign1.png", Assets::Load<Sprite>("ui/campaign/Campaign1.png", error)});
    // Watches the sprite without owning it, so the test itself does not keep it alive.
    std::weak_ptr<Sprite> dropped = trigger->textures[0].asset;
    Device::lowMemory.Invoke();
    EXPECT_TRUE(trigger->textures.empty());
    EXPECT_TRUE(dropped.expired());  // gone from the cache as well
    // Compares pointers, not contents: a sprite that had been unloaded and read again would be a
    // different object.
    EXPECT_EQ(Assets::Load<Sprite>("ui/campaign/Campaign0.png", error), kept);  // still in use: still cached
}

TEST_F(SceneEffectsTest, OneShotCallsRaiseTheirEventsAndTheEndOfAnAnimationRemovesItsObject) {
    auto* hub = scene->CreateObject("Events")->AddComponent<SharedEventManager>();
    int explosions = 0;
    hub->OnExplosion.AddListener([&] { ++explosions; });
    SceneObject* blast = scene->CreateObject("Blast");
    blast->SetActive(false);
    blast->AddComponent<SimpleExplodeShake>();
    // No frame runs before the count is checked, so the events must come from the activations
    // themselves: on, off, on gives 2, and switching off adds none.
    blast->SetActive(true);
    blast->SetActive(false);
    blast->SetActive(true);
    EXPECT_EQ(explosions, 2);

    SceneObject* clip = scene->CreateObject("Clip");
    auto* end = clip->AddComponent<OnanimationEnd>();
    int completed = 0;
    end->onComplete.AddListener([&] { ++completed; });
    // Turns false once the object is destroyed, which lets the test ask about it without touching
    // a dead pointer.
    Ref<SceneObject> held(clip);
    end->On_Animation_Stop();
    EXPECT_EQ(completed, 1);
    // Completion is reported during the call, but the removal is only checked after a frame. From
    // here on neither clip nor end may be used.
    Frames(1);
    EXPECT_FALSE(held);
}
}  // namespace
