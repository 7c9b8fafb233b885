#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kits/TouchButton.h"
#include "kits/TouchControls.h"
#include "kits/TouchJoystick.h"
#include "kits/TouchPad.h"
#include "kits/TouchRig.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// Canvas at 1280x720, one canvas unit per pixel: a rectangle anchored at the centre with anchored
// position (x, y) shows at screen (640 + x, 360 - y).
class TouchControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TouchControls::Reset();
        scene = &SceneManager::CreateScene("Test");
        SceneObject* c = scene->CreateObject("Canvas");
        c->AddComponent<RectTransform>();
        canvas = c->AddComponent<Canvas>();
        rig = Rect(canvas, "Mission", {0, 0}, {0, 0}, {0, 0}, {1, 1})->AddComponent<TouchRig>();
    }
    void TearDown() override {
        Input::ClearScript();
        EngineFixture::TearDown();
        TouchControls::Reset();
        Assets::ClearCache<Template>();
    }
    SceneObject* Rect(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                      glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f}) {
        SceneObject* o = scene->CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        o->AddComponent<Image>();
        return o;
    }
    // A stick whose ring is the control itself, with a knob child; radius 80, dead zone 0.1.
    TouchJoystick* Stick(glm::vec2 pos, Component* parent = nullptr) {
        SceneObject* o = Rect(parent ? parent : rig, "Stick", pos, {200, 200});
        o->AddComponent<CanvasRenderer>();
        auto* s = o->AddComponent<TouchJoystick>();
        s->radius = 80;
        SceneObject* k = Rect(s, "Knob", {0, 0}, {60, 60});
        k->GetComponent<Image>()->raycastTarget = false;
        s->knob = k->GetComponent<RectTransform>();
        return s;
    }
    TouchButton* Button(const std::string& name, glm::vec2 pos, Component* parent = nullptr) {
        auto* b = Rect(parent ? parent : rig, name, pos, {100, 100})->AddComponent<TouchButton>();
        b->buttonName = name;
        return b;
    }
    static glm::vec2 Screen(glm::vec2 anchored) { return {640 + anchored.x, 360 - anchored.y}; }
    // A device finger, through Input as the window feeds it (the UI follows Input).
    static void Finger(int id, PointerKind kind, glm::vec2 p) { Input::FeedPointer(id, kind, p.x, p.y); }
    static glm::vec2 Axes() {
        return {TouchControls::GetAxis("Horizontal"), TouchControls::GetAxis("Vertical")};
    }
    static glm::vec2 Look() { return {TouchControls::GetAxis("Mouse X"), TouchControls::GetAxis("Mouse Y")}; }
    static void ExpectEdges(const char* name, bool held, bool down, bool up) {
        EXPECT_EQ(TouchControls::GetButton(name), held) << name;
        EXPECT_EQ(TouchControls::GetButtonDown(name), down) << name;
        EXPECT_EQ(TouchControls::GetButtonUp(name), up) << name;
    }
    std::string WriteScript(const std::string& events) {
        std::string path = folder / "script.json";
        std::ofstream(path) << "{\"events\": [" + events + "]}";
        return path;
    }

    TempFolder folder;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    TouchRig* rig = nullptr;
};

TEST_F(TouchControlsTest, StickReadsDirectionAndMagnitudeWithDeadZoneAndClamp) {
    TouchJoystick* stick = Stick({-400, -160});
    auto* knob = stick->knob.get();
    const glm::vec2 centre = Screen({-400, -160});
    const float past = (0.5f - 0.1f) / 0.9f;  // half way out, after the dead zone
    struct Case {
        glm::vec2 finger;  // screen offset from the centre (y down)
        glm::vec2 axes;
        glm::vec2 knobAt;  // canvas units (y up)
    } cases[] = {
        {{40, 0}, {past, 0}, {40, 0}},
        {{0, -40}, {0, past}, {0, 40}},  // pushed up: +Vertical
        {{-40, 0}, {-past, 0}, {-40, 0}},
        {{0, 200}, {0, -1}, {0, -80}},  // past the rim: clamped, the knob stays on the rim
        {{300, -300}, {0.70711f, 0.70711f}, {56.569f, 56.569f}},
        {{6, 0}, {0, 0}, {6, 0}},  // inside the dead zone (and below the UI's drag threshold)
    };
    for (const Case& c : cases) {
        Finger(0, PointerKind::Down, centre);
        Frames(1);
        EXPECT_EQ(Axes(), glm::vec2(0, 0));
        Finger(0, PointerKind::Move, centre + c.finger);
        Frames(1);
        glm::vec2 a = Axes();
        EXPECT_NEAR(a.x, c.axes.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(a.y, c.axes.y, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(knob->anchoredPosition.x, c.knobAt.x, 1e-3f);
        EXPECT_NEAR(knob->anchoredPosition.y, c.knobAt.y, 1e-3f);
        Finger(0, PointerKind::Up, centre + c.finger);
        Frames(1);
        EXPECT_EQ(Axes(), glm::vec2(0, 0));
        EXPECT_EQ(knob->anchoredPosition, glm::vec2(0, 0));
        EXPECT_FALSE(stick->pressed());
    }
}

TEST_F(TouchControlsTest, DynamicStickCentresWhereTheFingerLands) {
    // A wide touch area with the ring as a child: the ring jumps under the finger and returns on release.
    SceneObject* area = Rect(rig, "Area", {-300, -100}, {500, 400});
    auto* stick = area->AddComponent<TouchJoystick>();
    stick->radius = 80;
    stick->dynamic = true;
    SceneObject* ring = Rect(stick, "Ring", {0, 0}, {160, 160});
    ring->GetComponent<Image>()->raycastTarget = false;
    SceneObject* knob = Rect(ring->GetComponent<RectTransform>(), "Knob", {0, 0}, {60, 60});
    stick->stickBase = ring->GetComponent<RectTransform>();
    stick->knob = knob->GetComponent<RectTransform>();

    const glm::vec2 land = Screen({-450, -20});  // off the ring's rest centre
    Finger(0, PointerKind::Down, land);
    Frames(1);
    EXPECT_EQ(Axes(), glm::vec2(0, 0));  // landing is no push
    Finger(0, PointerKind::Move, land + glm::vec2(0, 80));
    Frames(1);
    EXPECT_NEAR(Axes().y, -1.f, 1e-4f);
    EXPECT_NEAR(Axes().x, 0.f, 1e-4f);
    glm::vec2 ringCentre = ring->GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(ringCentre.x, land.x, 1e-3f);
    EXPECT_NEAR(ringCentre.y, land.y, 1e-3f);
    EXPECT_NEAR(stick->knob->anchoredPosition.y, -80.f, 1e-3f);
    Finger(0, PointerKind::Up, land);
    Frames(1);
    EXPECT_EQ(ring->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(stick->knob->anchoredPosition, glm::vec2(0, 0));

    // Without a separate ring the centre still moves; only the knob shows it.
    stick->stickBase = nullptr;
    Finger(1, PointerKind::Down, land);
    Frames(1);
    Finger(1, PointerKind::Move, land + glm::vec2(40, 0));
    Frames(1);
    EXPECT_NEAR(Axes().x, (0.5f - 0.1f) / 0.9f, 1e-4f);
    glm::vec2 knobCentre = knob->GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(knobCentre.x, land.x + 40, 1e-3f);
    EXPECT_NEAR(knobCentre.y, land.y, 1e-3f);
}

TEST_F(TouchControlsTest, ButtonIsHeldWithOneFrameEdges) {
    TouchButton* fire = Button("Fire", {500, -200});
    const glm::vec2 at = Screen({500, -200});
    Finger(3, PointerKind::Down, at);
    Frames(1);
    ExpectEdges("Fire", true, true, false);
    Finger(3, PointerKind::Move, at + glm::vec2(120, 0));  // slides off: still this finger's button
    Frames(1);
    ExpectEdges("Fire", true, false, false);
    EXPECT_TRUE(fire->held());
    Finger(3, PointerKind::Up, at + glm::vec2(120, 0));
    Frames(1);
    ExpectEdges("Fire", false, false, true);
    Frames(1);
    ExpectEdges("Fire", false, false, false);

    // Pressed and released between two frames: held for one frame all the same.
    Ui::FeedPointer(7, PointerKind::Down, at.x, at.y);
    Ui::FeedPointer(7, PointerKind::Up, at.x, at.y);
    Frames(1);
    ExpectEdges("Fire", true, true, false);
    Frames(1);
    ExpectEdges("Fire", false, false, true);

    // Two fingers on one button: held until the last one lifts, one press only.
    Finger(1, PointerKind::Down, at);
    Frames(1);
    Finger(2, PointerKind::Down, at + glm::vec2(10, 10));
    Frames(1);
    ExpectEdges("Fire", true, false, false);
    Finger(1, PointerKind::Up, at);
    Frames(1);
    ExpectEdges("Fire", true, false, false);
    Finger(2, PointerKind::Up, at);
    Frames(1);
    ExpectEdges("Fire", false, false, true);
}

TEST_F(TouchControlsTest, ToggleButtonFlipsOnEachPress) {
    TouchButton* crouch = Button("Crouch", {0, 0});
    crouch->toggle = true;
    const glm::vec2 at = Screen({0, 0});
    for (bool on : {true, false, true}) {
        Finger(0, PointerKind::Down, at);
        Frames(1);
        ExpectEdges("Crouch", on, on, !on);
        Finger(0, PointerKind::Up, at);
        Frames(1);
        ExpectEdges("Crouch", on, false, false);
    }
}

TEST_F(TouchControlsTest, StickAndFireTakeTwoFingersAtOnce) {
    Stick({-400, -160});
    Button("Fire", {450, -160});
    const glm::vec2 stick = Screen({-400, -160}), fire = Screen({450, -160});
    Finger(0, PointerKind::Down, stick);
    Frames(1);
    Finger(0, PointerKind::Move, stick + glm::vec2(0, -80));
    Finger(1, PointerKind::Down, fire);
    Frames(1);
    EXPECT_NEAR(Axes().y, 1.f, 1e-4f);
    ExpectEdges("Fire", true, true, false);
    Finger(0, PointerKind::Move, stick + glm::vec2(80, 0));  // steering does not disturb the trigger
    Frames(1);
    EXPECT_NEAR(Axes().x, 1.f, 1e-4f);
    ExpectEdges("Fire", true, false, false);
    Finger(1, PointerKind::Up, fire);
    Frames(1);
    ExpectEdges("Fire", false, false, true);
    EXPECT_NEAR(Axes().x, 1.f, 1e-4f);
    // A second finger landing on the stick does not take it over.
    Finger(2, PointerKind::Down, stick + glm::vec2(-60, 0));
    Frames(1);
    EXPECT_NEAR(Axes().x, 1.f, 1e-4f);
    Finger(2, PointerKind::Up, stick);
    Frames(1);
    EXPECT_NEAR(Axes().x, 1.f, 1e-4f);
}

TEST_F(TouchControlsTest, PadDragFeedsLookDeltasRightAndUpPositive) {
    auto* pad = Rect(rig, "Look", {0, 0}, {0, 0}, {0.5f, 0}, {1, 1})->AddComponent<TouchPad>();
    const glm::vec2 start(900, 400);
    Finger(0, PointerKind::Down, start);
    Frames(1);
    EXPECT_EQ(Look(), glm::vec2(0, 0));
    Finger(0, PointerKind::Move, start + glm::vec2(30, -20));  // right and up on screen
    Frames(1);
    EXPECT_NEAR(Look().x, 3.f, 1e-4f);
    EXPECT_NEAR(Look().y, 2.f, 1e-4f);
    Frames(1);  // a still finger: no look
    EXPECT_EQ(Look(), glm::vec2(0, 0));
    Finger(0, PointerKind::Move, start + glm::vec2(25, -20));  // small step back left
    Frames(1);
    EXPECT_NEAR(Look().x, -0.5f, 1e-4f);
    EXPECT_NEAR(Look().y, 0.f, 1e-4f);
    Finger(0, PointerKind::Up, start + glm::vec2(25, 20));  // the last bit of the swipe counts
    Frames(1);
    EXPECT_NEAR(Look().y, -4.f, 1e-4f);
    Frames(1);
    EXPECT_EQ(Look(), glm::vec2(0, 0));
    EXPECT_FALSE(pad->pressed());

    // Canvas units, not pixels: on a screen twice the reference size the same swipe reads the same.
    Ui::SetScreenSize(2560, 1440);
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    Finger(0, PointerKind::Down, start * 2.f);
    Frames(1);
    Finger(0, PointerKind::Move, start * 2.f + glm::vec2(60, 0));
    Frames(1);
    EXPECT_NEAR(Look().x, 3.f, 1e-4f);
}

TEST_F(TouchControlsTest, RigSwitchedOffReleasesItsControls) {
    TouchJoystick* stick = Stick({-400, -160});
    Button("Fire", {450, -160});
    const glm::vec2 s = Screen({-400, -160}), f = Screen({450, -160});
    Finger(0, PointerKind::Down, s);
    Finger(1, PointerKind::Down, f);
    Frames(1);
    Finger(0, PointerKind::Move, s + glm::vec2(80, 0));
    Frames(1);
    ASSERT_NEAR(Axes().x, 1.f, 1e-4f);
    ASSERT_TRUE(TouchControls::GetButton("Fire"));
    EXPECT_TRUE(TouchControls::IsRigActive("Mission"));

    TouchControls::SetRigActive("Mission", false);
    EXPECT_FALSE(TouchControls::IsRigActive("Mission"));
    EXPECT_FALSE(rig->gameObject().activeSelf());
    Frames(1);
    ExpectEdges("Fire", false, false, true);  // the release still reaches the game
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
    EXPECT_EQ(stick->knob->anchoredPosition, glm::vec2(0, 0));
    Frames(1);
    ExpectEdges("Fire", false, false, false);

    // Back on with the fingers still down: nothing is pressed until a finger lands anew.
    TouchControls::SetRigActive("Mission", true);
    Finger(0, PointerKind::Move, s + glm::vec2(-80, 0));
    Frames(2);
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
    ExpectEdges("Fire", false, false, false);
    Finger(1, PointerKind::Up, f);
    Frames(1);
    Finger(1, PointerKind::Down, f);
    Frames(1);
    ExpectEdges("Fire", true, true, false);

    // A name no rig carries only remembers its switch.
    EXPECT_FALSE(TouchControls::IsRigActive("Vehicle"));
    TouchControls::SetRigActive("Vehicle", true);
    EXPECT_TRUE(TouchControls::IsRigActive("Vehicle"));
}

TEST_F(TouchControlsTest, OnlyTheTopmostControlTakesAFinger) {
    auto* pad = Rect(rig, "Look", {0, 0}, {0, 0}, {0.5f, 0}, {1, 1})->AddComponent<TouchPad>();
    TouchButton* reload = Button("Reload", {300, 0});  // drawn over the pad
    TouchButton* covered = Button("Fire", {-300, 0});
    Rect(rig, "Cover", {-300, 0}, {150, 150});  // a panel drawn over the fire button
    Finger(0, PointerKind::Down, Screen({300, 0}));
    Finger(1, PointerKind::Down, Screen({-300, 0}));
    Frames(1);
    Finger(0, PointerKind::Move, Screen({300, 0}) + glm::vec2(40, 0));
    Frames(1);
    EXPECT_TRUE(reload->held());
    EXPECT_FALSE(pad->pressed());
    EXPECT_EQ(Look(), glm::vec2(0, 0));
    EXPECT_FALSE(covered->held());
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
}

TEST_F(TouchControlsTest, MouseDrivesTheControlsLikeAFinger) {
    // What the window feeds in touch mode: the mouse itself, and finger 0 following its left button.
    auto mouse = [](PointerKind kind, glm::vec2 p, glm::vec2 from) {
        Input::FeedMousePosition(p.x, p.y);
        if (kind == PointerKind::Move) Input::FeedMouseMotion(p.x - from.x, p.y - from.y);
        if (kind != PointerKind::Move) Input::FeedMouseButton(0, kind == PointerKind::Down);
        Input::FeedPointer(0, kind, p.x, p.y);
    };
    Stick({-400, -160});
    Button("Jump", {450, -160});
    const glm::vec2 s = Screen({-400, -160}), j = Screen({450, -160});
    mouse(PointerKind::Down, s, s);
    Frames(1);
    mouse(PointerKind::Move, s + glm::vec2(-20, -20), s);
    Frames(1);
    mouse(PointerKind::Move, s + glm::vec2(-40, -40), s + glm::vec2(-20, -20));
    Frames(1);
    const float m = (40 * std::sqrt(2.f) / 80 - 0.1f) / 0.9f / std::sqrt(2.f);
    EXPECT_NEAR(Axes().x, -m, 1e-4f);
    EXPECT_NEAR(Axes().y, m, 1e-4f);
    EXPECT_FALSE(TouchControls::GetButton("Fire"));  // the left button is no trigger in touch mode
    mouse(PointerKind::Up, s + glm::vec2(-40, -40), s);
    Frames(1);
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
    mouse(PointerKind::Down, j, j);
    Frames(1);
    ExpectEdges("Jump", true, true, false);
    mouse(PointerKind::Up, j, j);
    Frames(1);
    ExpectEdges("Jump", false, false, true);
}

TEST_F(TouchControlsTest, ScriptedFingersPressControlsAndScriptedValuesCombine) {
    Stick({-400, -160});          // centre at screen (240, 520)
    Button("Fire", {450, -160});  // centre at (1090, 520)
    std::string error;
    ASSERT_TRUE(Input::LoadScript(WriteScript(R"(
        {"t": 0.05, "pointer": "down", "x": 240, "y": 520, "id": 0},
        {"t": 0.10, "pointer": "move", "x": 240, "y": 440, "id": 0},
        {"t": 0.10, "pointer": "down", "x": 1090, "y": 520, "id": 1},
        {"t": 0.20, "axis": "Vertical", "value": -0.5},
        {"t": 0.20, "button": "Jump", "down": true},
        {"t": 0.30, "axis": "Vertical", "value": 0},
        {"t": 0.30, "pointer": "up", "id": 1},
        {"t": 0.40, "pointer": "up", "id": 0})"),
                                  error))
        << error;
    Frames(8);  // t = 0.133
    EXPECT_NEAR(Axes().y, 1.f, 1e-4f);
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    Frames(5);  // t = 0.217: the scripted axis overrides the stick; buttons add up
    EXPECT_FLOAT_EQ(Axes().y, -0.5f);
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    EXPECT_TRUE(TouchControls::GetButton("Jump"));
    Frames(6);  // t = 0.317: the scripted 0 hands the axis back
    EXPECT_NEAR(Axes().y, 1.f, 1e-4f);
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
    Frames(6);  // t = 0.417
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
}

TEST_F(TouchControlsTest, TheDesktopCrouchKeyJoinsTheOnScreenButton) {
    TouchButton* crouch = Button("Crouch", {450, -160});
    const glm::vec2 at = Screen({450, -160});
    Input::FeedKey(KeyCode::C, true);
    Frames(1);
    ExpectEdges("Crouch", true, true, false);
    Finger(0, PointerKind::Down, at);  // already held by the key: no second press
    Frames(1);
    ExpectEdges("Crouch", true, false, false);
    EXPECT_TRUE(crouch->held());
    Input::FeedKey(KeyCode::C, false);
    Frames(1);
    ExpectEdges("Crouch", true, false, false);  // the finger still holds it
    Finger(0, PointerKind::Up, at);
    Frames(1);
    ExpectEdges("Crouch", false, false, true);

    // Other keys stay with the desktop table; the game reads Left Control and Space itself.
    struct Key {
        KeyCode key;
        const char* button;
    } others[] = {{KeyCode::LeftControl, "Fire"}, {KeyCode::Space, "Jump"}, {KeyCode::R, "Reload"}};
    for (const Key& k : others) {
        Input::FeedKey(k.key, true);
        Frames(1);
        EXPECT_FALSE(TouchControls::GetButton(k.button)) << k.button;
        Input::FeedKey(k.key, false);
        Frames(1);
    }
}

TEST_F(TouchControlsTest, LayoutEditsMoveScaleAndFadeAControl) {
    TouchJoystick* stick = Stick({-400, -160});
    auto* rt = stick->rectTransform();
    ASSERT_NE(rt, nullptr);
    ASSERT_NE(stick->canvasRenderer(), nullptr);
    // As the layout editor applies a stored layout: anchored position, scale (s, s, 0), alpha.
    rt->anchoredPosition = {-300, -100};
    stick->transform().SetLocalScale({0.5f, 0.5f, 0});
    stick->canvasRenderer()->SetAlpha(0.4f);
    const glm::vec2 centre = Screen({-300, -100});
    Finger(0, PointerKind::Down, centre);
    Frames(1);
    Finger(0, PointerKind::Move, centre + glm::vec2(20, 0));  // half the shrunken radius
    Frames(1);
    EXPECT_NEAR(Axes().x, (0.5f - 0.1f) / 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(stick->knob->GetComponent<Image>()->rendererAlpha(), 0.4f);
    Finger(0, PointerKind::Up, centre);
    Frames(1);
    // A press where the stick used to be misses it now.
    Finger(1, PointerKind::Down, Screen({-400, -160}));
    Frames(1);
    EXPECT_FALSE(stick->pressed());
}

TEST_F(TouchControlsTest, UnknownControlNameLogsOnce) {
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    Button("Fier", {0, 0});
    Finger(0, PointerKind::Down, Screen({0, 0}));
    Frames(1);
    EXPECT_TRUE(TouchControls::GetButton("Fier"));  // the on-screen press still counts under its name
    Log::SetCapture(nullptr);
    int errors = 0;
    for (auto& l : logged) errors += l.find("Fier") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(TouchControlsTest, HudSceneWithTheTemplatesLoadsAndPlays) {
    namespace fs = std::filesystem;
    fs::create_directories(folder.path() / "scenes");
    fs::create_directories(folder.path() / "templates/ui");
    fs::copy_file(fs::path(NINEFOLD_TEST_DIR) / "fixtures/touch/Hud.json", folder.path() / "scenes/Hud.json");
    for (const char* t : {"TouchStick.json", "TouchButton.json", "TouchPad.json"})
        fs::copy_file(fs::path(NINEFOLD_ASSET_DIR) / "templates/ui" / t, folder.path() / "templates/ui" / t);
    Assets::SetRoot(folder.path().string());
    Assets::ClearCache<Template>();
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Hud", error)) << error;
    Frames(1);

    auto* jump = SceneManager::FindPath("/HudCanvas/Mission/Jump")->GetComponent<TouchButton>();
    auto* stick = SceneManager::FindPath("/HudCanvas/Mission/Stick")->GetComponent<TouchJoystick>();
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(jump->buttonName, "Jump");
    EXPECT_EQ(stick->knob.get(),
              SceneManager::FindPath("/HudCanvas/Mission/Stick/Base/Knob")->GetComponent<RectTransform>());
    EXPECT_TRUE(TouchControls::IsRigActive("Mission"));
    EXPECT_FALSE(TouchControls::IsRigActive("Vehicle"));

    ASSERT_TRUE(Ui::Click("/HudCanvas/Mission/Jump"));
    Frames(1);
    ExpectEdges("Jump", true, true, false);
    // The stick sits over the whole-screen look pad; a finger on it steers and does not look.
    glm::vec2 s = Ui::RectOf("/HudCanvas/Mission/Stick").center();
    Finger(0, PointerKind::Down, s);
    Frames(1);
    Finger(0, PointerKind::Move, s + glm::vec2(0, -70));
    Frames(1);
    EXPECT_NEAR(Axes().y, 1.f, 1e-4f);
    EXPECT_EQ(Look(), glm::vec2(0, 0));
    Finger(1, PointerKind::Down, {800, 200});
    Frames(1);
    Finger(1, PointerKind::Move, {820, 200});
    Frames(1);
    EXPECT_NEAR(Look().x, 2.f, 1e-4f);

    TouchControls::SetRigActive("Mission", false);
    TouchControls::SetRigActive("Vehicle", true);
    Frames(1);
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
    EXPECT_EQ(Look(), glm::vec2(0, 0));
    EXPECT_TRUE(TouchControls::IsRigActive("Vehicle"));
}
}  // namespace
