/*
 * Checks the Animator's state machine: conditions, exit times, triggers, fades, animation events,
 * state hooks, layers, IK and loading. Controllers are built from JSON text and mostly driven by
 * whole engine frames of 1/60 s, so expected times are written as frame counts. Listener
 * components and state hooks write to one shared journal, stamped with the frame number, which
 * lets a test compare the order and the exact frame of callbacks in one go. The first frame
 * stepped in a test is frame 1. Log output is captured as well, because wrong use at run time is
 * reported there while load errors come back as text.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
// Shared by the listeners and the hooks, which are created by the animator from JSON rather than
// by the test. It outlives each test, so SetUp clears it.
std::vector<std::string> journal;  // "frame:what"

void Note(const std::string& what) {
    journal.push_back(std::to_string(Time::frameCount()) + ":" + what);
}

// Receives animation events. The label tells two listeners on the same object apart in the
// journal.
struct StepListener : Component {
    std::string label = "a";
    void Footstep(int foot) { Note(label + ".step" + std::to_string(foot)); }
    void Hit() { Note(label + ".hit"); }
    // Events find a method by the name given here, either bare as "Hit" or tied to the type as
    // "StepListener.Hit".
    static void Describe(TypeBuilder<StepListener>& t) {
        t.Op("Footstep", &StepListener::Footstep).Op("Hit", &StepListener::Hit);
    }
};
// Has the same operation names as StepListener but takes a float, so one event has to be converted
// separately for each receiver. Volume is noted times ten: an argument of 1 gives "step10", which
// cannot be confused with StepListener's "step1".
struct OtherListener : Component {
    void Footstep(float volume) { Note("other.step" + std::to_string(static_cast<int>(volume * 10))); }
    void Hit() { Note("other.hit"); }
    static void Describe(TypeBuilder<OtherListener>& t) {
        t.Op("Footstep", &OtherListener::Footstep).Op("Hit", &OtherListener::Hit);
    }
};

// Journals a state's enter, update and exit under its label, with the state's name and, on entry,
// the layer.
struct JournalHook : StateMachineBehaviour {
    std::string label = "hook";
    // Counts entries per instance, so a hook shared between two animators would show up as enter2
    // where enter1 is expected.
    int enters = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
        Note(label + ".enter" + std::to_string(++enters) + "(" + s.name + "," + std::to_string(layer) + ")");
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Note(label + ".update"); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        Note(label + ".exit(" + s.name + ")");
    }
    // Makes label settable from "fields" in the JSON. A name that is not described here is refused
    // when the controller loads.
    static void Describe(TypeBuilder<JournalHook>& t) { t.Field("label", &JournalHook::label); }
};

// Plays "Idle" from inside its own update once past half the state, as throw hooks do.
struct LeaveHalfway : StateMachineBehaviour {
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        // The threshold sits between 30/60 = 0.5 and 31/60 = 0.517, so the frame on which it trips
        // does not depend on rounding at one half.
        if (s.normalizedTime > 0.51f) a.Play("Idle");
    }
};

// Records the layer of each IK callback, then sets a hand goal and a bone rotation from inside it,
// the place where the test wants to see them take effect.
struct IKProbe : Component, IAnimatorIK {
    std::vector<int> layers;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        auto* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 2);  // clamps
        a->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        a->SetBoneLocalRotation("Spine", QuatFromEuler({0, 45, 0}));
    }
};
}  // namespace
// Makes the types known by name. Loading a controller looks up behaviour types and the type in
// front of an operation, and fails if the name is unknown.
NF_REGISTER(StepListener)
NF_REGISTER(OtherListener)
NF_REGISTER_BEHAVIOUR(JournalHook)
NF_REGISTER_BEHAVIOUR(LeaveHalfway)

namespace {
class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Entries left by the previous test would break the exact comparisons.
        journal.clear();
        Log::SetCapture(&logged);
        scene = &SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        // Detached first, since the capture points at a member of this object.
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
        Assets::ClearCache<AnimatorController>();
    }
    static std::shared_ptr<AnimatorController> Controller(const std::string& json) {
        std::string error;
        auto c = AnimatorController::FromJson(JsonValue::parse(json), "test.json", error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    // The object's name matters to tests that read the log, because warnings name the animator by
    // its scene path, such as /Body.
    Animator* Make(const std::string& json, const std::string& name = "Body") {
        SceneObject* o = scene->CreateObject(name);
        auto* a = o->AddComponent<Animator>();
        a->SetController(Controller(json));
        return a;
    }
    // During a fade this is still the state being left; the destination becomes current only when
    // the fade ends.
    std::string State(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }
    std::vector<std::string> logged;
    Scene* scene = nullptr;
};

// Idle -> Next on one condition, instantly.
std::string OneCondition(const std::string& type, const std::string& mode, float threshold) {
    // The threshold is written for Bool and Trigger conditions too, where the loader accepts it.
    // std::to_string gives six decimals, so 0.3 becomes 0.300000 and an Int threshold of 2 becomes
    // 2.000000.
    return R"({"parameters": [{"name": "p", "type": ")" + type + R"("}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Next", "loop": true}],
        "transitions": [{"from": "Idle", "to": "Next",
          "conditions": [{"parameter": "p", "mode": ")" +
           mode + R"(", "threshold": )" + std::to_string(threshold) + "}]}]}]}";
}

// Each row first holds a value that must not let the transition through for three frames, then one
// that must do so within a single frame.
TEST_F(AnimationTest, EachConditionKindHoldsBackThenTakesTheTransition) {
    struct Case {
        const char* type;
        const char* mode;
        // Greater and Less are strict, so their failing value is the threshold itself. For Bool
        // and Trigger rows the numbers stand for false and true.
        float threshold, fails, passes;
    } cases[] = {{"Float", "Greater", 0.5f, 0.5f, 0.6f},
                 {"Float", "Less", 0.5f, 0.5f, 0.4f},
                 {"Int", "Greater", 2, 2, 3},
                 {"Int", "Less", 2, 2, 1},
                 {"Int", "Equals", 2, 3, 2},
                 {"Int", "NotEqual", 2, 2, 5},
                 {"Float", "Equals", 0.3f, 0.2f, 0.3f},
                 {"Bool", "If", 0, 0, 1},
                 {"Bool", "IfNot", 0, 1, 0},
                 {"Trigger", "If", 0, 0, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode);
        Animator* a = Make(OneCondition(c.type, c.mode, c.threshold));
        auto set = [&](float v) {
            std::string t = c.type;
            if (t == "Float") a->SetFloat("p", v);
            if (t == "Int") a->SetInteger("p", static_cast<int>(v));
            if (t == "Bool") a->SetBool("p", v != 0);
            // A trigger has no false value to set, so its failing case leaves it untouched.
            if (t == "Trigger" && v != 0) a->SetTrigger("p");
        };
        set(c.fails);
        Frames(3);
        EXPECT_EQ(State(a), "Idle");
        set(c.passes);
        EXPECT_EQ(State(a), "Idle");  // parameters are read by the next evaluation
        Frames(1);
        EXPECT_EQ(State(a), "Next");
        // Removes this row's animator so that it does not keep running beside the next one.
        Destroy(&a->gameObject());
    }
    EXPECT_TRUE(logged.empty());
}

// Shoot leaves at 0.75 of its one second, on frame 45. Idle loops and has its exit point at 0.5 of
// each cycle, that is at 0.5, 1.5 and so on, and it leaves only if the condition holds when one of
// these is passed.
TEST_F(AnimationTest, ExitTimeOnAOneShotStateAndOnEachCycleOfALoop) {
    Animator* a = Make(R"({"parameters": [{"name": "stop", "type": "Bool"}],
      "layers": [{"name": "Base", "defaultState": "Shoot", "states": [
          {"name": "Shoot", "length": 1}, {"name": "Idle", "length": 1, "loop": true}, {"name": "Done"}],
        "transitions": [
          {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 0.75},
          {"from": "Idle", "to": "Done", "hasExitTime": true, "exitTime": 0.5,
           "conditions": [{"parameter": "stop", "mode": "If"}]}]}]})");
    Frames(44);
    EXPECT_EQ(State(a), "Shoot");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 44 / 60.f, 1e-4);
    Frames(1);  // 45/60 = 0.75
    EXPECT_EQ(State(a), "Idle");
    // With a plain "time is at least 0.5" test, setting the condition now would let Idle go at
    // once; it has to wait for the next cycle instead.
    Frames(36);  // Idle at 0.6: past this cycle's exit point
    a->SetBool("stop", true);
    Frames(53);  // 1.483: the next cycle's exit point, 1.5, comes on Idle's 90th frame
    EXPECT_EQ(State(a), "Idle");
    Frames(1);
    EXPECT_EQ(State(a), "Done");
}

TEST_F(AnimationTest, ATriggerIsConsumedByOneTransitionAndWaitsUntilOneCanUseIt) {
    Animator* a = Make(R"({"parameters": [{"name": "fire", "type": "Trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Fire", "length": 0.1}],
        "transitions": [
          {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "fire", "mode": "If"}]},
          {"from": "Fire", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]})");
    Frames(1);
    a->SetTrigger("fire");
    // A trigger can be read as a Bool: true while it is pending, false once a transition has used
    // it.
    EXPECT_TRUE(a->GetBool("fire"));
    Frames(1);
    EXPECT_EQ(State(a), "Fire");
    EXPECT_FALSE(a->GetBool("fire"));
    // Fire lasts 0.1 s, or 6 frames. A state entered through a transition starts at time 0 on its
    // entry frame, so it takes six further frames to reach its end.
    Frames(6);
    EXPECT_EQ(State(a), "Idle");
    Frames(10);
    EXPECT_EQ(State(a), "Idle");  // one shot per trigger

    a->SetTrigger("fire");
    Frames(1);
    a->SetTrigger("fire");  // set while in Fire: nothing there uses it, so it stays set
    Frames(6);
    EXPECT_EQ(State(a), "Idle");
    // The pending trigger is not used on the frame that returns to Idle. The next evaluation takes
    // it and enters Fire again.
    Frames(1);
    EXPECT_EQ(State(a), "Fire");

    Frames(10);
    a->SetTrigger("fire");
    // Withdrawn before an evaluation has read it, so no transition happens.
    a->ResetTrigger("fire");
    Frames(3);
    EXPECT_EQ(State(a), "Idle");
}

// The entry frame already counts towards a CrossFade: frames 11 to 25 are the 15 frames of its
// 0.25 s. Run's own time starts with the fade, so when it ends Run stands at 0.25 / 2 = 0.125.
TEST_F(AnimationTest, CrossFadeBlendsForItsDurationInSeconds) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "Idle", "loop": true, "behaviours": [{"type": "JournalHook", "fields": {"label": "idle"}}]},
        {"name": "Run", "length": 2, "loop": true, "behaviours": [{"type": "JournalHook", "fields": {"label": "run"}}]}]}]})");
    Frames(10);
    a->CrossFade("Run", 0.25f);
    Frames(7);
    // If this restarted the fade, it would still be running at the checks below and the journal
    // would hold a second entry for Run.
    a->CrossFade("Run", 0.25f);  // asked again on the way: the fade goes on, no second entry
    Frames(7);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Idle");
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Base.Run"));
    Frames(1);  // 15 frames = 0.25 s
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Run");
    // Without a transition there is no next state, and the returned info tests as false.
    EXPECT_FALSE(a->GetNextAnimatorStateInfo(0));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 15 / 60.f / 2, 1e-4);
    std::vector<std::string> edges;
    // Updates come on nearly every frame; dropping them leaves just the entries and exits to
    // compare.
    for (auto& j : journal)
        if (j.find("update") == std::string::npos) edges.push_back(j);
    EXPECT_EQ(edges, (std::vector<std::string>{"1:idle.enter1(Idle,0)", "11:run.enter1(Run,0)",
                                               "25:idle.exit(Idle)"}));
}

// The condition is seen on frame 3 and the 0.1 s fade takes six more frames, so it ends on frame
// 9. Both states are updated while it lasts. On the last frame the state being left gets its exit
// and no update, while Run is still updated.
TEST_F(AnimationTest, HooksRunEnterUpdateExitInOrderWithOneInstancePerAnimator) {
    const std::string json = R"({"parameters": [{"name": "go", "type": "Bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Idle", "loop": true, "behaviours": [{"type": "JournalHook", "fields": {"label": "idle"}}]},
        {"name": "Run", "loop": true, "behaviours": [{"type": "JournalHook", "fields": {"label": "run"}}]}],
        "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1,
                         "conditions": [{"parameter": "go", "mode": "If"}]}]}]})";
    Animator* a = Make(json);
    Frames(2);
    a->SetBool("go", true);
    Frames(7);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "1:idle.enter1(Idle,0)", "2:idle.update", "3:run.enter1(Run,0)",
                           "3:idle.update",  // entered: no update on its first frame
                           "4:idle.update", "4:run.update", "5:idle.update", "5:run.update", "6:idle.update",
                           "6:run.update", "7:idle.update", "7:run.update", "8:idle.update", "8:run.update",
                           "9:idle.exit(Idle)", "9:run.update"}));
    journal.clear();
    // Cleared first, or the transition from Idle to Run would be taken again after Play.
    a->SetBool("go", false);
    a->Play("Idle");  // instant: the old state leaves before the new one comes in
    Frames(1);
    // An instant change gives one exit and one entry on the same frame, with no update for either
    // state.
    EXPECT_EQ(journal, (std::vector<std::string>{"10:run.exit(Run)", "10:idle.enter2(Idle,0)"}));

    journal.clear();
    Animator* b = Make(json, "Second");
    Frames(1);
    // The second animator's hook begins at enter1 although the first one's count already stands at
    // 2, so the two do not share an instance.
    EXPECT_EQ(journal, (std::vector<std::string>{"11:idle.update", "11:idle.enter1(Idle,0)"}));
    (void)b;
}

// Play called from inside a hook is only noted. The evaluation that runs the hook finishes in the
// state it started with.
TEST_F(AnimationTest, AHookMayChangeStateFromItsOwnUpdate) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "defaultState": "Throw", "states": [
        {"name": "Idle", "loop": true},
        {"name": "Throw", "length": 1, "behaviours": [{"type": "LeaveHalfway"}]}]}]})");
    Frames(30);
    EXPECT_EQ(State(a), "Throw");
    Frames(1);  // 31/60 > 0.51: the hook asks for Idle, which the next evaluation enters
    EXPECT_EQ(State(a), "Throw");
    Frames(1);
    EXPECT_EQ(State(a), "Idle");
}

// Walk takes 30 frames per cycle. Its event at time 0 fires on the very first frame and then at
// each wrap, on 30 and 60; the one at 0.5 falls on 15 and 45.
TEST_F(AnimationTest, EventsFireOnTheFrameTheyArePassedOncePerLoop) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "Walk", "length": 0.5, "loop": true, "events": [
            {"time": 0, "op": "Footstep", "args": [0]}, {"time": 0.5, "op": "Footstep", "args": [1]}]},
        {"name": "Die", "length": 0.5, "events": [{"time": 0.5, "op": "StepListener.Hit"}]}]}]})");
    a->gameObject().AddComponent<StepListener>();
    Frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:a.step0", "15:a.step1", "30:a.step0", "45:a.step1",
                                                 "60:a.step0"}));
    journal.clear();
    a->Play("Die");
    // Die's event lies 0.25 s in, which is 15 frames counting the entry frame, so it falls on
    // frame 75. The remaining 45 frames show that a state without looping does not fire it again.
    Frames(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"75:a.hit"}));  // entered and stepped on 61; once only
}

TEST_F(AnimationTest, ALongFrameFiresALoopsEventOnceForEachCyclePassed) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "Spin", "length": 0.1, "loop": true, "events": [{"time": 0.5, "op": "Hit"}]}]}]})");
    a->gameObject().AddComponent<StepListener>();
    // One step of 0.32 s covers 3.2 cycles of 0.1 s. The midpoints at 0.05, 0.15 and 0.25 s are
    // passed and the one at 0.35 s is not, hence three hits on a single frame.
    Engine::Step(0.32);  // cycles 0, 1 and 2 pass their midpoint
    EXPECT_EQ(journal, (std::vector<std::string>{"1:a.hit", "1:a.hit", "1:a.hit"}));
}

// The Bool stays true, so the Any transition's condition holds on every frame. Without self
// transitions Death is entered on frame 1 and runs for 30 more frames, reaching 0.5 / 2 = 0.25.
// With them it is entered anew each frame and its time stays at 0.
TEST_F(AnimationTest, AnAnyStateTransitionDoesNotRestartItsDestinationUnlessAllowed) {
    for (bool self : {false, true}) {
        Animator* a =
            Make(std::string(R"({"parameters": [{"name": "dead", "type": "Bool"}],
          "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Death", "length": 2}],
            "transitions": [{"from": "Any", "to": "Death", "canTransitionToSelf": )") +
                 (self ? "true" : "false") + R"(, "conditions": [{"parameter": "dead", "mode": "If"}]}]}]})");
        a->SetBool("dead", true);
        Frames(31);
        EXPECT_EQ(State(a), "Death");
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, self ? 0 : 30 / 60.f / 2, 1e-4) << self;
        Destroy(&a->gameObject());
    }
}

TEST_F(AnimationTest, EventsReachEveryEnabledComponentWithThatOperation) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "Walk", "length": 1, "loop": true, "events": [
            {"time": 0.5, "op": "Footstep", "args": [1]}, {"time": 0.5, "op": "StepListener.Hit"}]}]}]})");
    SceneObject& o = a->gameObject();
    o.AddComponent<StepListener>()->label = "first";
    o.AddComponent<OtherListener>();  // Footstep(float) takes the 1 as 1.0; Hit is not its type's
    o.AddComponent<StepListener>()->label = "off";
    // Index 1 is the second StepListener added, the one labelled "off". Being disabled, it must
    // not appear in the journal.
    o.GetComponents<StepListener>()[1]->SetEnabled(false);
    Frames(30);
    // Delivery goes event by event in the order of the JSON, and for each event through the
    // components in the order they were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"30:first.step1", "30:other.step10", "30:first.hit"}));
    EXPECT_TRUE(logged.empty());
}

// A bare operation name has no type to be checked against at load, so both events load and fail
// only when they fire. The loop passes them about ten times in 60 frames, yet each is logged once.
TEST_F(AnimationTest, EventsWithoutAReceiverOrWithUnfitArgumentsAreReportedOnce) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "Walk", "length": 0.1, "loop": true, "events": [
            {"time": 0.5, "op": "Footstep", "args": ["left"]}, {"time": 0.5, "op": "Nobody"}]}]}]})");
    a->gameObject().AddComponent<StepListener>();
    Frames(60);
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("Footstep"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("Nobody has no receiver"), std::string::npos) << logged[1];
}

TEST_F(AnimationTest, BrokenControllersNameTheFileAndTheField) {
    const std::string state = R"({"name": "Idle"})";
    // Wraps the given states in a controller that is otherwise valid. The parameters f and t serve
    // the cases that need one of the wrong kind. The text in rest follows the closed states list,
    // so it has to begin with a comma.
    auto layer = [](const std::string& states, const std::string& rest = "") {
        return R"({"parameters": [{"name": "f", "type": "Float"}, {"name": "t", "type": "Trigger"}],
                   "layers": [{"name": "Base", "states": [)" +
               states + "]" + rest + "}]}";
    };
    // Each row breaks one rule, and the expected text gives the path down to the field that breaks
    // it. An operation written with its type, like StepListener.Footstep, is checked at load for
    // its existence and for the number and kind of its arguments.
    struct Case {
        std::string json, expected;
    } cases[] = {
        {R"({"parameters": [{"name": "x", "type": "Double"}], "layers": []})",
         "test.json: parameters[0].type: unknown parameter type Double"},
        {R"({"layers": []})", "test.json: layers: a controller needs at least one layer"},
        {layer(R"({"name": "Idle", "length": 0})"), "test.json: layers[0].states[0].length: must be above 0"},
        {layer(R"({"name": "Idle", "lenght": 2})"), "test.json: layers[0].states[0].lenght: unknown field"},
        {layer(state + "," + state), "test.json: layers[0].states[1].name: a second state named Idle"},
        {layer(state, R"(, "defaultState": "Run")"), "test.json: layers[0].defaultState: no state named Run"},
        {layer(state, R"(, "transitions": [{"from": "Idle", "to": "Run", "hasExitTime": true}])"),
         "test.json: layers[0].transitions[0].to: no state named Run in layer Base"},
        {layer(
             state,
             R"(, "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "g", "mode": "If"}]}])"),
         "test.json: layers[0].transitions[0].conditions[0].parameter: no parameter named g"},
        {layer(
             state,
             R"(, "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "f", "mode": "IfNot"}]}])"),
         "test.json: layers[0].transitions[0].conditions[0].mode: IfNot does not apply to the parameter f"},
        {layer(
             state,
             R"(, "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "t", "mode": "Greater"}]}])"),
         "test.json: layers[0].transitions[0].conditions[0].mode: Greater does not apply"},
        {layer(state, R"(, "transitions": [{"from": "Idle", "to": "Idle"}])"),
         "test.json: layers[0].transitions[0]: a transition needs conditions or an exit time"},
        {layer(R"({"name": "Idle", "speedParameter": "t"})"),
         "test.json: layers[0].states[0].speedParameter: t is not a Float"},
        {layer(R"({"name": "Idle", "behaviours": [{"type": "NoSuchHook"}]})"),
         "test.json: layers[0].states[0].behaviours[0].type: unknown state behaviour NoSuchHook"},
        {layer(R"({"name": "Idle", "behaviours": [{"type": "JournalHook", "fields": {"label": 3}}]})"),
         "test.json: layers[0].states[0].behaviours[0].fields.label: expected a text"},
        {layer(R"({"name": "Idle", "behaviours": [{"type": "JournalHook", "fields": {"colour": "red"}}]})"),
         "test.json: layers[0].states[0].behaviours[0].fields.colour: unknown field"},
        {layer(R"({"name": "Idle", "events": [{"time": 1.5, "op": "Footstep"}]})"),
         "test.json: layers[0].states[0].events[0].time: a normalized time from 0 to 1"},
        {layer(R"({"name": "Idle", "events": [{"time": 0.5, "op": "StepListener.Jump"}]})"),
         "test.json: layers[0].states[0].events[0].op: StepListener has no operation Jump"},
        {layer(R"({"name": "Idle", "events": [{"time": 0.5, "op": "Nowhere.Jump"}]})"),
         "test.json: layers[0].states[0].events[0].op: unknown component type Nowhere"},
        {layer(R"({"name": "Idle", "events": [{"time": 0.5, "op": "StepListener.Footstep"}]})"),
         "test.json: layers[0].states[0].events[0].op: StepListener.Footstep takes 1 arguments, 0 given"},
        {layer(
             R"({"name": "Idle", "events": [{"time": 0.5, "op": "StepListener.Footstep", "args": ["left"]}]})"),
         "test.json: layers[0].states[0].events[0].args[0]: expected a whole number"},
        {layer(R"({"name": "Idle", "events": [{"time": 0.5, "op": "Footstep", "args": [{"x": 1}]}]})"),
         "test.json: layers[0].states[0].events[0].args[0]: expected a flag, a number, a text or [x, y, z]"},
    };
    for (auto& c : cases) {
        std::string error;
        auto ctl = AnimatorController::FromJson(JsonValue::parse(c.json), "test.json", error);
        EXPECT_FALSE(ctl) << c.json;
        // Compares the start of the message only, so a row may leave out the wording that follows.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error;
    }
}

TEST_F(AnimationTest, ControllersLoadAsAssetsAndFailWithTheirPath) {
    Assets::SetRoot(std::string(NINEFOLD_TEST_DIR) + "/fixtures/anim");
    // A controller cached under the same path would otherwise be returned without looking in the
    // new root.
    Assets::ClearCache<AnimatorController>();
    std::string error;
    auto soldier = Assets::Load<AnimatorController>("animators/Soldier", error);
    ASSERT_TRUE(soldier) << error;
    EXPECT_EQ(soldier->path, "animators/Soldier");

    // Authored on a component, as a scene file would.
    SceneObject* o = scene->CreateObject("Soldier");
    auto* a = o->AddComponent<Animator>();
    ReadContext ctx;
    ctx.file = "scene.json";
    // Reads the fields through the registry, which loads the controller named by its path as part
    // of the read.
    Registry::Of<Animator>().Read(a, JsonValue::parse(R"({"controller": "animators/Soldier", "speed": 2})"),
                                  ctx, true);
    // The same pointer as the direct load above: both requests share the cached controller.
    EXPECT_EQ(a->runtimeController(), soldier.get());
    EXPECT_EQ(a->GetLayerIndex("UpperBody"), 1);
    // Without a layer number all layers are searched. Reload exists on layer 1 alone, which the
    // next two checks pin down.
    EXPECT_TRUE(a->HasState("Reload"));
    EXPECT_TRUE(a->HasState("Reload", 1));
    EXPECT_FALSE(a->HasState("Reload", 0));
    EXPECT_FLOAT_EQ(a->GetFloat("state"), 0.3f);

    JsonValue broken = JsonValue::parse(R"({"controller": "animators/Broken"})");
    try {
        Registry::Of<Animator>().Read(a, broken, ctx, true);
        // Reached only if Read did not throw; without it a load that wrongly succeeds would pass
        // unnoticed.
        ADD_FAILURE() << "a broken controller loaded";
    } catch (const LoadError& e) {
        std::string what = e.what();
        // The message must name the controller's own file and field, not just scene.json. It is
        // searched for rather than compared, because the test directory stands in front of this
        // part of the path.
        EXPECT_NE(
            what.find(
                "fixtures/anim/animators/Broken.json: layers[0].transitions[0].conditions[0].parameter"),
            std::string::npos)
            << what;
    }
}

// A layer above the base starts with weight 0 when the JSON gives none, and written weights are
// clamped to the range 0 to 1, so 1.7 reads back as 1.
TEST_F(AnimationTest, LayersKeepTheirOwnStatesAndWeights) {
    Animator* a = Make(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Death"}]},
        {"name": "UpperBody", "ikPass": true, "states": [{"name": "Empty", "loop": true}, {"name": "Reload", "length": 0.5}],
         "transitions": [{"from": "Reload", "to": "Empty", "hasExitTime": true, "exitTime": 1}]}]})");
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerWeight(0), 1);
    EXPECT_EQ(a->GetLayerWeight(1), 0);
    a->SetLayerWeight(1, 1.7f);
    EXPECT_EQ(a->GetLayerWeight(1), 1);
    a->SetLayerWeight(1, 0.25f);
    EXPECT_EQ(a->GetLayerWeight(1), 0.25f);
    // There is no layer 3. The write is refused with one log line, and reading the weight gives 0
    // without adding another.
    a->SetLayerWeight(3, 1);
    EXPECT_EQ(a->GetLayerWeight(3), 0);
    EXPECT_EQ(logged.size(), 1u);

    a->Play("Reload");  // found on the layer that has it
    Frames(1);
    EXPECT_EQ(State(a, 0), "Idle");
    EXPECT_EQ(State(a, 1), "Reload");
    // One frame of a 0.5 s state is (1/60) / 0.5 = 1/30.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 1 / 30.f, 1e-5);
    Frames(30);
    EXPECT_EQ(State(a, 1), "Empty");
    EXPECT_EQ(a->GetLayerName(1), "UpperBody");

    // Death exists only on layer 0. Naming layer 1 does not fall back to it: nothing changes and a
    // second line is logged.
    a->Play("Death", 1);  // not on that layer
    Frames(1);
    EXPECT_EQ(State(a, 0), "Idle");
    EXPECT_EQ(logged.size(), 2u);
}

// The factors multiply: one second * 1.5 from the state * 2 from the parameter * 0.5 from the
// animator gives 1.5 s, which is 0.75 of a state 2 s long.
TEST_F(AnimationTest, PlaybackSpeedComesFromStateParameterAnimatorAndClock) {
    Animator* a = Make(R"({"parameters": [{"name": "mult", "type": "Float", "default": 2}],
      "layers": [{"name": "Base", "states": [{"name": "Run", "length": 2, "speed": 1.5, "loop": true,
                                               "speedParameter": "mult"}]}]})");
    a->speed = 0.5f;
    Frames(60);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0 * 1.5 * 2 * 0.5 / 2, 1e-4);
    // The info reports the parameter's value alone, not the product of all the speeds.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2);

    Animator* menu =
        Make(R"({"layers": [{"name": "Base", "states": [{"name": "Open", "length": 1}]}]})", "Menu");
    Animator* world =
        Make(R"({"layers": [{"name": "Base", "states": [{"name": "Open", "length": 1}]}]})", "World");
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    // At this scale 30 frames are 0.005 s of game time but still 0.5 s of unscaled time, so the
    // two animators drift apart by a factor of 100.
    Time::SetTimeScale(0.01f);
    Frames(30);
    EXPECT_NEAR(menu->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-4);
    EXPECT_NEAR(world->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.005, 1e-5);

    world->SetEnabled(false);
    Frames(30);
    // Another 30 frames would have doubled this to 0.01, so the tight tolerance shows that a
    // disabled animator stands still.
    EXPECT_NEAR(world->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.005, 1e-5);
}

TEST_F(AnimationTest, IKPassReachesIKComponentsOnIKLayersAndAppliesBoneRotations) {
    Animator* a = Make(R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]},
                                      {"name": "Arms", "ikPass": true, "states": [{"name": "Hold"}]}]})");
    // The bone is an ordinary child object, found by its name.
    SceneObject* spine = scene->CreateObject("Spine", &a->transform());
    auto* probe = a->gameObject().AddComponent<IKProbe>();
    Frames(3);
    // Only Arms has ikPass, so the probe is called once per frame, with layer 1, and never for
    // Base.
    EXPECT_EQ(probe->layers, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), glm::vec3(1, 2, 3));
    // A goal that nothing has set reads as weight 0.
    EXPECT_EQ(a->GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_EQ(a->GetBoneTransform("Spine"), &spine->transform());
    EXPECT_NEAR(spine->transform().localEulerAngles().y, 45, 1e-3);
    ASSERT_TRUE(a->GetBoneLocalRotation("Spine"));
    a->SetLookAtPosition({0, 1, 5});
    a->SetLookAtWeight(0.5f);
    EXPECT_EQ(a->GetLookAtPosition(), glm::vec3(0, 1, 5));
    EXPECT_EQ(a->GetLookAtWeight(), 0.5f);

    probe->SetEnabled(false);
    Frames(2);
    // A disabled component gets no further IK callbacks, so the count stays at the three from
    // before.
    EXPECT_EQ(probe->layers.size(), 3u);
}

TEST_F(AnimationTest, ParametersKeepTheirKindsAndUnknownNamesAreReportedOnce) {
    Animator* a = Make(R"({"parameters": [{"name": "state", "type": "Float", "default": 0.3},
                                          {"name": "dead", "type": "Bool", "default": true},
                                          {"name": "stop", "type": "Int", "default": 2}],
                           "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
    EXPECT_FLOAT_EQ(a->GetFloat("state"), 0.3f);
    EXPECT_TRUE(a->GetBool("dead"));
    EXPECT_EQ(a->GetInteger("stop"), 2);
    a->SetInteger("state", 4);  // wrong kind: refused
    EXPECT_FLOAT_EQ(a->GetFloat("state"), 0.3f);
    // The name is not a parameter of this controller. Five writes and the read below add one log
    // line between them, and the refused SetInteger above accounts for the other of the two.
    for (int i = 0; i < 5; ++i) a->SetFloat("vertical", 1);
    EXPECT_EQ(a->GetFloat("vertical"), 0);
    EXPECT_FALSE(a->HasParameter("vertical"));
    EXPECT_EQ(logged.size(), 2u);
    for (auto& line : logged) EXPECT_NE(line.find("Animator /Body"), std::string::npos) << line;
}
}  // namespace
