/*
 * Checks that calls on the character's animation component reach the right animator, parameter,
 * state or layer, at once or by a tween, and that the soldier's controller turns those parameters
 * into the expected states. The set-up puts the real soldier controller on one object and a small
 * controller built from JSON on a second, so a call meant for one can be told from the other.
 * Calls only write values; the animators need frames to act on them, so the tests run time before
 * reading states. Table tests rebuild the scene for each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "player/CharacterAnimation.h"
#include "support/EngineFixture.h"

namespace {

// A weapon-like animator beside the character's (the player's holder rig and weapons are such).
constexpr const char* kOtherController = R"({
  "parameters": [ { "name": "aim", "type": "Float" }, { "name": "aimFire", "type": "Bool" } ],
  "layers": [ { "name": "Base", "states": [ { "name": "Idle", "loop": true }, { "name": "Fire" } ] } ] })";

class CharacterAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        std::string error;
        soldierController = Assets::Load<AnimatorController>("animators/Soldier", error);
        ASSERT_TRUE(soldierController) << error;
        SceneObject* o = scene->CreateObject("Soldier");
        animator = o->AddComponent<Animator>();
        // The animator stands ready with its controller before the animation component is added,
        // so it is there whenever that component looks for one on its object.
        animator->SetController(soldierController);
        anim = o->AddComponent<CharacterAnimation>();
        SceneObject* w = scene->CreateObject("Weapon");
        other = w->AddComponent<Animator>();
        other->SetController(
            AnimatorController::FromJson(JsonValue::parse(kOtherController), "other.json", error));
        ASSERT_TRUE(other->runtimeController()) << error;
        Frames(1);
    }
    // Layer 0 is the body; the tests pass 1 for reloads and 2 for shots and flinches.
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }

    Scene* scene = nullptr;
    std::shared_ptr<AnimatorController> soldierController;
    Animator* animator = nullptr;
    Animator* other = nullptr;
    CharacterAnimation* anim = nullptr;
};

TEST_F(CharacterAnimationTest, TakesTheAnimatorOfItsOwnObject) {
    EXPECT_EQ(anim->GetAnimator(), animator);
}

TEST_F(CharacterAnimationTest, OperationsSetTheNamedParametersAndStates) {
    // One row is a call and the check that must hold a frame later. Both get the second animator,
    // so a row can show which of the two was changed.
    struct Case {
        const char* what;
        std::function<void(CharacterAnimation&, Animator* other)> call;
        std::function<bool(Animator& own, Animator& other)> holds;
    };
    // The one-argument overloads are told apart by type: 1.f sets "state" and true sets "dead".
    // The f matters, because an int would convert equally well to float and bool and not compile.
    const std::vector<Case> cases = {
        {"float by name", [](auto& a, auto*) { a.SetAnimatorState("cover", 0.5f); },
         [](auto& own, auto&) { return own.GetFloat("cover") == 0.5f; }},
        {"locomotion state", [](auto& a, auto*) { a.SetAnimatorState(1.f); },
         [](auto& own, auto&) { return own.GetFloat("state") == 1.f; }},
        {"dead flag", [](auto& a, auto*) { a.SetAnimatorState(true); },
         [](auto& own, auto&) { return own.GetBool("dead"); }},
        {"bool by name", [](auto& a, auto*) { a.SetAnimatorState(std::string("dead"), true); },
         [](auto& own, auto&) { return own.GetBool("dead"); }},
        {"layer weight", [](auto& a, auto*) { a.SetAnimatorWeight(1, 1); },
         [](auto& own, auto&) { return own.GetLayerWeight(1) == 1.f; }},
        {"play a state", [](auto& a, auto*) { a.PlayAnimation("Kick"); },
         [](auto& own, auto&) { return own.GetCurrentAnimatorStateInfo(0).name == "Kick"; }},
        {"upper-body reload", [](auto& a, auto*) { a.PlayAnimation("Reload"); },
         [](auto& own, auto&) { return own.GetCurrentAnimatorStateInfo(1).name == "Reload"; }},
        {"state on another", [](auto& a, auto* o) { a.PlayAnimationOnAnimator("Fire", o); },
         [](auto&, auto& o) { return o.GetCurrentAnimatorStateInfo(0).name == "Fire"; }},
        {"float on another", [](auto& a, auto* o) { a.PlayAnimationOnAnimator("aim", 1.f, o); },
         [](auto& own, auto& o) { return o.GetFloat("aim") == 1.f && own.GetFloat("state") == 0; }},
        {"bool on another", [](auto& a, auto* o) { a.PlayAnimationOnAnimator("aimFire", true, o); },
         [](auto&, auto& o) { return o.GetBool("aimFire"); }},
    };
    for (const auto& c : cases) {
        // Run by hand on top of the set-up gtest has already done, and gtest's own TearDown
        // follows the last row. Both must therefore stand being repeated.
        SetUp();
        c.call(*anim, other);
        Frames(1);
        EXPECT_TRUE(c.holds(*animator, *other)) << c.what;
        TearDown();
    }
}

TEST_F(CharacterAnimationTest, AnotherAnimatorThatIsMissingIsSkipped) {
    // The three overloads each get a null animator and must return without touching the
    // character's own, which stays in Idle.
    anim->PlayAnimationOnAnimator("Fire", nullptr);
    anim->PlayAnimationOnAnimator("aim", 1.f, nullptr);
    anim->PlayAnimationOnAnimator("aimFire", true, nullptr);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(CharacterAnimationTest, TweensReachTheirValuesOverTheirDuration) {
    // The values from and to are what the read function should give just after the start and after
    // the end of a one-second tween.
    struct Case {
        const char* what;
        std::function<void(CharacterAnimation&)> start;
        std::function<float(Animator&)> read;
        float from, to;
    };
    const std::vector<Case> cases = {
        {"from the current value", [](auto& a) { a.SetAnimatorStateTweened("state", 2, 1); },
         [](auto& an) { return an.GetFloat("state"); }, 0.3f, 2},
        {"from a given value", [](auto& a) { a.SetAnimatorStateTweened("attack", 1, 0.5f, 1); },
         [](auto& an) { return an.GetFloat("attack"); }, 1, 0.5f},
        {"layer weight", [](auto& a) { a.SetAnimatorWeightTweened(1, 1, 0, 1); },
         [](auto& an) { return an.GetLayerWeight(1); }, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        // Gives the first row its starting value, since that call names only the target. The other
        // rows pass their own start.
        animator->SetFloat("state", 0.3f);
        c.start(*anim);
        Frames(1);
        float early = c.read(*animator);
        // After one frame the value may have covered at most a tenth of its way: for 0.3 to 2 that
        // is 0.17.
        EXPECT_NEAR(early, c.from, std::abs(c.to - c.from) * 0.1f) << c.what;
        Seconds(0.5);
        float mid = c.read(*animator);
        // About halfway through, the value must have covered over a fifth of its way without
        // having arrived, which rules out a jump at either end. The curve itself is left open.
        EXPECT_GT(std::abs(mid - c.from), 0.2f * std::abs(c.to - c.from)) << c.what;
        EXPECT_GT(std::abs(c.to - mid), 0.f) << c.what;
        // Brings the total to just over 1.1 seconds, past the one-second duration, so the end
        // value must be exact.
        Seconds(0.6);
        EXPECT_FLOAT_EQ(c.read(*animator), c.to) << c.what;
        TearDown();
    }
}

TEST_F(CharacterAnimationTest, TweensOnACharacterWithoutAnAnimatorDoNothing) {
    SceneObject* o = scene->CreateObject("Civilian");
    auto* bare = o->AddComponent<CharacterAnimation>();
    ASSERT_EQ(bare->GetAnimator(), nullptr);
    bare->SetAnimatorStateTweened("state", 1, 1);
    bare->SetAnimatorStateTweened("state", 0, 1, 1);
    bare->SetAnimatorWeightTweened(1, 0, 1, 1);
    bare->SetAnimatorState(1.f);
    bare->PlayAnimation("Idle");
    // Tweens are looked up by the component here: none may have been started, rather than started
    // and left with nothing to write to.
    EXPECT_FALSE(Tween::IsTweening(bare));
    Seconds(1.2);
}

// NPC logic tweens "state" into a pose and may set another one at once before the tween ends; the
// later call must hold.
TEST_F(CharacterAnimationTest, TheLastCallOnAParameterWins) {
    anim->SetAnimatorStateTweened("state", 0.4f, 0.5f);
    Frames(3);
    // Set while the tween toward 0.4 is still running. If that tween lived on, it would end on 0.4
    // within the second that follows.
    anim->SetAnimatorState(0.3f);
    anim->SetAnimatorWeightTweened(1, 0, 1, 0.5f);
    Frames(3);
    anim->SetAnimatorWeight(1, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("state"), 0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);

    anim->SetAnimatorStateTweened("state", 1, 1);
    Frames(3);
    // The new tween ends after 0.2 seconds while the old one had most of its second left. An old
    // tween still running would write last and leave 1 instead of 2.
    anim->SetAnimatorStateTweened("state", 2, 0.2f);
    Seconds(1.2);
    EXPECT_FLOAT_EQ(animator->GetFloat("state"), 2);
}

TEST_F(CharacterAnimationTest, ATweenOutlivingItsAnimatorStopsQuietly) {
    anim->SetAnimatorStateTweened("state", 1, 1);
    Frames(2);
    // Only the animator component goes; the animation component and its running tween stay, and
    // the time below carries the tween past its end.
    Destroy(animator);
    Seconds(1.2);
    EXPECT_EQ(anim->GetAnimator(), nullptr);
}

// The soldier set-up turns the values written by the locomotion and NPC logic into its states.
TEST_F(CharacterAnimationTest, SoldierControllerPicksTheLocomotionStateFromItsParameters) {
    struct Case {
        float state, type;
        const char* expected;
    };
    // Type 1 swaps the low poses for crouching ones: 0.3 gives Idle or CrouchIdle, and 0.4 gives
    // Aim or Crouch. Running at 1 is the same for both types.
    const std::vector<Case> cases = {
        {0, 0, "Idle"}, {0.3f, 0, "Idle"}, {0.4f, 0, "Aim"},        {0.5f, 0, "Walk"},   {0.7f, 0, "AimAlt"},
        {1, 0, "Run"},  {2, 0, "Cover"},   {0.3f, 1, "CrouchIdle"}, {0.4f, 1, "Crouch"}, {0.7f, 1, "Crouch"},
        {1, 1, "Run"},
    };
    for (const auto& c : cases) {
        SetUp();
        anim->SetAnimatorState(c.state);
        anim->SetAnimatorState("type", c.type);
        // Leaves time for the transitions, as the state is reached by conditions and not played by
        // name.
        Seconds(0.5);
        EXPECT_EQ(State(), c.expected) << "state " << c.state << " type " << c.type;
        TearDown();
    }
}

TEST_F(CharacterAnimationTest, SoldierControllerDiesRevivesAndReturnsFromOneShots) {
    for (const char* name :
         {"state", "dead", "vertical", "attack", "cover", "position", "positionState", "type"})
        EXPECT_TRUE(animator->HasParameter(name)) << name;
    for (const char* s : {"Idle", "Walk", "Run", "Crouch", "Aim", "Throw", "Death", "Kick", "Melee", "Cover"})
        EXPECT_TRUE(animator->HasState(s, 0)) << s;
    EXPECT_TRUE(animator->HasState("Reload", 1));
    // Shots and flinches play over whatever the body does.
    EXPECT_TRUE(animator->HasState("Fire", 2));
    EXPECT_TRUE(animator->HasState("Hit", 2));
    EXPECT_EQ(animator->layerCount(), 3);

    // The flag leads on to "Dead". Further down, "Death" is played by name with the flag off, and
    // there it stays in "Death".
    anim->SetAnimatorState(true);
    Seconds(0.5);
    EXPECT_EQ(State(), "Dead");
    anim->SetAnimatorState(false);
    anim->SetAnimatorState(0.3f);
    Seconds(0.5);
    EXPECT_EQ(State(), "Idle");

    // No layer is given, yet the flinch lands on layer 2 and the body keeps its Idle. It then
    // falls back to Empty by itself.
    anim->PlayAnimation("Hit");
    Frames(1);
    EXPECT_EQ(State(2), "Hit");
    EXPECT_EQ(State(), "Idle");
    Seconds(0.7);
    EXPECT_EQ(State(2), "Empty");

    // Played by name, death stays until the revive plays "Idle".
    anim->PlayAnimation("Death");
    Seconds(3);
    EXPECT_EQ(State(), "Death");
    anim->PlayAnimation("Idle");
    Frames(1);
    EXPECT_EQ(State(), "Idle");

    // The upper-body layer is given full weight before the reload, which returns to Empty by
    // itself within 2.6 seconds.
    anim->SetAnimatorWeight(1, 1);
    anim->PlayAnimation("Reload");
    Frames(1);
    EXPECT_EQ(State(1), "Reload");
    Seconds(2.6);
    EXPECT_EQ(State(1), "Empty");
}

}  // namespace
