/*
 * Drives Input with fed device events and scripted timelines, then checks what keys, buttons,
 * axes, the mouse and touches report frame by frame. A fed event shows once Frames starts the next
 * frame, so tests feed, run frames and then read. A script is laid over the device by game time
 * and also drives TouchControls, which does not see the device. The expected numbers rest on
 * frames of 1/60 s, so frame 30 is 0.5 s at normal speed. Other tests load broken files and look
 * for the place named in the error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "kits/TouchControls.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// Fixture that gives each test the default table, a reset TouchControls, a temporary folder for
// files and a captured log.
class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TouchControls::Reset();
        Log::SetCapture(&logged);
        std::string error;
        ASSERT_TRUE(Input::LoadTable(Input::kDefaultTable, error)) << error;
    }
    void TearDown() override {
        EngineFixture::TearDown();  // the shipped asset folder again, for its table
        std::string error;
        Input::LoadTable(Input::kDefaultTable, error);
        // Switched off last, after the table load that may still log, and before logged is
        // destroyed with the fixture.
        Log::SetCapture(nullptr);
    }
    // Replaces an earlier file of the same name. The stream closes before the path is returned, so
    // a loader sees the whole text.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    // Takes the events alone and wraps them in the record the loader expects. A failed ASSERT here
    // leaves just this helper, not the calling test, though the test is still marked as failed.
    void LoadScript(const std::string& events) {
        std::string error;
        ASSERT_TRUE(Input::LoadScript(Write("script.json", "{\"events\": [" + events + "]}"), error))
            << error;
    }
    // Uses a table of the test's own, from a temporary asset folder.
    void UseTable(const std::string& json) {
        // The name "table" resolves to table.json under the new asset root. The root stays changed
        // until TearDown, which then loads the default table again.
        Write("table.json", json);
        Assets::SetRoot(folder.path().string());
        std::string error;
        ASSERT_TRUE(Input::LoadTable("table", error)) << error;
    }
    // Counts the messages that start with "error: "; rfind with position 0 tries the start of the
    // text and nowhere else.
    int Errors() const {
        int n = 0;
        for (auto& l : logged) n += l.rfind("error: ", 0) == 0;
        return n;
    }

    TempFolder folder;
    std::vector<std::string> logged;
};

// The expected state in one frame: down marks the frame a press shows, up the frame a release
// shows, and held is already false on the up frame.
struct Edges {
    bool held, down, up;
};

// ---- edges -----------------------------------------------------------------------------------------

TEST_F(InputTest, PressAndReleaseEdgesLastExactlyOneFrame) {
    struct Case {
        KeyCode key;
        const char* button;
    };
    for (Case c :
         {Case{KeyCode::Space, "Jump"}, Case{KeyCode::Mouse0, "Fire"}, Case{KeyCode::LeftShift, "Sprint"}}) {
        SCOPED_TRACE(c.button);
        // Key and button are compared with the same expectation, so the table must pass edges
        // through without a frame's delay.
        auto expect = [&](Edges e) {
            EXPECT_EQ(Input::GetKey(c.key), e.held);
            EXPECT_EQ(Input::GetKeyDown(c.key), e.down);
            EXPECT_EQ(Input::GetKeyUp(c.key), e.up);
            EXPECT_EQ(Input::GetButton(c.button), e.held);
            EXPECT_EQ(Input::GetButtonDown(c.button), e.down);
            EXPECT_EQ(Input::GetButtonUp(c.button), e.up);
        };
        if (c.key == KeyCode::Mouse0)
            Input::FeedMouseButton(0, true);
        else
            Input::FeedKey(c.key, true);
        expect({false, false, false});  // nothing shows before the frame starts
        Frames(1);
        expect({true, true, false});
        Frames(3);
        expect({true, false, false});
        if (c.key == KeyCode::Mouse0)
            Input::FeedMouseButton(0, false);
        else
            Input::FeedKey(c.key, false);
        Frames(1);
        expect({false, false, true});
        Frames(1);
        expect({false, false, false});
    }
}

TEST_F(InputTest, TapBetweenTwoFramesReadsHeldForOneFrame) {
    // Press and release arrive before the same frame. The release is put off to the next one, so a
    // tap shorter than a frame is not lost: down and held first, then up.
    Input::FeedKey(KeyCode::Space, true);
    Input::FeedKey(KeyCode::Space, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, ButtonWithTwoKeysIsHeldWhileEitherIs) {
    UseTable(R"({"buttons": [{"name": "Crouch", "keys": ["c", "left ctrl"]}]})");
    Input::FeedKey(KeyCode::C, true);
    Frames(1);
    Input::FeedKey(KeyCode::LeftControl, true);
    // One key takes over from the other within a single frame. The button's edges come from its
    // combined state, which stays held, so the button reports none while both keys report their
    // own.
    Input::FeedKey(KeyCode::C, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Crouch"));
    EXPECT_FALSE(Input::GetButtonDown("Crouch"));
    EXPECT_FALSE(Input::GetButtonUp("Crouch"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    Input::FeedKey(KeyCode::LeftControl, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Crouch"));
}

TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTouches) {
    Input::FeedKey(KeyCode::W, true);
    Input::FeedPointer(0, PointerKind::Down, 10, 10);
    Frames(2);
    Input::ReleaseDevice();
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancelled touch is listed for one frame, like one that ended, and then dropped.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// ---- axes ------------------------------------------------------------------------------------------

TEST_F(InputTest, KeyAxisRisesWithSensitivityAndFallsWithGravity) {
    // The shipped table: sensitivity 3 and gravity 3, so 0.05 per 1/60 s frame.
    Input::FeedKey(KeyCode::D, true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Ten frames in all: 10 x 0.05 = 0.5.
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
    // Forty frames would add up to 2.0; the value stops at 1.
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // clamped at the target
    Input::FeedKey(KeyCode::D, false);
    // Release falls at the gravity rate, 1 - 4 x 0.05 = 0.8, while the raw value drops to 0 at
    // once.
    Frames(4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.8f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, AxisMovesOnRealTimeUnderSlowMotion) {
    // If the ramp followed scaled time, ten frames would give 10 x 0.05 x 0.05 = 0.025 and not
    // 0.5.
    Time::SetTimeScale(0.05f);
    Input::FeedKey(KeyCode::UpArrow, true);  // alternative key of "Vertical"
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4);
}

TEST_F(InputTest, ReversingASnapAxisStartsFromZero) {
    struct Case {
        bool snap;
        float afterReversal;
    };
    // Sensitivity 6 moves the axis 6 / 60 = 0.1 a frame. On reversal a snapping axis jumps to 0
    // first and lands on -0.1; without snap it walks back from 1 to 0.9. Gravity plays no part
    // while a key is held.
    for (Case c : {Case{true, -0.1f}, Case{false, 0.9f}}) {
        SCOPED_TRACE(c.snap);
        UseTable(std::string(R"({"axes": [{"name": "Steer", "positive": "d", "negative": "a", "gravity": 1,
                                  "sensitivity": 6, "snap": )") +
                 (c.snap ? "true" : "false") + "}]}");
        Input::FeedKey(KeyCode::D, true);
        Frames(20);
        ASSERT_EQ(Input::GetAxis("Steer"), 1.0f);
        Input::FeedKey(KeyCode::D, false);
        Input::FeedKey(KeyCode::A, true);
        Frames(1);
        EXPECT_NEAR(Input::GetAxis("Steer"), c.afterReversal, 1e-4);
        Input::FeedKey(KeyCode::A, false);
        // At gravity 1 the way back from 0.9 takes 54 frames, so 60 bring the axis to rest before
        // the next case.
        Frames(60);
    }
}

TEST_F(InputTest, OppositeKeysTogetherCancelOut) {
    Input::FeedKey(KeyCode::A, true);
    Input::FeedKey(KeyCode::D, true);
    Frames(5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseAxesReadTheFramesMotion) {
    Input::FeedMouseMotion(4, -20);
    // Motion within a frame adds up to (10, -20). The axes scale it by 0.1 and turn y round,
    // giving 1 and 2, while mouseDelta keeps the raw counts with y growing downwards.
    Input::FeedMouseMotion(6, 0);
    Input::FeedMousePosition(300, 200);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);  // moving up the screen is positive
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(10, -20));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 200));
    // Without new motion the delta goes back to zero; the position stays where it was.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 200));
}

// ---- scripted timeline -----------------------------------------------------------------------------

TEST_F(InputTest, ScriptedAxisHoldsUntilItsNextEvent) {
    // The events fall on frames 6, 12 and 30. A scripted value is taken over whole, without the
    // ramp a key has.
    LoadScript(R"({"t": 0.1, "axis": "Vertical", "value": 1},
                  {"t": 0.2, "axis": "Horizontal", "value": 0.25},
                  {"t": 0.5, "axis": "Vertical", "value": -0.5})");
    Frames(12);  // t = 0.2
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    Frames(17);  // t = 0.483
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.5f);
    // Ten seconds after the last event both values still stand: a finished script has no events
    // left but does not let go of what it set.
    Frames(600);
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    EXPECT_TRUE(Input::scriptFinished());
}

TEST_F(InputTest, ScriptedButtonHoldsUntilReleased) {
    LoadScript(R"({"t": 0.5, "button": "Fire", "down": true}, {"t": 1.0, "button": "Fire", "down": false})");
    // Counting over 90 frames also catches a repeated edge. Down shows on frame 30 and up on frame
    // 60, so held is true on frames 30 to 59, which makes 30.
    int downs = 0, ups = 0, held = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        downs += Input::GetButtonDown("Fire");
        ups += Input::GetButtonUp("Fire");
        held += Input::GetButton("Fire");
        if (Input::GetButtonDown("Fire")) {
            EXPECT_EQ(Time::frameCount(), 30);
        }
        if (Input::GetButtonUp("Fire")) {
            EXPECT_EQ(Time::frameCount(), 60);
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(held, 30);
}

TEST_F(InputTest, EventsApplyOnTheFirstFrameAtTheirGameTime) {
    // Half speed: game time 1.0 is reached on frame 120, game time 1.5 on frame 180.
    Time::SetTimeScale(0.5f);
    // Events are due by game time, which slows with the time scale, unlike the ramp of a key axis.
    LoadScript(R"({"t": 1.0, "key": "space", "down": true}, {"t": 1.5, "key": "space", "down": false})");
    // Frame 119 is at 119 / 120 = 0.992 s, just short of the first event. The 59 frames further
    // down end on frame 179, just short of the second.
    Frames(119);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));  // scripted keys feed the table like real ones
    Frames(59);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, PressAndReleaseAtOneTimeStillHoldsForAFrame) {
    LoadScript(
        R"({"t": 0.1, "button": "Reload", "down": true}, {"t": 0.1, "button": "Reload", "down": false})");
    // Both events are due on frame 6; as with a device tap, the release waits for frame 7, and
    // TouchControls sees the same edges.
    Frames(6);
    EXPECT_TRUE(Input::GetButtonDown("Reload"));
    EXPECT_TRUE(TouchControls::GetButtonDown("Reload"));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Reload"));
    EXPECT_TRUE(TouchControls::GetButtonUp("Reload"));
}

TEST_F(InputTest, ScriptAndDeviceCombine) {
    // The device holds D and the mouse button throughout, so the script changes what is read
    // without any further device event.
    Input::FeedKey(KeyCode::D, true);
    Input::FeedMouseButton(0, true);
    LoadScript(R"({"t": 0.5, "axis": "Horizontal", "value": -0.3}, {"t": 0.5, "button": "Fire", "down": true},
                  {"t": 1.0, "axis": "Horizontal", "value": 0}, {"t": 1.0, "button": "Fire", "down": false})");
    Frames(29);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The scripted value replaces the device's and is not added to it, which would give 0.7.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.3f);  // a non-zero scripted value wins
    EXPECT_FALSE(Input::GetButtonDown("Fire"));      // already held by the mouse: no second press
    // The key's own value was kept at full strength under the script, so it is back at 1 at once
    // with no new ramp.
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // back to the device once the script says 0
    EXPECT_TRUE(Input::GetButton("Fire"));          // the mouse still holds it
    EXPECT_FALSE(Input::GetButtonUp("Fire"));
}

TEST_F(InputTest, LoadingAScriptReleasesWhatTheLastOneHeld) {
    LoadScript(R"({"t": 0, "button": "Fire", "down": true}, {"t": 0, "axis": "Vertical", "value": 1})");
    Frames(2);
    ASSERT_TRUE(Input::GetButton("Fire"));
    // The new script does not mention Fire or Vertical, yet both are let go: Fire with a normal up
    // edge, Vertical straight to 0. The one event at 5 s keeps the script unfinished.
    LoadScript(R"({"t": 5, "button": "Jump", "down": true})");
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::scriptFinished());
}

// ---- pointers and touches --------------------------------------------------------------------------

TEST_F(InputTest, PointerDownMoveUpGiveTouchPhasesAndDeltas) {
    struct Step {
        PointerKind kind;
        glm::vec2 at;
        TouchPhase phase;
        glm::vec2 delta;
    };
    // Finger id 7 shows that GetTouch takes a position in the list, here 0, and not a finger id.
    Input::FeedPointer(7, PointerKind::Down, 100, 200);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
    // The delta is measured from the last frame's position, so a move to the same point counts as
    // Stationary. The final Up moves 5 to the right and still reports Ended, with that delta.
    for (Step s : {Step{PointerKind::Move, {100, 200}, TouchPhase::Stationary, {0, 0}},
                   Step{PointerKind::Move, {130, 180}, TouchPhase::Moved, {30, -20}},
                   Step{PointerKind::Move, {130, 180}, TouchPhase::Stationary, {0, 0}},
                   Step{PointerKind::Up, {135, 180}, TouchPhase::Ended, {5, 0}}}) {
        Input::FeedPointer(7, s.kind, s.at.x, s.at.y);
        Frames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.at);
        EXPECT_EQ(t.deltaPosition, s.delta);
    }
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MovesWithinOneFrameAddUpAndAQuickTapStillBegins) {
    Input::FeedPointer(0, PointerKind::Down, 0, 0);
    Frames(1);
    Input::FeedPointer(0, PointerKind::Move, 5, 5);
    Input::FeedPointer(0, PointerKind::Move, 12, 9);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(12, 9));
    // Finger 1 comes and goes within one frame, so its Began shows now and its Ended a frame
    // later. By then finger 0 has left the list and finger 1 has moved up to position 0.
    Input::FeedPointer(0, PointerKind::Up, 12, 9);
    Input::FeedPointer(1, PointerKind::Down, 50, 50);
    Input::FeedPointer(1, PointerKind::Up, 50, 50);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ScriptedFingersAreTrackedByIdAndFingerZeroIsTheMouse) {
    LoadScript(R"({"t": 0.1, "pointer": "down", "x": 180, "y": 560},
                  {"t": 0.2, "pointer": "down", "x": 900, "y": 400, "id": 1},
                  {"t": 0.3, "pointer": "move", "x": 200, "y": 540},
                  {"t": 0.3, "pointer": "move", "x": 880, "y": 420, "id": 1},
                  {"t": 0.4, "pointer": "up", "id": 1},
                  {"t": 0.5, "pointer": "up", "x": 210, "y": 540})");
    Frames(6);  // t = 0.1
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(180, 560));
    // Finger 0 going down also presses mouse button 0, which the table ties to Fire.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    Frames(6);  // t = 0.2
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(180, 560));  // only finger 0 moves the mouse
    Frames(6);                                               // t = 0.3
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -20));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(-20, 20));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(20, -20));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    Frames(6);  // t = 0.4
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(880, 420));  // an "up" without x, y stays put
    Frames(6);                                                    // t = 0.5
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(210, 540));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// ---- broken files ----------------------------------------------------------------------------------

TEST_F(InputTest, BrokenTimelineNamesTheFileTheEventAndTheField) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Where an event or field is at fault, the message gives its place first, by list index and
    // name. Many rows stop short of the full text, since the checks below look for a part of it.
    // The value 1e300 is valid JSON but beyond what a float can hold. The row with 150,000
    // brackets on each side has to come back as an ordinary error, with a shortened path.
    const Case cases[] = {
        {R"({"events": [{"t": 1, "axis": "Vertical", "value": 1}, {"t": 2, "axis": "Vertcal", "value": 1}]})",
         "events[1].axis: unknown axis \"Vertcal\""},
        {R"({"events": [{"t": 1, "button": "Fier", "down": true}]})",
         "events[0].button: unknown button \"Fier\""},
        {R"({"events": [{"axis": "Vertical", "value": 1}]})", "events[0].t: missing"},
        {R"({"events": [{"t": 2, "key": "w", "down": true}, {"t": 1, "key": "w", "down": false}]})",
         "events[1].t: events must be in time order"},
        {R"({"events": [{"t": 1, "key": "shfit", "down": true}]})",
         "events[0].key: unknown key name \"shfit\""},
        {R"({"events": [{"t": 1, "button": "Fire", "down": 1}]})", "events[0].down: expected true or false"},
        {R"({"events": [{"t": 1, "axis": "Vertical"}]})", "events[0].value: missing"},
        {R"({"events": [{"t": 1, "axis": "Vertical", "value": 1e300}]})", "events[0].value: out of range"},
        {R"({"events": [{"t": 1, "axis": "Vertical", "value": 1, "button": "Fire"}]})",
         "events[0]: needs exactly one"},
        {R"({"events": [{"t": 1, "button": "Fire", "down": true, "hold": 2}]})",
         "events[0].hold: unknown field"},
        {R"({"events": [{"t": 1, "pointer": "drag", "x": 1, "y": 1}]})",
         "events[0].pointer: expected \"down\""},
        {R"({"events": [{"t": 1, "pointer": "down", "x": 1}]})", "events[0].y: missing"},
        {R"({"events": [{"t": 1, "pointer": "move", "x": 1, "y": 1, "id": 2}]})",
         "events[0].pointer: finger 2 is not down"},
        {R"({"events": [{"t": 1, "pointer": "down", "x": 1, "y": 1}, {"t": 1, "pointer": "down", "x": 1, "y": 1}]})",
         "events[1].pointer: finger 0 is already down"},
        {R"({"events": [{"t": 1, "pointer": "down", "x": 1, "y": 1, "id": -1}]})",
         "events[0].id: expected a finger"},
        {R"({"events": [{"t": 1, "call": "/Door"}]})", "events[0].op: missing"},
        {R"({"events": [{"t": 1, "call": "/Door", "op": "SceneObject.SetActive", "args": true}]})",
         "events[0].args: expected a list"},
        // Call arguments are checked at load, not when due.
        {R"({"events": [{"t": 1, "call": "/Door", "op": "Door.Open", "args": [1, {"speed": 2}]}]})",
         "events[0].args[1]: expected true or false, a number, a text"},
        {R"({"events": [{"t": 1, "call": "/Door", "op": "SceneObject.SetActive", "args": ["yes"]}]})",
         "events[0].args[0]: expected true or false"},
        {R"({"events": [{"t": 1, "call": "/Door", "op": "SceneObject.SetActive"}]})",
         "events[0].args: SceneObject.SetActive takes 1 arguments, 0 given"},
        {R"({"events": [{"t": 1, "call": "/Door", "op": "Door.Open", "args": )" + std::string(150000, '[') +
             std::string(150000, ']') + "}]}",
         "events[0].args[0][0][0][0][0]...: nested deeper than 256 levels"},
        {R"({"evnts": []})", "expected a record with \"events\""},
        {R"({"events": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path = Write("broken.json", c.text);
        std::string error;
        EXPECT_FALSE(Input::LoadScript(path, error));
        EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Input::LoadScript(folder / "absent.json", error));
    EXPECT_NE(error.find("absent.json: cannot be read"), std::string::npos) << error;
}

TEST_F(InputTest, ScriptedCallsRunTheSceneOperationWhenDue) {
    SceneObject* door = SceneManager::CreateScene("Test").CreateObject("Door");
    // The calls are due on frames 30, 36 and 42. A missing object or an unknown operation does not
    // stop the load, since the last two events are accepted here.
    LoadScript(R"({"t": 0.5, "call": "/Door", "op": "SceneObject.SetActive", "args": [false]},
                  {"t": 0.6, "call": "/Gate", "op": "SceneObject.SetActive", "args": [true]},
                  {"t": 0.7, "call": "/Door", "op": "SceneObject.Explode"})");
    Frames(25);
    EXPECT_TRUE(door->activeSelf()) << "not yet due";
    EXPECT_EQ(Errors(), 0);
    Frames(20);
    EXPECT_FALSE(door->activeSelf());
    ASSERT_EQ(Errors(), 2) << "a missing object and a missing operation are reported when due";
    std::string all;
    for (auto& l : logged) all += l + "\n";
    EXPECT_NE(all.find("no object at /Gate"), std::string::npos) << all;
    EXPECT_NE(all.find("Explode"), std::string::npos) << all;
    EXPECT_NE(all.find("script.json"), std::string::npos) << all;
}

TEST_F(InputTest, FailedScriptLoadKeepsTheRunningScript) {
    LoadScript(R"({"t": 0.5, "button": "Jump", "down": true})");
    std::string error;
    // The refused file must not clear the first timeline: Jump is still due at 0.5 s, on frame 30.
    EXPECT_FALSE(Input::LoadScript(
        Write("bad.json", R"({"events": [{"t": 1, "button": "Nope", "down": true}]})"), error));
    Frames(30);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, BrokenTableNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The rows cover unknown or repeated names, missing fields, wrong types and values, and fields
    // the loader does not know; a misspelt field such as positve is an error and is not skipped.
    const Case cases[] = {
        {R"({"axes": [{"name": "H", "positive": "d"}, {"name": "V", "positive": "shfit"}]})",
         "axes[1].positive: unknown key name \"shfit\""},
        {R"({"buttons": [{"keys": ["space"]}]})", "buttons[0].name: missing"},
        {R"({"buttons": [{"name": "Jump", "keys": ["space"]}, {"name": "Jump", "keys": ["j"]}]})",
         "buttons[1].name: \"Jump\" is defined twice"},
        {R"({"buttons": [{"name": "Jump", "keys": []}]})", "buttons[0].keys: expected a list of key names"},
        {R"({"buttons": [{"name": "Jump", "keys": ["space", 5]}]})",
         "buttons[0].keys[1]: expected a key name"},
        {R"({"axes": [{"name": "Mouse X", "mouse": "z"}]})",
         "axes[0].mouse: expected \"x\", \"y\" or \"wheel\""},
        {R"({"axes": [{"name": "Mouse X", "mouse": "x", "positive": "d"}]})",
         "axes[0]: a mouse axis takes no keys"},
        {R"({"axes": [{"name": "H"}]})", "axes[0]: needs \"positive\""},
        {R"({"axes": [{"name": "H", "positive": "d", "gravity": -1}]})",
         "axes[0].gravity: must not be negative"},
        {R"({"axes": [{"name": "H", "positive": "d", "snap": "yes"}]})",
         "axes[0].snap: expected true or false"},
        {R"({"axes": [{"name": "H", "positve": "d"}]})", "axes[0].positve: unknown field"},
        {R"({"axis": []})", "axis: unknown field"},
        {R"({"axes": {}})", "axes: expected a list"},
        {R"({"axes": [)", "not valid JSON"},
    };
    Assets::SetRoot(folder.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("table.json", c.text);
        std::string error;
        EXPECT_FALSE(Input::LoadTable("table", error));
        EXPECT_NE(error.find(Assets::FullPath("table") + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The table in use is kept.
    Input::FeedKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

// ---- names -----------------------------------------------------------------------------------------

TEST_F(InputTest, ShippedTableDefinesEveryNameTheGameReads) {
    // The returned values do not matter. Reading a name the table lacks logs an error, so an error
    // count of zero shows that the names are defined.
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) Input::GetAxis(axis);
    for (const char* button : {"Fire", "Fire2", "Zoom", "Jump", "Crouch", "Reload", "Throw Grenade",
                               "Throw Molotov", "Sprint", "Health", "Interact"})
        Input::GetButton(button);
    EXPECT_EQ(Errors(), 0) << (logged.empty() ? "" : logged.front());
}

TEST_F(InputTest, UnknownNamesReadNothingAndAreReportedOnce) {
    Frames(1);
    // Strafe is read three times and Shoot four, through Input and TouchControls, but each name is
    // reported once, which makes 2 errors.
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_FALSE(Input::GetButtonDown("Shoot"));
    EXPECT_FALSE(Input::GetButtonUp("Shoot"));
    EXPECT_EQ(TouchControls::GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(TouchControls::GetButton("Shoot"));
    EXPECT_EQ(Errors(), 2);
    // Out-of-range key codes and mouse buttons read as not held, and neither reading nor feeding
    // them logs an error. The third error comes from asking for a touch that is not there, again
    // reported once for two reads.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(-3)));
    EXPECT_FALSE(Input::GetMouseButton(42));
    Input::FeedKey(static_cast<KeyCode>(9999), true);
    Input::FeedMouseButton(-1, true);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
    EXPECT_EQ(Errors(), 3);
}

TEST_F(InputTest, KeyNamesParseToTheirCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Letters and digits use their character codes, with W giving 119, the code of small w. Names
    // are read without regard to case, as W and F12 show.
    for (Case c : {Case{"space", 32}, Case{"left ctrl", 306}, Case{"W", 119}, Case{"7", 55},
                   Case{"return", 13}, Case{"escape", 27}, Case{"tab", 9}, Case{"left shift", 304},
                   Case{"right alt", 307}, Case{"up", 273}, Case{"left", 276}, Case{"f1", 282},
                   Case{"F12", 293}, Case{"mouse0", 323}, Case{"mouse2", 325}, Case{"/", 47}}) {
        SCOPED_TRACE(c.name);
        auto key = KeyCodeFromName(c.name);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(static_cast<int>(*key), c.code);
        // The trip from code to name and back compares codes, not text, because the name returned
        // for W need not be spelt as it was given.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(*key)), key);
    }
    // Refused are numbers outside f1 to f12, a leading zero, a shift without its side and stray
    // blanks or words.
    for (const char* bad : {"", "f0", "f13", "f01", "shift", "mouse 0", "é", "spacebar"})
        EXPECT_FALSE(KeyCodeFromName(bad).has_value()) << bad;
}

// ---- touch-controls front --------------------------------------------------------------------------

TEST_F(InputTest, TouchControlsReadOnlyTheScriptedSource) {
    // Both keys are held on the device from the start, yet TouchControls reports neither of them
    // after 29 frames.
    Input::FeedKey(KeyCode::D, true);
    Input::FeedKey(KeyCode::Space, true);
    LoadScript(R"({"t": 0.5, "axis": "Horizontal", "value": -1}, {"t": 0.5, "button": "Fire", "down": true},
                  {"t": 1.0, "button": "Fire", "down": false})");
    Frames(29);
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    Frames(1);
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire"));
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    Frames(1);
    EXPECT_FALSE(TouchControls::GetButtonDown("Fire"));
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    // 30 + 1 + 29 = 60 frames, the moment the script releases Fire.
    Frames(29);
    EXPECT_TRUE(TouchControls::GetButtonUp("Fire"));
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
}

TEST_F(InputTest, RigsSwitchByName) {
    // A rig that was not set before reads as inactive, and switching one leaves the other alone.
    EXPECT_FALSE(TouchControls::IsRigActive("Main"));
    TouchControls::SetRigActive("Main", true);
    TouchControls::SetRigActive("Sniper", false);
    EXPECT_TRUE(TouchControls::IsRigActive("Main"));
    EXPECT_FALSE(TouchControls::IsRigActive("Sniper"));
    TouchControls::SetRigActive("Main", false);
    EXPECT_FALSE(TouchControls::IsRigActive("Main"));
}

TEST_F(InputTest, ScreenSizeDefaultsAndRejectsNonsense) {
    EXPECT_EQ(Input::screenWidth(), 1280);
    EXPECT_EQ(Input::screenHeight(), 720);
    Input::SetScreenSize(720, 1280);
    EXPECT_EQ(Input::screenWidth(), 720);
    // One bad side rejects the whole size: the height stays 1280 and does not become 100.
    Input::SetScreenSize(0, 100);
    EXPECT_EQ(Input::screenWidth(), 720);
    EXPECT_EQ(Input::screenHeight(), 1280);
}
}  // namespace
