/*
 * Checks how an Animator turns a state's motion tracks into local positions and rotations.
 * Controllers are parsed from JSON text by Controller(), or loaded as assets in the last two
 * tests, and Make() puts one on a body whose two children the tracks address by path. Time moves
 * through explicit Evaluate calls instead of engine frames, so a test picks the exact step and
 * reads the transforms straight after it. A transform that a state stops animating has to return
 * to its rest pose, and several tests check that by exact equality.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of unit quaternions is the cosine of half the angle, hence the factor 2.
    // abs() treats q and -q as the same rotation, and min() keeps a product rounded to just above
    // 1 from making acos return NaN.
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

class AnimationClipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Log::SetCapture(&logged);
        scene = &SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        // The capture points at a member of this test object, so it has to be detached before the
        // object is destroyed.
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
        // Controllers loaded by one test would otherwise stay cached for the next.
        Assets::ClearCache<AnimatorController>();
    }
    Transform* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = scene->CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        return &o->transform();
    }
    // An animator on "Body" with children "Model" and "Other".
    Animator* Make(std::shared_ptr<AnimatorController> c) {
        // Sets body, model and other as a side effect, so tests can read the transforms without
        // looking them up.
        body = scene->CreateObject("Body");
        model = Child(body, "Model");
        other = Child(body, "Other");
        auto* a = body->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    static std::shared_ptr<AnimatorController> Controller(const std::string& json) {
        std::string error;
        auto c = AnimatorController::FromJson(JsonValue::parse(json), "test.json", error);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
        // failed load the message is printed and the caller gets null.
        EXPECT_TRUE(c) << error;
        return c;
    }
    std::string State(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
    std::vector<std::string> logged;
    Scene* scene = nullptr;
    SceneObject* body = nullptr;
    Transform* model = nullptr;
    Transform* other = nullptr;
};

// Keys are [time, x, y, z] with a normalized time. Move and Loop carry the same keys and differ
// only in looping. The first position key lies at 0.2, which leaves a stretch before it to test
// clamping, while yaw runs from 0 to 90 over the whole state.
const char* kMoves = R"({"layers": [{"name": "Base", "states": [
    {"name": "Still", "loop": true},
    {"name": "Move", "motion": [{"path": "Model",
        "position": [[0.2, 0, 0, 0], [0.6, 4, 0, 0], [1, 4, 8, 0]],
        "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}]},
    {"name": "Loop", "loop": true, "motion": [{"path": "Model",
        "position": [[0.2, 0, 0, 0], [0.6, 4, 0, 0], [1, 4, 8, 0]],
        "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}]}]}]})";

TEST_F(AnimationClipTest, SamplesKeysLinearlyClampsOutsideAndWrapsLoops) {
    struct Case {
        const char* state;
        float time;
        glm::vec3 position;
        float yaw;
    } cases[] = {{"Move", 0, {0, 0, 0}, 0},     {"Move", 0.1f, {0, 0, 0}, 9},  {"Move", 0.4f, {2, 0, 0}, 36},
                 {"Move", 0.6f, {4, 0, 0}, 54}, {"Move", 0.8f, {4, 4, 0}, 72}, {"Move", 1, {4, 8, 0}, 90},
                 {"Move", 1.5f, {4, 8, 0}, 90}, {"Loop", 1.4f, {2, 0, 0}, 36}, {"Loop", 2.8f, {4, 4, 0}, 72}};
    Animator* a = Make(Controller(kMoves));
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.time));
        a->Play(c.state, 0, c.time);
        // Play takes effect at the next evaluation; a step of zero applies the pose at exactly the
        // requested time.
        a->Evaluate(0);
        glm::vec3 p = model->localPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(p.z, c.position.z, 1e-4f);
        EXPECT_NEAR(AngleBetween(model->localRotation(), QuatFromEuler({0, c.yaw, 0})), 0, 0.05f);
    }
}

// Half way through the fade Model is at (2 + 4) / 2 = 3. Only A has a track for Other, so its yaw
// of 90 blends with the rest yaw of 0 and gives 45.
TEST_F(AnimationClipTest, CrossFadeBlendsBothPosesAndOneSidedTargetsTowardRest) {
    Animator* a = Make(Controller(R"({"layers": [{"name": "Base", "states": [
        {"name": "A", "loop": true, "motion": [
            {"path": "Model", "position": [[0, 2, 0, 0]]},
            {"path": "Other", "rotation": [[0, 0, 90, 0]]}]},
        {"name": "B", "loop": true, "motion": [{"path": "Model", "position": [[0, 4, 0, 0]]}]},
        {"name": "C", "loop": true}]}]})"));
    // A rest position other than zero would expose a write to a channel that has no track.
    other->SetLocalPosition({0, 5, 0});
    a->Evaluate(0.1f);
    EXPECT_NEAR(model->localPosition().x, 2, 1e-5f);
    EXPECT_NEAR(AngleBetween(other->localRotation(), QuatFromEuler({0, 90, 0})), 0, 0.05f);

    a->CrossFade("B", 1);
    a->Evaluate(0.5f);
    EXPECT_NEAR(model->localPosition().x, 3, 1e-4f);
    EXPECT_NEAR(AngleBetween(other->localRotation(), QuatFromEuler({0, 45, 0})), 0, 0.05f);
    EXPECT_EQ(other->localPosition(), glm::vec3(0, 5, 0));  // its rest position was never animated

    a->Evaluate(0.6f);  // B is fully current and lacks Other: back to its rest pose exactly
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_NEAR(model->localPosition().x, 4, 1e-5f);
    EXPECT_EQ(other->localRotation(), glm::quat(1, 0, 0, 0));

    a->Play("C");  // an instant change to a state without tracks restores everything it moved
    a->Evaluate(0.1f);
    EXPECT_EQ(model->localPosition(), glm::vec3(0));
    EXPECT_EQ(other->localPosition(), glm::vec3(0, 5, 0));
}

// Offsets are added to the rest position as they are, not turned by the rest yaw: (1, 2, 3) + (-1,
// 0, 0.5) = (0, 2, 3.5). The rotation offset is multiplied on the right, so the pitch of 10
// degrees acts in Model's own turned frame.
TEST_F(AnimationClipTest, RelativeTracksOffsetTheRestPoseTakenAtFirstTouch) {
    Animator* a = Make(Controller(R"({"layers": [{"name": "Base", "states": [
        {"name": "Idle", "loop": true},
        {"name": "Aim", "loop": true, "motion": [{"path": "Model", "relative": true,
            "position": [[0, -1, 0, 0.5]], "rotation": [[0, 10, 0, 0]]}]}]}]})"));
    // Set after the animator exists but before it first moves Model: this is the rest pose.
    model->SetLocalPosition({1, 2, 3});
    model->SetLocalRotation(QuatFromEuler({0, 90, 0}));
    a->Evaluate(0.1f);
    a->Play("Aim");
    for (int i = 0; i < 3; ++i) a->Evaluate(0.1f);  // offsets do not accumulate frame over frame
    glm::vec3 p = model->localPosition();
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 3.5f, 1e-5f);
    EXPECT_NEAR(AngleBetween(model->localRotation(), QuatFromEuler({0, 90, 0}) * QuatFromEuler({10, 0, 0})),
                0, 0.05f);
    a->Play("Idle");
    a->Evaluate(0.1f);
    // Leaving the relative state gives back the stored rest position itself, so exact equality
    // holds.
    EXPECT_EQ(model->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(AngleBetween(model->localRotation(), QuatFromEuler({0, 90, 0})), 0, 0.01f);
}

TEST_F(AnimationClipTest, AControllerWithoutMotionLeavesTransformsAlone) {
    Animator* a = Make(Controller(R"({"parameters": [{"name": "go", "type": "Bool"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Run", "loop": true}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "go", "mode": "If"}],
                         "duration": 0.2}]}]})"));
    // Positions and turns away from the defaults make it visible if the animator writes a default
    // pose to objects it has no tracks for.
    body->transform().SetLocalPosition({1, 2, 3});
    model->SetLocalRotation(QuatFromEuler({0, 30, 0}));
    const glm::quat turned = model->localRotation();
    a->Evaluate(0.1f);
    a->SetBool("go", true);
    // These steps add up to 0.5 s, which covers both the 0.2 s fade and the time after it.
    for (int i = 0; i < 10; ++i) a->Evaluate(0.05f);
    EXPECT_EQ(State(a), "Run");
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(model->localRotation(), turned);
    EXPECT_EQ(model->localPosition(), glm::vec3(0));
}

TEST_F(AnimationClipTest, MotionLoadErrorsNameFileAndField) {
    // The motion under test goes into the second state, which is why the expected paths say
    // states[1].
    auto state = [](const std::string& motion) {
        return R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Kick", "motion": )" +
               motion + "}]}]}";
    };
    // An empty path is accepted by the loader while a missing one is refused, so most cases carry
    // "path": "" and break something else.
    struct Case {
        std::string motion, expected;
    } cases[] = {
        {R"([{"path": "", "position": [[0, 0, 0, 0], [0.6, 1, 0, 0], [0.5, 0, 0, 0]]}])",
         "test.json: layers[0].states[1].motion[0].position[2]: keys must be in time order"},
        {R"([{"path": "", "rotation": [[0, 1, 2]]}])",
         "test.json: layers[0].states[1].motion[0].rotation[0]: expected [t, x, y, z]"},
        {R"([{"path": "", "position": [[1.5, 0, 0, 0]]}])",
         "test.json: layers[0].states[1].motion[0].position[0]: a normalized time"},
        {R"([{"path": "A", "position": [[0, 0, 0, 0]]}, {"path": "A", "rotation": [[0, 0, 0, 0]]}])",
         "test.json: layers[0].states[1].motion[1].path: a second track"},
        {R"([{"position": [[0, 0, 0, 0]]}])", "test.json: layers[0].states[1].motion[0].path: missing"},
        {R"([{"path": "", "scale": [[0, 1, 1, 1]]}])",
         "test.json: layers[0].states[1].motion[0].scale: unknown field"},
        {R"([{"path": ""}])", "test.json: layers[0].states[1].motion[0]: a track needs"},
        {R"({"path": ""})", "test.json: layers[0].states[1].motion: expected a list"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.motion);
        std::string error;
        auto ctl = AnimatorController::FromJson(JsonValue::parse(state(c.motion)), "test.json", error);
        EXPECT_FALSE(ctl);
        // Only the start of the message is compared; a message shorter than the expected text
        // fails too.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error;
    }
}

TEST_F(AnimationClipTest, HolderRecoilKicksBackAndPitchesUpThenSettles) {
    std::string error;
    auto holder = Assets::Load<AnimatorController>("animators/PlayerHolder", error);
    ASSERT_TRUE(holder) << error;
    Animator* a = Make(holder);
    // These must match the asset's state names letter for letter. One animator runs through them
    // in turn, so each recoil starts from the pose the previous one restored.
    for (const char* recoil : {"Assualt", "Shotgun", "Sniper", "Pistol"}) {
        SCOPED_TRACE(recoil);
        a->Play(recoil, 0, 0.25f);
        a->Evaluate(0);
        Transform& t = body->transform();
        EXPECT_LT(t.localPosition().z, -0.02f);
        EXPECT_GT((t.localRotation() * glm::vec3(0, 0, 1)).y, 0.02f);  // the muzzle rises
        // One second of steps is enough for the recoil state to end and hand over to Idle, where
        // position and rotation must be exactly at rest again.
        for (int i = 0; i < 60; ++i) a->Evaluate(1 / 60.f);
        EXPECT_EQ(State(a), "Idle");
        EXPECT_EQ(t.localPosition(), glm::vec3(0));
        EXPECT_EQ(t.localRotation(), glm::quat(1, 0, 0, 0));
    }
}

TEST_F(AnimationClipTest, WeaponAimBringsTheModelToTheCentreAndBack) {
    std::string error;
    auto weapon = Assets::Load<AnimatorController>("animators/Weapon", error);
    ASSERT_TRUE(weapon) << error;
    Animator* a = Make(weapon);
    // Set before the first evaluation, so this is the rest pose that the last check expects back.
    model->SetLocalPosition({0.13f, 2.88f, 0.5f});
    auto run = [&](float seconds) {
        // The float sum may round, so a run can take one step more than seconds * 60.
        for (float s = 0; s < seconds; s += 1 / 60.f) a->Evaluate(1 / 60.f);
    };
    run(0.1f);
    a->SetFloat("aim", 1);
    run(0.3f);
    EXPECT_NEAR(model->localPosition().x, -0.01f, 1e-4f);
    EXPECT_NEAR(model->localPosition().y, 2.91f, 1e-4f);
    a->Play("Aim_Fire");  // an aimed shot keeps the aim pose and returns to aiming
    run(0.05f);
    EXPECT_NEAR(model->localPosition().x, -0.01f, 1e-4f);
    run(0.2f);
    EXPECT_EQ(State(a), "Aim");
    a->SetFloat("aim", 0);
    run(0.3f);
    // Dropping aim restores the rest position exactly, not merely a blend that comes close to it.
    EXPECT_EQ(model->localPosition(), glm::vec3(0.13f, 2.88f, 0.5f));
}
}  // namespace
