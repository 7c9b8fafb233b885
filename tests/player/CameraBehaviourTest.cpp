/*
 * Checks how the player's camera behaves as its inputs change: look input, pitch limits, switches
 * between virtual cameras, lens changes, shakes and saved settings. The fixture's Rig builds the
 * whole chain, in which hub and player events reach the camera behaviour, which picks a virtual
 * camera, whose lens the director passes to the real camera and from there to the weapon overlay.
 * Rig has to run before anything else in a test, since the fixture's pointers are null until then.
 * Time moves only when a test runs frames or seconds. A last test covers the separate Screenshake
 * component without the rig.
 */
#include "player/CameraBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/PrefsHandler.h"
#include "kits/KitBloodOverlay.h"
#include "kits/VirtualCamera.h"
#include "mission/SharedEventManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/Prefs.h"
#include "platform/render/Camera.h"
#include "player/PlayerFixture.h"
#include "player/Screenshake.h"
#include "player/WeaponCamera.h"
#include "support/EngineFixture.h"

namespace {

// The hub, the main camera (lens, director, camera behaviour, weapon overlay) and the player with a
// normal, an aim and an action virtual camera under its view pivot.
class CameraBehaviourTest : public PlayerFixture {
protected:
    void Rig(bool mobile = true) {
        // The hub is made before the camera behaviour, which is expected to have registered with
        // it by the end of Rig.
        hub = scene->CreateObject("Hub")->AddComponent<SharedEventManager>();
        SceneObject* main = scene->CreateObject("MainCamera");
        lens = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->defaultBlend = 0.1f;
        camera = main->AddComponent<CameraBehaviour>();
        SceneObject* overlay = scene->CreateObject("WeaponCamera", &main->transform());
        overlayLens = overlay->AddComponent<Camera>();
        overlay->AddComponent<WeaponCamera>()->mainCamera = lens;
        camera->weaponCamera = overlayLens;

        // The player comes before the virtual cameras because they are created under its view
        // pivot.
        p = &SpawnPlayer(mobile);
        pivot = p->playerViewPivot.get();
        normal = AddVirtualCamera(CameraBehaviour::kNormalCameraName, true, 10);
        aim = AddVirtualCamera(CameraBehaviour::kAimCameraName, false, 10);
        dynamic = AddVirtualCamera(CameraBehaviour::kDynamicCameraName, false, 20);
        // Hub and camera are given the player only once all three virtual cameras exist under the
        // pivot. The two frames afterwards let the rig settle, so a test starts from the normal
        // view.
        hub->SetPlayer(player, mobile);
        camera->ActivateCamera(player, mobile);
        Frames(2);
    }
    VirtualCamera* AddVirtualCamera(const char* name, bool active, int priority) {
        // If the spawned player already has a child of this name, its camera is returned as it is,
        // and active and priority are ignored.
        if (Transform* t = pivot->Find(name)) return t->gameObject().GetComponent<VirtualCamera>();
        SceneObject* o = scene->CreateObject(name, pivot);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->aimOffset = {0, 0, 10};
        o->SetActive(active);
        return v;
    }
    float Yaw() const { return player->transform().eulerAngles().y; }
    float Pitch() const {
        float x = pivot->localEulerAngles().x;
        // Engine angles run from 0 to 360, so a pitch of -10 is read back as 350; 350 - 360 gives
        // -10 again, which can be compared with the limits.
        return x > 180 ? x - 360 : x;
    }
    // Degrees the player turns per frame while the look input holds still.
    float YawPerFrame() {
        // Two frames go by unmeasured so that a change made just before the call has taken hold.
        // The difference of yaws is not wrapped, so the turn must not cross from 360 to 0 while it
        // is measured.
        Frames(2);
        float before = Yaw();
        Frames(5);
        return (Yaw() - before) / 5;
    }

    SharedEventManager* hub = nullptr;
    Camera* lens = nullptr;
    Camera* overlayLens = nullptr;
    CameraBrain* brain = nullptr;
    CameraBehaviour* camera = nullptr;
    PlayerBehaviour* p = nullptr;
    Transform* pivot = nullptr;
    VirtualCamera* normal = nullptr;
    VirtualCamera* aim = nullptr;
    VirtualCamera* dynamic = nullptr;
};

TEST_F(CameraBehaviourTest, ActivationWiresTheRigToTheHubsPlayer) {
    Rig(false);
    EXPECT_EQ(hub->cameraBehaviourComponent.get(), camera) << "the camera registers with the hub";
    EXPECT_EQ(p->GetCamera(), camera);
    EXPECT_EQ(camera->playerBehaviour.get(), p);
    EXPECT_FALSE(camera->isMobileControl);
    EXPECT_EQ(camera->followTransform.get(), pivot);
    EXPECT_EQ(camera->cameraDirector.get(), brain);
    // Both targets of the three cameras must be the view pivot, including the two cameras that are
    // switched off at this point.
    for (VirtualCamera* v : {normal, aim, dynamic}) {
        EXPECT_EQ(v->Follow.get(), pivot);
        EXPECT_EQ(v->LookAt.get(), pivot);
    }
    EXPECT_FLOAT_EQ(normal->fieldOfView, 40);
    EXPECT_EQ(brain->ActiveVirtualCamera(), normal);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 40);
}

TEST_F(CameraBehaviourTest, ProfileSensitivityIsCutIntoRange) {
    Rig();
    // NaN compares false with any bound, so a plain clamp would let it through. The last row
    // expects 0.51 in its place.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float normal, aim, wantNormal, wantAim;
    } cases[] = {
        {0.8f, 0.03f, 0.51f, 0.03f},
        {0.2f, 0.505f, 0.2f, 0.505f},  // the settings' top step is kept, not cut to 0.3
        {0.51f, 0.3f, 0.51f, 0.3f},
        {-1.f, nan, 0.f, 0.51f},  // a damaged profile neither inverts nor poisons the look
    };
    for (const Case& c : cases) {
        static_cast<ICameraSet*>(camera)->SetInitialSensitivity(c.normal, c.aim);
        EXPECT_FLOAT_EQ(camera->sensitivity, c.wantNormal) << c.normal;
        EXPECT_FLOAT_EQ(camera->aimSensitivity, c.wantAim) << c.aim;
    }
}

TEST_F(CameraBehaviourTest, TouchLookTurnsAtSensitivityTimesTenAndAtAimSensitivityWhileAiming) {
    Rig(true);
    // The aim value is a third of the normal one, so the multiplier is 0.1 / 0.3 and the turn
    // while aiming is 0.3 x 1/3 x 10 = 1 degree per frame.
    camera->SetInitialSensitivity(0.3f, 0.1f);
    // The press is needed along with the axis: in touch mode the axis alone turns nothing, as the
    // next test shows.
    Script(R"({ "t": 0, "pointer": "down", "x": 900, "y": 300 },
              { "t": 0, "axis": "Mouse X", "value": 1 })");
    EXPECT_NEAR(YawPerFrame(), 3, 1e-3) << "0.3 x 10 degrees per unit of axis";
    p->OnAimIn();
    EXPECT_FLOAT_EQ(camera->sensitivityMultiplier, 0.1f / 0.3f);
    EXPECT_NEAR(YawPerFrame(), 1, 1e-3) << "aiming turns at the aim sensitivity";
    p->OnAimOut();
    // Inverted only after aiming has ended, so the expected -3 also shows that the multiplier is
    // back at 1.
    camera->invertXAxis = true;
    EXPECT_NEAR(YawPerFrame(), -3, 1e-3);
}

TEST_F(CameraBehaviourTest, TouchLookNeedsAFingerDown) {
    Rig(true);
    camera->SetInitialSensitivity(0.3f, 0.3f);
    Script(R"({ "t": 0, "axis": "Mouse X", "value": 1 })");
    EXPECT_FLOAT_EQ(YawPerFrame(), 0);
}

TEST_F(CameraBehaviourTest, DesktopLookTurnsWithTheLockedPointer) {
    Rig(false);
    camera->SetInitialSensitivity(0.3f, 0.3f);
    // A precondition for the rest: with a free pointer the turn would be zero, which is what the
    // end of the test checks.
    ASSERT_TRUE(Device::cursorLocked()) << "desktop mode locks the pointer";
    Script(R"({ "t": 0, "axis": "Mouse X", "value": 1 }, { "t": 0, "axis": "Mouse Y", "value": 0.5 })");
    // Read before YawPerFrame, because that call runs the frames in which the vertical axis moves
    // the pitch as well.
    float pitchBefore = Pitch();
    EXPECT_NEAR(YawPerFrame(), 3, 1e-3) << "no finger is needed in desktop mode";
    EXPECT_LT(Pitch(), pitchBefore) << "pointer up looks up";
    Device::SetCursorLocked(false);
    EXPECT_FLOAT_EQ(YawPerFrame(), 0) << "a free pointer (a menu) does not turn the view";
}

TEST_F(CameraBehaviourTest, PitchIsReadAsSignedAndClampedToTheLimits) {
    Rig();
    struct Case {
        float set, minY, maxY, want;
    } cases[] = {
        {350, -60, 60, -10},  // 350 is -10, inside the limits
        {350, -5, 60, -5},
        {80, -60, 60, 60},
        {290, -60, 60, -60},  // -70 is past the upward limit
        {30, -60, 60, 30},
    };
    for (const Case& c : cases) {
        camera->minimumLookY = c.minY;
        camera->maximumLookY = c.maxY;
        // Yaw 15 and roll 5 are put in on purpose, so that the checks below can see them cleared.
        pivot->SetLocalEulerAngles({c.set, 15, 5});
        Frames(1);
        EXPECT_NEAR(Pitch(), c.want, 1e-3) << c.set;
        glm::vec3 e = pivot->localEulerAngles();
        // Shifting by 180 before the fmod makes angles on both sides of zero compare as near zero:
        // 359.999 becomes -0.001 instead of failing as almost 360.
        EXPECT_NEAR(std::fmod(e.y + 180, 360) - 180, 0, 1e-3) << "yaw and roll are cleared";
        EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3);
    }
}

TEST_F(CameraBehaviourTest, CrouchLowersThePitchLimitAndStandingRestoresIt) {
    Rig();
    camera->maximumLookY = 50;
    RunUntil(1.1);
    // 45 lies inside the standing limit of 50 but beyond the crouching limit of 12, so the crouch
    // has to pull the view as well as the limit.
    pivot->SetLocalEulerAngles({45, 0, 0});
    p->Crouch();
    Run(0.7);
    EXPECT_FLOAT_EQ(camera->maximumLookY, 12);
    EXPECT_NEAR(Pitch(), 12, 1e-3);
    p->Crouch();
    Run(0.7);
    EXPECT_FLOAT_EQ(camera->maximumLookY, 50);
    // Crouching again as soon as the cool-down allows, while the limit is still on its way back up,
    // must not lower the limit that standing restores.
    p->Crouch();
    Run(0.7);
    p->Crouch();
    // 0.52 seconds is long enough for the player to crouch again but too short for the limit to be
    // back at 50. The two asserts below hold the test to that window.
    Run(0.52);
    ASSERT_LT(camera->maximumLookY, 50) << "still rising";
    p->Crouch();
    Run(0.7);
    ASSERT_TRUE(p->isCrouch);
    EXPECT_FLOAT_EQ(camera->maximumLookY, 12);
    // Had the second crouch stored the half-risen limit as the one to restore, standing up would
    // now stop short of 50.
    p->Crouch();
    Run(0.7);
    EXPECT_FLOAT_EQ(camera->maximumLookY, 50);
}

TEST_F(CameraBehaviourTest, AimViewWinsAndTheLensNarrowsToTheScopesView) {
    Rig();
    // The aim camera first takes 25.7 unchanged, while attackFOV holds 25. That is why the lens
    // settles on 25 once the player aims.
    camera->SetAimCamera({0, 0, 0.1f}, {0, 0, 10}, 25.7f);
    EXPECT_EQ(camera->attackFOV, 25);
    EXPECT_FLOAT_EQ(aim->fieldOfView, 25.7f);
    EXPECT_EQ(aim->followOffset, glm::vec3(0, 0, 0.1f));
    p->OnAimIn();
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), aim);
    EXPECT_FALSE(normal->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(brain->defaultBlend, 0.1f);
    Run(0.7);
    EXPECT_FLOAT_EQ(aim->fieldOfView, 25);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 25) << "the director hands the aim lens to the camera";
    // The overlay gets one more frame, because it copies the lens and can only match it after the
    // lens has settled.
    Frames(1);
    EXPECT_FLOAT_EQ(overlayLens->fieldOfView, 25) << "the weapon overlay follows the lens";

    // Reload leaves the aim view even though the player still counts as aiming here.
    p->OnReloadClick();
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), normal);
    EXPECT_FALSE(aim->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(camera->sensitivityMultiplier, 1);
    Run(0.7);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 40);
    EXPECT_FLOAT_EQ(aim->fieldOfView, 40) << "the next aim starts wide again";

    // Both calls act at once, with no frame in between. A zoom of 0.5 brings the aim lens to 25,
    // the same as attackFOV and not half of 40.
    camera->SetCameraZoom(0.5f);
    EXPECT_FLOAT_EQ(aim->fieldOfView, 25);
    camera->OnResetCamera();
    EXPECT_FLOAT_EQ(aim->fieldOfView, 40);
}

TEST_F(CameraBehaviourTest, SprintWidensTheNormalView) {
    Rig();
    // Full forward sprints, and the sprint start arrives again on every physics step.
    Script(R"({ "t": 0, "axis": "Vertical", "value": 1 }, { "t": 1, "axis": "Vertical", "value": 0 })");
    // Just before the axis is released at 1 second. If a repeated sprint start began the widening
    // anew, the lens could still be short of 60 here.
    RunUntil(0.95);
    ASSERT_TRUE(p->isSprint);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60);
    Run(0.7);
    ASSERT_FALSE(p->isSprint);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 40);
}

TEST_F(CameraBehaviourTest, ActionViewTakesOverAndHidesTheWeapon) {
    Rig();
    SceneObject* target = scene->CreateObject("Target");
    target->transform().SetPosition({10, 2, 10});
    // The two layers are tested together: the action view must clear both bits from the lens, and
    // leaving it must set both again.
    const std::uint32_t hidden = Layers::GetMask({"Weapon", "Invisible"});
    static_cast<ICameraSet*>(camera)->EnableDynamicCamera(true, 30, &target->transform());
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), dynamic);
    EXPECT_EQ(dynamic->Follow.get(), &target->transform());
    EXPECT_FLOAT_EQ(brain->defaultBlend, 0.5f);
    EXPECT_EQ(lens->cullingMask & hidden, 0u);
    EXPECT_FALSE(overlayLens->enabled());
    // Longer than the 0.5 second blend, so the lens has arrived at the 30 that was asked for.
    Run(0.6);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 30);

    // Switched off with a null target: the action camera must go back to following the pivot and
    // to a lens of 40, not keep the old target.
    static_cast<ICameraSet*>(camera)->EnableDynamicCamera(false, 0, nullptr);
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), normal);
    EXPECT_EQ(dynamic->Follow.get(), pivot);
    EXPECT_FLOAT_EQ(dynamic->fieldOfView, 40);
    EXPECT_EQ(lens->cullingMask & hidden, hidden);
    EXPECT_TRUE(overlayLens->enabled());
}

TEST_F(CameraBehaviourTest, ShakeRequestedDuringAShakeIsDropped) {
    Rig();
    const glm::vec3 rest = pivot->localPosition();
    auto shake = [this](bool heavy) { heavy ? camera->OnShakeCamera() : camera->OnLightShakeCamera(); };
    // The length is the time by which the first shake must be over. In the second row a heavy
    // shake is asked for during a light one; had it started, the pivot would still be moving after
    // 0.5 seconds.
    struct Case {
        bool firstHeavy, secondHeavy;
        double length;
    } cases[] = {{true, false, 1.2}, {false, true, 0.5}, {true, true, 1.2}};
    for (const Case& c : cases) {
        shake(c.firstHeavy);
        EXPECT_TRUE(camera->isCameraShaking);
        Frames(3);
        EXPECT_NE(pivot->localPosition(), rest) << "the pivot shakes";
        // Counting the running tweens shows that the second request starts nothing, even if the
        // flag alone looked right.
        int tweens = Tween::ActiveCount();
        shake(c.secondHeavy);
        EXPECT_EQ(Tween::ActiveCount(), tweens) << "no second shake starts";
        Run(c.length);
        EXPECT_FALSE(camera->isCameraShaking);
        EXPECT_FALSE(Tween::IsTweening(pivot)) << "the first shake alone decided the length";
        // Compared exactly, since any remainder would add up over repeated shakes and shift the
        // view.
        EXPECT_EQ(pivot->localPosition(), rest);
    }
    hub->OnExplosion.Invoke();
    EXPECT_TRUE(camera->isCameraShaking) << "an explosion shakes the view";
}

TEST_F(CameraBehaviourTest, AccessibilitySettingsWidenTheViewAndStillTheShakes) {
    UseFreshDataFolder();
    Prefs::Reset();
    // The settings are stored before Rig so that the camera behaviour finds them when it is set up
    // and activated.
    PrefsHandler::SetFieldOfView(55);
    PrefsHandler::SetCameraShake(false);
    Rig();
    Frames(2);
    EXPECT_FLOAT_EQ(normal->fieldOfView, 55);
    // The default pair is 40 and 60. With the normal view at 55 the sprint view has to move to 75,
    // or sprinting would widen by only 5.
    EXPECT_EQ(camera->sprintFOV - camera->normalFOV, 20) << "the sprint keeps its widening";
    const glm::vec3 rest = pivot->localPosition();
    camera->OnShakeCamera();
    hub->OnExplosion.Invoke();
    Frames(3);
    EXPECT_FALSE(camera->isCameraShaking);
    EXPECT_EQ(pivot->localPosition(), rest);
}

TEST_F(CameraBehaviourTest, MountedGunLensAndSensitivityComeBack) {
    Rig();
    camera->SetInitialSensitivity(0.25f, 0.2f);
    // A passing value for the gun. The reset below must bring back the 0.25 from
    // SetInitialSensitivity.
    camera->SetSensitivity(0.05f);
    camera->SetNormalFieldOfView(38);
    Run(0.5);
    EXPECT_LT(normal->fieldOfView, 40);
    camera->ResetNormalFieldOfView();
    camera->ResetSensitivity();
    // Two seconds give a zoom toward 38 that is still running time to finish and overwrite the
    // restored 40, if the reset had not stopped it.
    Run(2);
    EXPECT_FLOAT_EQ(normal->fieldOfView, 40) << "leaving the gun early is not undone by its zoom";
    EXPECT_FLOAT_EQ(camera->sensitivity, 0.25f);
    // The upper limit is passed first: 20 goes to maximumLookY and -10 to minimumLookY.
    camera->SetCameraYLimits(20, -10);
    camera->SetCameraXLimits(45, -45);
    EXPECT_FLOAT_EQ(camera->maximumLookY, 20);
    EXPECT_FLOAT_EQ(camera->minimumLookY, -10);
    EXPECT_FLOAT_EQ(camera->maximumLookX, 45);
}

TEST_F(CameraBehaviourTest, FollowingTheBodyKeepsTheEyeAndFireReleaseNeverMovesThePlayer) {
    Rig();
    p->MoveToNextPoint();  // raises the start notification
    Frames(2);
    EXPECT_EQ(normal->Follow.get(), &player->transform());
    // The normal camera now follows the body, yet the lens must stay at the pivot, or the view
    // would drop away from the eye.
    EXPECT_NEAR(glm::distance(lens->transform().position(), pivot->position()), 0, 1e-3);
    player->transform().SetPosition({4, 0.9f, 7});
    glm::vec3 at = player->transform().position();
    p->OnFireRelease();
    EXPECT_EQ(player->transform().position(), at);
}

TEST_F(CameraBehaviourTest, BloodOverlayIsSwitchedThroughTheHub) {
    Rig();
    hub->EnableBloodOverlay(true);  // none on the camera yet: nothing to switch
    // Added after the rig was built and after the first switch, so a lookup made once at set-up
    // would miss it.
    auto* blood = camera->gameObject().AddComponent<BloodOverlay>();
    hub->EnableBloodOverlay(false);
    EXPECT_FALSE(blood->enabled());
    hub->EnableBloodOverlay(true);
    EXPECT_TRUE(blood->enabled());
}

TEST_F(CameraBehaviourTest, ADestroyedCameraHearsNothing) {
    Rig();
    SceneObject* main = &camera->gameObject();
    Destroy(main);
    // Lets the destruction finish before the player raises its events. A handler still registered
    // would then run on a dead component.
    Frames(1);
    p->OnAimIn();
    p->OnAimOut();
    p->OnPlayerSprintStart();
    Frames(2);
    EXPECT_TRUE(normal->gameObject().activeSelf());
}

using CameraScreenshakeTest = EngineFixture;

TEST_F(CameraScreenshakeTest, JittersAroundTheStartByAFadingAmount) {
    Scene& scene = SceneManager::CreateScene("Test");
    SceneManager::SetActiveScene(&scene);
    SceneObject* o = scene.CreateObject("Shaken");
    o->transform().SetPosition({1, 2, 3});
    o->AddComponent<Screenshake>();
    // ShakeAmount is static and outlives the test, so it is zeroed here and again at the end. The
    // first step, with no shake, lets the component take {1, 2, 3} as its start.
    Screenshake::ShakeAmount = 0;
    Engine::Step(Engine::kHeadlessFrame);
    Screenshake::ShakeAmount = 1;
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_FLOAT_EQ(Screenshake::ShakeAmount, 0.98f);
    // The direction of the jitter is free but its length is not: it equals the amount after the
    // fade, 0.98, and not the 1 that was set.
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(1, 2, 3)), 0.98f, 1e-4);
    Frames(600);
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(1, 2, 3)), 0, 1e-4);
    Screenshake::ShakeAmount = 0;
}

}  // namespace
