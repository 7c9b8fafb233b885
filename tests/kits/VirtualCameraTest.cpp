/*
 * Tests how a CameraBrain on the real camera picks one of the scene's VirtualCamera components and
 * carries the camera to that one's pose and lens. The fixture puts a Camera and the brain on one
 * object; a test then adds virtual cameras, steps the engine and reads the result back from the
 * real camera. Changes to priority, activity or targets are picked up when a frame runs, so tests
 * step before they read the pose. The frame counts rest on 60 frames to the second, plus one frame
 * in which the brain first sees a switch. The last test loads the same components from a scene
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "kits/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
class VirtualCameraTest : public EngineFixture {
protected:
    // Some tests call this again inside a loop to start each case on a new scene. It reassigns
    // scene, camera and brain, so pointers taken in an earlier pass must not be used after it.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneObject* o = scene->CreateObject("Main Camera");
        camera = o->AddComponent<Camera>();
        brain = o->AddComponent<CameraBrain>();
    }
    // Priority and lens are set after the component is added, which works because the brain reads
    // them when a frame runs. Creation order matters between equal priorities: the camera made
    // later counts as the later activated.
    VirtualCamera* Vcam(const std::string& name, int priority, glm::vec3 pos, float yaw = 0, float fov = 60) {
        SceneObject* o = scene->CreateObject(name);
        o->transform().SetPositionAndRotation(pos, QuatFromEuler({0, yaw, 0}));
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    // The returned transform belongs to the scene object made here, so it is good for as long as
    // that object lives. Yaw is in degrees: 0 faces +z and 90 faces +x.
    Transform* Target(glm::vec3 pos, float yaw = 0) {
        SceneObject* o = scene->CreateObject("Target");
        o->transform().SetPositionAndRotation(pos, QuatFromEuler({0, yaw, 0}));
        return &o->transform();
    }
    glm::vec3 CamPos() const { return camera->transform().position(); }
    float CamYaw() const { return EulerFromQuat(camera->transform().rotation()).y; }
    static void ExpectVec(glm::vec3 a, glm::vec3 b, float tol = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityLiveCameraWinsAndTiesGoToTheLastActivated) {
    Vcam("Low", 5, {1, 0, 0});
    VirtualCamera* high = Vcam("High", 20, {2, 0, 0});
    Vcam("Mid", 10, {3, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending());  // the first camera is taken as it is
    ExpectVec(CamPos(), {2, 0, 0});

    // Same priority as High but activated later, so it takes over. Prioritize() then wins the tie
    // back for High without a new object being made.
    VirtualCamera* twin = Vcam("Twin", 20, {4, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), twin);
    high->Prioritize();
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    // Both ways of leaving the contest are used, a deactivated object and a disabled component.
    // With the two 20s gone, 10 beats 5 and Mid is left.
    high->gameObject().SetActive(false);
    twin->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().name, "Mid");
}

TEST_F(VirtualCameraTest, AHigherPriorityCameraBlendsInOverTheDefaultTimeWithAnEase) {
    brain->defaultBlend = 1;
    Vcam("A", 10, {0, 0, 0}, 0, 60);
    Frames(1);
    VirtualCamera* b = Vcam("B", 20, {10, 0, 0}, 90, 30);
    Frames(1);  // the switch is seen: still the old pose
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    ExpectVec(CamPos(), {0, 0, 0});

    Frames(15);  // a quarter of the time: eased, so well short of a quarter of the way
    // The ease is quadratic at the start: a quarter of the time gives 2 * 0.25 * 0.25 = 0.125 of
    // the way, so x is 1.25 and not 2.5.
    EXPECT_NEAR(CamPos().x, 10 * 0.125f, 0.02f);
    Frames(15);  // half the time: half the way, in position, rotation and lens
    EXPECT_NEAR(CamPos().x, 5, 0.02f);
    EXPECT_NEAR(CamYaw(), 45, 0.2f);
    EXPECT_NEAR(camera->fieldOfView, 45, 0.1f);
    EXPECT_TRUE(brain->IsBlending());

    // 15 + 15 + 31 makes 61 frames since the switch was seen, one more than the 60 of a one second
    // blend, so rounding in the summed frame times cannot leave it unfinished.
    Frames(31);
    EXPECT_FALSE(brain->IsBlending());
    ExpectVec(CamPos(), {10, 0, 0});
    EXPECT_NEAR(CamYaw(), 90, 1e-2f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

TEST_F(VirtualCameraTest, ACutOrAZeroBlendTimeSwitchesAtOnce) {
    // An empty name in a rule matches any camera. In the last case both rules fit the switch from
    // A to B, and the one that names B must win, or the blend would take 3 seconds.
    struct Case {
        const char* name;
        bool cut;
        std::vector<CameraBlendRule> rules;
    } cases[] = {
        {"cut", true, {}},
        {"rule of zero", false, {{"A", "B", 0}}},
        {"rule to any camera", false, {{"", "B", 0}, {"", "", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        brain->customBlends = c.rules;
        Vcam("A", 10, {0, 0, 0});
        Frames(1);
        Vcam("B", 20, {10, 0, 0});
        // Called after B exists but before the frame in which the brain would notice it, so the
        // cut applies to that very switch.
        if (c.cut) brain->Cut();
        Frames(1);
        EXPECT_FALSE(brain->IsBlending());
        ExpectVec(CamPos(), {10, 0, 0});
    }
}

TEST_F(VirtualCameraTest, BlendTimesComeFromTheMostSpecificRule) {
    VirtualCamera* a = Vcam("A", 10, {});
    VirtualCamera* b = Vcam("B", 10, {});
    VirtualCamera* c = Vcam("C", 10, {});
    brain->defaultBlend = 0.7f;
    // The rules run from the least to the most specific, so a lookup that took the first match
    // would answer 2 for every pair. From C to A no named rule fits and the catch-all gives 2.
    brain->customBlends = {{"", "", 2}, {"A", "", 3}, {"", "B", 4}, {"A", "B", 5}};
    EXPECT_FLOAT_EQ(brain->BlendTime(a, b), 5);
    EXPECT_FLOAT_EQ(brain->BlendTime(c, b), 4);
    EXPECT_FLOAT_EQ(brain->BlendTime(a, c), 3);
    EXPECT_FLOAT_EQ(brain->BlendTime(c, a), 2);
    brain->customBlends = {{"A", "B", 5}};
    // Rules have a direction: one from A to B says nothing about B to A, which falls back to
    // defaultBlend.
    EXPECT_FLOAT_EQ(brain->BlendTime(b, a), 0.7f);
}

TEST_F(VirtualCameraTest, SwitchingTheActiveCameraOffReturnsToTheNext) {
    brain->defaultBlend = 0.5f;
    Vcam("A", 10, {0, 0, 0});
    VirtualCamera* b = Vcam("B", 20, {10, 0, 0});
    Frames(1);
    b->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().name, "A");
    EXPECT_TRUE(brain->IsBlending());
    Frames(15);  // half way back from the switched-off camera
    EXPECT_NEAR(CamPos().x, 5, 0.05f);
    Frames(16);
    EXPECT_FALSE(brain->IsBlending());
    ExpectVec(CamPos(), {0, 0, 0});
}

TEST_F(VirtualCameraTest, AnOutgoingCameraDestroyedMidBlendLeavesItsLastPose) {
    brain->defaultBlend = 1;
    VirtualCamera* a = Vcam("A", 10, {0, 0, 0});
    Frames(1);
    Vcam("B", 20, {10, 0, 0});
    // One frame to see the switch and 30 of the 60 blend frames, so A is destroyed half way
    // through.
    Frames(31);
    float x = CamPos().x;
    Destroy(&a->gameObject());
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    // The blend must go on from A's last pose without reading the destroyed object: x keeps
    // growing instead of stopping or jumping.
    EXPECT_GT(CamPos().x, x);
    Frames(30);
    ExpectVec(CamPos(), {10, 0, 0});
}

TEST_F(VirtualCameraTest, ANewSwitchMidBlendStartsFromThePoseOnScreen) {
    brain->defaultBlend = 1;
    Vcam("A", 10, {0, 0, 0});
    Frames(1);
    VirtualCamera* b = Vcam("B", 20, {10, 0, 0});
    Frames(31);  // half way: x = 5
    b->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(CamPos().x, 5, 0.05f);  // no jump back to where B stands
    // Half of a new one second blend, from the 5 on screen to A at 0, gives 2.5. Starting from B's
    // own place at 10 would give 5.
    Frames(30);
    EXPECT_NEAR(CamPos().x, 2.5f, 0.05f);
}

TEST_F(VirtualCameraTest, TheLensFollowsTheActiveCamera) {
    VirtualCamera* v = Vcam("A", 10, {});
    v->nearClipPlane = 0.1f;
    v->farClipPlane = 300;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300);
    v->fieldOfView = 35;  // as a tween would drive it
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
}

TEST_F(VirtualCameraTest, TheFollowOffsetIsInTheTargetsSpace) {
    for (float yaw : {0.f, 90.f, 180.f, -45.f}) {
        SCOPED_TRACE(yaw);
        SetUp();
        Transform* target = Target({5, 1, 5}, yaw);
        VirtualCamera* v = Vcam("Third person", 10, {});
        v->Follow = target;
        v->followOffset = {0, 2, -4};  // behind and above
        Frames(1);
        // The offset turns with the target. At yaw 90 the target faces +x, so (0, 2, -4) from (5,
        // 1, 5) puts the camera at (1, 3, 5).
        ExpectVec(CamPos(), target->position() - 4.f * target->forward() + glm::vec3(0, 2, 0));
        ExpectVec(camera->transform().forward(), target->forward());  // no look-at: the target's heading
        ExpectVec(v->transform().position(), CamPos());               // the virtual camera shows its pose
    }
}

TEST_F(VirtualCameraTest, TheAimOffsetMovesThePointLookedAt) {
    Transform* target = Target({0, 0, 10}, 90);
    VirtualCamera* v = Vcam("Aim", 10, {});
    v->LookAt = target;
    Frames(1);
    ExpectVec(camera->transform().forward(), {0, 0, 1});
    // The aim offset is in the target's space too: from (0, 0, 10) with yaw 90, ten ahead is the
    // point (10, 0, 10), seen from the origin at 45 degrees.
    v->aimOffset = {0, 0, 10};  // 10 ahead of the target, which faces +x
    Frames(1);
    ExpectVec(camera->transform().forward(), glm::normalize(glm::vec3(10, 0, 10)));
    ExpectVec(CamPos(), {0, 0, 0});  // without Follow it stays where it stands
}

TEST_F(VirtualCameraTest, WithoutFollowAChildOfTheViewPivotMovesWithIt) {
    Transform* pivot = Target({0, 1.6f, 0});
    VirtualCamera* v = Vcam("Eyes", 10, {});
    v->transform().SetParent(pivot, false);
    v->transform().SetLocalPosition({0, 0, 0.2f});
    Frames(1);
    ExpectVec(CamPos(), {0, 1.6f, 0.2f});
    pivot->SetRotation(QuatFromEuler({0, 90, 0}));
    pivot->SetPosition({3, 1.6f, 0});
    Frames(1);
    // The turn by 90 degrees swings the local 0.2 along z onto +x, so the eye stands at 3 + 0.2.
    ExpectVec(CamPos(), {3.2f, 1.6f, 0});
    EXPECT_NEAR(CamYaw(), 90, 1e-2f);
}

TEST_F(VirtualCameraTest, DampingLagsBehindAndConverges) {
    Transform* target = Target({0, 0, 0});
    VirtualCamera* v = Vcam("Chase", 10, {});
    v->Follow = target;
    v->positionDamping = 0.5f;
    v->rotationDamping = 0.5f;
    Frames(1);
    ExpectVec(CamPos(), {0, 0, 0});  // a camera going live lands on its target
    target->SetPositionAndRotation({10, 0, 0}, QuatFromEuler({0, 90, 0}));
    Frames(1);
    // The bounds are loose on purpose. An exponential lag that leaves 1% of the gap after 30
    // frames leaves about 86% after one, which puts x near 1.4 and yaw near 13.
    EXPECT_GT(CamPos().x, 0.1f);
    EXPECT_LT(CamPos().x, 5);
    EXPECT_GT(CamYaw(), 1);
    EXPECT_LT(CamYaw(), 45);
    Frames(29);  // the damping time in all: 1% of the gap is left
    EXPECT_NEAR(CamPos().x, 9.9f, 0.02f);
    Frames(120);
    ExpectVec(CamPos(), {10, 0, 0});
    EXPECT_NEAR(CamYaw(), 90, 1e-2f);
}

TEST_F(VirtualCameraTest, ABlendOnRealTimeRunsThroughAPause) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime);
        SetUp();
        brain->defaultBlend = 0.5f;
        brain->updateRealTime = realTime;
        Vcam("A", 10, {0, 0, 0});
        Frames(1);
        Time::SetTimeScale(0.01f);
        Vcam("B", 20, {10, 0, 0});
        // One frame sees the switch and 31 blend, about 0.52 seconds of real time, enough for the
        // 0.5 second blend. At a time scale of 0.01 that is about 0.005 scaled seconds, so the
        // other case has hardly left 0.
        Frames(32);
        EXPECT_EQ(brain->IsBlending(), !realTime);
        EXPECT_NEAR(CamPos().x, realTime ? 10 : 0, realTime ? 1e-3f : 0.5f);
        // The expectations above do not return on failure, so the time scale is put back in either
        // case.
        Time::SetTimeScale(1);
    }
}

TEST_F(VirtualCameraTest, NoLiveCameraLeavesTheCameraWhereItIs) {
    camera->transform().SetPosition({7, 7, 7});
    camera->fieldOfView = 50;
    Frames(2);
    ExpectVec(CamPos(), {7, 7, 7});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

using VirtualCameraScene = EngineFixture;

TEST_F(VirtualCameraScene, CamerasAndTheirDirectorAreAuthoredInSceneFiles) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the loader reads it.
    std::ofstream(dir / "scenes/Rig.json") << R"({ "scene": "Rig", "objects": [
      { "name": "Player", "position": [0, 0, 10], "children": [ { "name": "Pivot", "position": [0, 1.5, 0] } ] },
      { "name": "Main Camera", "components": [
          { "type": "Camera" },
          { "type": "CameraBrain", "fields": { "defaultBlend": 0.1, "updateRealTime": true,
              "customBlends": [ { "from": "", "to": "Aim", "time": 0.25 } ] } } ] },
      { "name": "Normal", "components": [ { "type": "VirtualCamera", "fields": {
          "Follow": "/Player/Pivot", "LookAt": "/Player/Pivot", "fieldOfView": 40,
          "followOffset": [0, 0.5, -3], "aimOffset": [0, 0, 5], "priority": 11 } } ] } ] })";
    Assets::SetRoot(dir.path().string());
    std::string error;
    bool loaded = SceneLoader::LoadNow("Rig", error);
    // The asset root is put back before the ASSERT, which returns from the test on failure and
    // would otherwise leave the root on the temporary folder.
    Assets::SetRoot(NINEFOLD_ASSET_DIR);
    ASSERT_TRUE(loaded) << error;
    Engine::Step(Engine::kHeadlessFrame);
    auto* brain = SceneManager::FindObjectOfType<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->updateRealTime);
    // The custom rule names the target Aim, while the active camera is Normal, so the authored
    // default of 0.1 applies.
    EXPECT_FLOAT_EQ(brain->BlendTime(nullptr, brain->ActiveVirtualCamera()), 0.1f);
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().name, "Normal");
    glm::vec3 p = brain->transform().position();
    // Pivot stands at (0, 1.5, 10) in the world through its parent. The follow offset (0, 0.5, -3)
    // makes that y = 2 and z = 7.
    EXPECT_NEAR(p.y, 2, 1e-4f);
    EXPECT_NEAR(p.z, 7, 1e-4f);
    EXPECT_FLOAT_EQ(brain->GetComponent<Camera>()->fieldOfView, 40);
}
}  // namespace
