/*
 * Checks the inverse kinematics that turn a character's spine toward a target and put its hands on
 * a weapon, first on small rigs built from bare objects and then on the real soldier template. The
 * tests set targets or grips, run frames so that the components adjust the bones after the
 * animated pose, and measure what is left in degrees or distance. The hand tests need an animator
 * whose controller has the IK pass on. The last test draws the soldier in an offscreen window and
 * samples pixels, and is skipped where no window can be opened.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/render/Render.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "player/IKMath.h"
#include "player/TwoHandIK.h"
#include "player/WeaponIK.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

// The layer has its IK pass switched on, which the hand tests rely on. The single state names no
// clip, so the arms rest as they were built.
constexpr const char* kIKController = R"({
  "layers": [ { "name": "Base", "ikPass": true, "states": [ { "name": "Idle", "loop": true } ] } ] })";

// Neither vector may have zero length, since both are normalized. The clamp is needed because
// rounding can lift the dot product of parallel vectors just above 1, where acos gives NaN.
float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
    float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
}

class CharacterIKTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
    }
    SceneObject* Child(SceneObject* parent, const char* name, glm::vec3 pos,
                       glm::quat rot = glm::quat(1, 0, 0, 0)) {
        SceneObject* o = scene->CreateObject(name);
        // A null parent leaves the object at the root of the scene. The pose is set after
        // parenting, so it counts as local to the parent.
        if (parent) o->transform().SetParent(&parent->transform(), false);
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalRotation(rot);
        return o;
    }
    Animator* AddIKAnimator(SceneObject* o) {
        std::string error;
        auto* a = o->AddComponent<Animator>();
        a->SetController(AnimatorController::FromJson(JsonValue::parse(kIKController), "ik.json", error));
        // An expectation and not an assertion, because gtest's fatal assertions can only be used
        // in functions that return void.
        EXPECT_TRUE(a->runtimeController()) << error;
        return a;
    }
    // A body whose aim point hangs below and in front of the spine, as a held rifle's muzzle does.
    void BuildAimRig() {
        body = Child(nullptr, "Body", {0, 0, 0});
        spine = Child(body, "Spine", {0, 1, 0});
        aim = Child(spine, "Aim", {0.2f, 0.3f, 0.6f});
        ik = body->AddComponent<CharacterIK>();
        ik->spine = &spine->transform();
        ik->aimTransform = &aim->transform();
        // Placed at the root and not under the body, so turning the spine does not move the
        // target.
        target = Child(nullptr, "Target", {4, 3, 8});
    }
    // Aim error in degrees: between the aim point's forward and the line to the target.
    float AimError(const glm::vec3& at) const {
        // The offset is added because the component aims at the target's position plus lookOffset,
        // not at the bare position.
        return DegreesBetween(aim->transform().forward(), at + ik->lookOffset - aim->transform().position());
    }
    float SpineBend() const {
        // Measured from no rotation, which is how the rig builds the spine. A test that gives the
        // spine another rest pose has to compare with that pose instead.
        return AngleBetween(spine->transform().localRotation(), glm::quat(1, 0, 0, 0));
    }

    Scene* scene = nullptr;
    SceneObject *body = nullptr, *spine = nullptr, *aim = nullptr, *target = nullptr;
    CharacterIK* ik = nullptr;
};

TEST_F(CharacterIKTest, AimingBendsTheSpineUntilTheAimPointLooksAtTheTarget) {
    BuildAimRig();
    ik->lookOffset = {0, 0.5f, 0};
    // Makes sure there is something to correct. From the aim point at {0.2, 1.3, 0.6} to the
    // raised target at {4, 3.5, 8} the line is about 31 degrees off straight ahead.
    ASSERT_GT(AimError(target->transform().position()), 10);
    ik->OnTargetAim(&target->transform());
    Frames(1);
    EXPECT_LT(AimError(target->transform().position()), 0.5f);
    EXPECT_GT(SpineBend(), 10);
    EXPECT_EQ(aim->transform().parent(), &spine->transform());  // the spine turned, not the aim point
}

TEST_F(CharacterIKTest, TheAimWeightScalesTheBend) {
    BuildAimRig();
    ik->OnTargetAim(&target->transform());
    Frames(1);
    float full = SpineBend();
    for (float w : {0.f, 0.25f, 0.5f}) {
        ik->aimWeight = w;
        Frames(1);
        // The bend grows in proportion: weight 0.5 must give half the full angle. The small fixed
        // part of the tolerance keeps the check usable at weight 0, where the expected bend is
        // zero.
        EXPECT_NEAR(SpineBend(), w * full, 0.05f + 0.01f * full) << "weight " << w;
    }
}

TEST_F(CharacterIKTest, EndingTheAimReleasesTheSpineAndANewTargetResumesIt) {
    BuildAimRig();
    // About 17 degrees around the vertical axis. With a rest pose other than zero, the test can
    // tell returning to the animated pose from resetting the spine to no rotation.
    glm::quat rest = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    spine->transform().SetLocalRotation(rest);  // the pose the animation left
    ik->OnTargetAim(&target->transform());
    Frames(2);
    ik->OnEndTargetAim();
    Frames(1);
    // Ending the aim clears only the flag; the target stays stored, so the flag alone decides
    // whether the spine bends.
    EXPECT_FALSE(ik->weaponAim);
    EXPECT_EQ(ik->target.get(), &target->transform());
    EXPECT_LT(AngleBetween(spine->transform().localRotation(), rest), 0.01f);

    SceneObject* second = Child(nullptr, "Second", {-6, 0, 5});
    ik->OnTargetAim(&second->transform());
    Frames(1);
    EXPECT_LT(AimError(second->transform().position()), 0.5f);

    // The target disappears without OnEndTargetAim being called, and the spine must still go back
    // to its rest pose.
    Destroy(second);
    Frames(2);
    EXPECT_LT(AngleBetween(spine->transform().localRotation(), rest), 0.01f);
}

// Each frame starts from the animated pose: holding the aim does not wind the spine further.
TEST_F(CharacterIKTest, AHeldAimStaysPutAndFollowsAMovingTarget) {
    BuildAimRig();
    ik->OnTargetAim(&target->transform());
    Frames(1);
    glm::quat once = spine->transform().localRotation();
    Frames(10);
    EXPECT_LT(AngleBetween(spine->transform().localRotation(), once), 0.01f);
    // Moved to the other side of the body. One frame has to be enough, since the bend is worked
    // out anew and not eased toward the target.
    target->transform().SetPosition({-3, 1, 6});
    Frames(1);
    EXPECT_LT(AimError(target->transform().position()), 0.5f);
}

TEST_F(CharacterIKTest, NothingIsBentWithoutASpineOrWithoutTheAimFlag) {
    BuildAimRig();
    ik->spine = nullptr;
    ik->OnTargetAim(&target->transform());
    glm::quat aimBefore = aim->transform().rotation();
    Frames(2);
    EXPECT_LT(AngleBetween(aim->transform().rotation(), aimBefore), 1e-3f);
    EXPECT_LT(SpineBend(), 1e-3f);

    ik->spine = &spine->transform();
    // The target is still set here, so this shows that the cleared flag is enough to stop the
    // bend.
    ik->weaponAim = false;
    Frames(2);
    EXPECT_LT(SpineBend(), 1e-3f);
}

TEST_F(CharacterIKTest, AimAtTargetWithoutAnAimPointTurnsTheBoneItself) {
    BuildAimRig();
    ik->aimTransform = nullptr;
    // The point lies straight behind the spine at {0, 1, 0}, a half turn. Here the two directions
    // are opposite and their cross product gives no axis, so the turn needs one from elsewhere.
    ik->AimAtTarget(&spine->transform(), {0, 1, -5});
    EXPECT_LT(DegreesBetween(spine->transform().forward(), {0, 0, -1}), 0.5f);
    ik->AimAtTarget(nullptr, {0, 0, 0});  // no bone: nothing happens
}

TEST_F(CharacterIKTest, ArmsHideWhileAliveAndShowWholeOnTheDeadBody) {
    BuildAimRig();
    SceneObject* left = Child(spine, "LeftArm", {-0.2f, 0.4f, 0});
    SceneObject* right = Child(spine, "RightArm", {0.2f, 0.4f, 0});
    // Switched off beforehand to show that death brings back an arm that was inactive as well as
    // one that was scaled away.
    right->SetActive(false);
    // The null entry must be skipped both when the arms are hidden and when they are shown.
    ik->arms = {&left->transform(), &right->transform(), nullptr};
    ik->OnReviveIK();
    EXPECT_EQ(left->transform().localScale(), glm::vec3(0));
    EXPECT_EQ(right->transform().localScale(), glm::vec3(0));
    ik->OnDeath();
    EXPECT_EQ(left->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(right->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(right->activeSelf());
}

TEST_F(CharacterIKTest, SettingTakesTheMeshAnimatorAndKeepsTheAimPointWithoutANewOne) {
    BuildAimRig();
    SceneObject* mesh = Child(body, "Mesh", {0, 0, 0});
    Animator* meshAnimator = AddIKAnimator(mesh);
    SceneObject* muzzle = Child(spine, "Muzzle", {0, 0, 1});
    ik->Setting(&mesh->transform(), &muzzle->transform());
    EXPECT_EQ(ik->animator.get(), meshAnimator);
    EXPECT_EQ(ik->aimTransform.get(), &muzzle->transform());
    // A null aim point means no change: the muzzle from the call before stays in use.
    ik->Setting(&mesh->transform(), nullptr);
    EXPECT_EQ(ik->aimTransform.get(), &muzzle->transform());
}

// ---- hands -------------------------------------------------------------------------------------------

class HandIKTest : public CharacterIKTest {
protected:
    // Shoulders at chest height, arms hanging down (upper arm 0.3, forearm 0.28).
    void BuildArms() {
        model = Child(nullptr, "Model", {0, 0, 0});
        animator = AddIKAnimator(model);
        SceneObject* chest = Child(model, "Chest", {0, 1.4f, 0});
        for (int side = 0; side < 2; ++side) {
            std::string s = side == 0 ? "Left" : "Right";
            // The bones carry the same names as those of the soldier template, LeftUpperArm down
            // to LeftHand and likewise on the right.
            SceneObject* upper = Child(chest, (s + "UpperArm").c_str(), {side == 0 ? -0.2f : 0.2f, 0, 0});
            SceneObject* lower = Child(upper, (s + "LowerArm").c_str(), {0, -0.3f, 0});
            (side == 0 ? leftHandBone : rightHandBone) = Child(lower, (s + "Hand").c_str(), {0, -0.28f, 0});
        }
        // The grips stand alone at the root, so a test can move them like a weapon. Both are
        // within the arm's 0.58 reach: the left is about 0.49 from its shoulder, the right about
        // 0.32.
        gripL = Child(nullptr, "GripL", {0.05f, 1.25f, 0.4f}, QuatFromEuler({-90, 0, 0}));
        gripR = Child(nullptr, "GripR", {0.25f, 1.2f, 0.25f}, QuatFromEuler({-80, 10, 0}));
    }
    float Off(SceneObject* hand, SceneObject* grip) const {
        return glm::length(hand->transform().position() - grip->transform().position());
    }
    SceneObject *model = nullptr, *leftHandBone = nullptr, *rightHandBone = nullptr;
    SceneObject *gripL = nullptr, *gripR = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HandIKTest, WeaponIKPutsTheLeftHandOnTheGripAndLetsGoWhenSwitchedOff) {
    BuildArms();
    auto* w = model->AddComponent<WeaponIK>();
    EXPECT_EQ(w->animator.get(), animator);
    // The hand's place before any IK, kept so that the end of the test can show the arm going back
    // to the animated pose.
    glm::vec3 rest = leftHandBone->transform().position();
    w->SetLeftHand(&gripL->transform());
    Frames(2);
    EXPECT_GT(Off(leftHandBone, gripL), 0.1f) << "no grip before the IK is switched on";

    w->ActivateWeaponIK();
    Frames(1);
    EXPECT_LT(Off(leftHandBone, gripL), 1e-3f);
    EXPECT_LT(AngleBetween(leftHandBone->transform().rotation(), gripL->transform().rotation()), 0.1f);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1);
    // The goal must be the grip's own world position. The hand is checked separately above, since
    // a right goal does not prove that the arm reached it.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), gripL->transform().position());

    // The new place is about 0.47 from the shoulder, still in reach, so the hand must land on it
    // and not just point at it.
    gripL->transform().SetPosition({-0.1f, 1.1f, 0.35f});  // the weapon moved
    Frames(1);
    EXPECT_LT(Off(leftHandBone, gripL), 1e-3f);

    w->DeactivateWeaponIK();
    Frames(1);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_LT(glm::length(leftHandBone->transform().position() - rest), 1e-4f);
}

TEST_F(HandIKTest, AGripOutOfReachStretchesTheArmTowardIt) {
    BuildArms();
    auto* w = model->AddComponent<WeaponIK>();
    // Level with the shoulder and 2 units ahead, far beyond the arm. The hand should end up 0.3 +
    // 0.28 = 0.58 from the shoulder, on the straight line to the grip.
    gripL->transform().SetPosition({-0.2f, 1.4f, 2});
    w->SetLeftHand(&gripL->transform());
    w->ActivateWeaponIK();
    Frames(1);
    glm::vec3 shoulder = model->transform().Find("Chest/LeftUpperArm")->position();
    glm::vec3 hand = leftHandBone->transform().position();
    EXPECT_NEAR(glm::length(hand - shoulder), 0.58f, 2e-3f);
    EXPECT_LT(DegreesBetween(hand - shoulder, gripL->transform().position() - shoulder), 0.5f);
}

TEST_F(HandIKTest, WeaponIKWithoutAGripOrAnimatorDoesNothing) {
    BuildArms();
    auto* w = model->AddComponent<WeaponIK>();
    // Switched on with no hand target: the weight must stay 0, or the hand would be pulled toward
    // a goal that was not set.
    w->ActivateWeaponIK();
    glm::vec3 rest = leftHandBone->transform().position();
    Frames(2);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_EQ(leftHandBone->transform().position(), rest);

    SceneObject* loose = Child(nullptr, "Loose", {0, 0, 0});
    auto* unbound = loose->AddComponent<WeaponIK>();
    unbound->SetLeftHand(&gripL->transform());
    unbound->ActivateWeaponIK();
    // Called directly, because this object has no animator to call it. It must return without
    // using one.
    unbound->OnAnimatorIK(0);
}

TEST_F(HandIKTest, TwoHandIKPlacesBothHandsAndSkipsAMissingOne) {
    BuildArms();
    auto* two = model->AddComponent<TwoHandIK>();
    two->SetLeftHand(&gripL->transform());
    two->SetRightHand(&gripR->transform());
    two->ActivateWeaponIK();
    Frames(1);
    EXPECT_LT(Off(leftHandBone, gripL), 1e-3f);
    EXPECT_LT(Off(rightHandBone, gripR), 1e-3f);
    EXPECT_LT(AngleBetween(rightHandBone->transform().rotation(), gripR->transform().rotation()), 0.1f);

    // The left hand is on its grip at this point, not in its rest pose. Moving more than 0.1 away
    // from here shows that the arm was released.
    glm::vec3 leftRest = leftHandBone->transform().position();
    two->SetLeftHand(nullptr);
    Frames(1);
    EXPECT_GT(glm::length(leftHandBone->transform().position() - leftRest), 0.1f) << "left arm let go";
    EXPECT_LT(Off(rightHandBone, gripR), 1e-3f);

    two->DeactivateWeaponIK();
    Frames(1);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
}

TEST_F(HandIKTest, CharacterIKSwitchesTheGripOfItsWeaponIK) {
    BuildArms();
    // Added before CharacterIK, which is expected to find it on the same object without being
    // told.
    auto* w = model->AddComponent<WeaponIK>();
    auto* ik = model->AddComponent<CharacterIK>();
    EXPECT_EQ(ik->weaponIKComponent.get(), w);
    ik->ActivateWeaponIK();
    EXPECT_TRUE(w->activeIK);
    ik->DeactivateWeaponIK();
    EXPECT_FALSE(w->activeIK);
    // With the link cut, the call must do nothing: the weapon IK keeps the off state from the call
    // before.
    ik->weaponIKComponent = nullptr;
    ik->ActivateWeaponIK();
    EXPECT_FALSE(w->activeIK);
}

// ---- the soldier ---------------------------------------------------------------------------------------

class SoldierTest : public CharacterIKTest {
protected:
    SceneObject* Spawn() {
        std::string error;
        auto tmpl = Assets::Load<Template>("templates/Soldier", error);
        EXPECT_TRUE(tmpl) << error;
        // The failure is already recorded above, so the callers get null and assert on it before
        // using the soldier.
        if (!tmpl) return nullptr;
        return SceneLoader::Instantiate(*tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    }
};

TEST_F(SoldierTest, InstantiatesWithEveryBoneAndReference) {
    SceneObject* s = Spawn();
    ASSERT_NE(s, nullptr);
    auto* animator = s->GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* bone : {"Hips", "Spine", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand",
                             "RightUpperArm", "RightLowerArm", "RightHand", "WeaponSocket", "LeftUpperLeg",
                             "RightUpperLeg", "LeftFoot", "RightFoot", "Muzzle", "AimPoint", "LeftHandPoint"})
        EXPECT_NE(animator->GetBoneTransform(bone), nullptr) << bone;
    auto* anim = s->GetComponent<CharacterAnimation>();
    auto* ik = s->GetComponent<CharacterIK>();
    // The hand IK sits beside the animator on the mesh object, while the animation and aim
    // components are looked up on the root.
    auto* weaponIK = animator->GetComponent<WeaponIK>();
    ASSERT_TRUE(anim && ik && weaponIK);
    EXPECT_NE(animator->GetComponent<TwoHandIK>(), nullptr);
    EXPECT_EQ(anim->GetAnimator(), animator);
    EXPECT_EQ(ik->animator.get(), animator);
    EXPECT_EQ(ik->spine.get(), animator->GetBoneTransform("Spine"));
    EXPECT_EQ(ik->aimTransform.get(), animator->GetBoneTransform("AimPoint"));
    EXPECT_EQ(ik->weaponIKComponent.get(), weaponIK);
    EXPECT_EQ(weaponIK->leftHand.get(), animator->GetBoneTransform("LeftHandPoint"));
    // The left hand's grip hangs under the weapon socket, and the socket under the right hand. The
    // right hand therefore carries the weapon, and the left hand has to follow it by IK.
    EXPECT_TRUE(
        animator->GetBoneTransform("LeftHandPoint")->IsChildOf(animator->GetBoneTransform("WeaponSocket")));
    EXPECT_TRUE(
        animator->GetBoneTransform("WeaponSocket")->IsChildOf(animator->GetBoneTransform("RightHand")));
}

// The rifle in the right hand, the left hand on its grip, and aiming keeps both as the spine bends.
TEST_F(SoldierTest, HoldsTheRifleWithBothHandsWhileAiming) {
    SceneObject* s = Spawn();
    ASSERT_NE(s, nullptr);
    auto* animator = s->GetComponentInChildren<Animator>();
    Transform* hand = animator->GetBoneTransform("LeftHand");
    Transform* grip = animator->GetBoneTransform("LeftHandPoint");
    Transform* muzzle = animator->GetBoneTransform("AimPoint");
    // Idle holds the rifle low; the aiming pose brings it up.
    s->GetComponent<CharacterAnimation>()->SetAnimatorState(0.4f);
    // Gives the transition from Idle to the aiming pose time to finish before the hand and the
    // rifle are measured.
    Frames(30);
    EXPECT_LT(glm::length(hand->position() - grip->position()), 5e-3f);
    EXPECT_LT(DegreesBetween(muzzle->forward(), {0, 0, 1}), 10) << "the rifle points ahead when aiming";

    auto* ik = s->GetComponent<CharacterIK>();
    SceneObject* enemy = Child(nullptr, "Enemy", {6, 0.5f, 12});
    ik->OnTargetAim(&enemy->transform());
    Frames(2);
    EXPECT_LT(DegreesBetween(muzzle->forward(), enemy->transform().position() - muzzle->position()), 1);
    // Bending the spine moves the weapon and with it the grip. Staying within 0.005 means the hand
    // was placed against the grip's position after the bend, not the one before it.
    EXPECT_LT(glm::length(hand->position() - grip->position()), 5e-3f);
}

// Drawn in a window: the soldier stands out from the sky with its dark helmet and boots.
TEST_F(SoldierTest, RendersAsASoldierFacingTheCamera) {
    // Set before the window is opened, because SDL reads the variable when its video part starts.
    // This lets the test draw without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (!Window::Open(320, 240, "Ninefold test", error)) GTEST_SKIP() << "no GL context: " << error;
    SceneObject* c = Child(nullptr, "Camera", {0, 1.1f, -3});
    c->tag = "MainCamera";
    auto* cam = c->AddComponent<Camera>();
    cam->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
    Child(nullptr, "Sun", {0, 0, 0}, QuatFromEuler({30, 20, 0}))->AddComponent<Light>();
    SceneObject* s = Spawn();
    ASSERT_NE(s, nullptr);
    // The camera stands at z = -3, behind a soldier who faces +z, so he is turned around to show
    // his front.
    s->transform().SetRotation(QuatFromEuler({0, 180, 0}));
    // Poses the soldier before the picture is taken, since the bone positions sampled below must
    // match what was drawn.
    Frames(1);
    TempFolder dir;
    std::string path = dir / "soldier.png";
    Renderer::Current().RenderFrame();
    ASSERT_TRUE(Renderer::Current().Screenshot(path, error)) << error;
    int w = 0, h = 0, n = 0;
    // Asks for three channels whatever the file holds, so the pixel step below is 3 and not the
    // channel count returned in n.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    auto at = [&](const glm::vec3& world) {
        // The screen point serves directly as column and row, so its y has to count down from the
        // top as the image rows do. Clamping keeps a point outside the picture from reading
        // outside the buffer.
        glm::vec3 p = cam->WorldToScreenPoint(world);
        int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(static_cast<int>(p.y), 0, h - 1);
        // Rows lie one after the other: with a width of 320, the pixel in column 10 of row 2
        // starts at byte (2 x 320 + 10) x 3 = 1950.
        const unsigned char* q = px + (y * w + x) * 3;
        return glm::ivec3(q[0], q[1], q[2]);
    };
    auto* animator = s->GetComponentInChildren<Animator>();
    glm::vec3 head = animator->GetBoneTransform("Head")->position();
    // Far enough to the side of the head to miss the body. The other samples are shifted slightly
    // from their bones to land on the helmet, boot and chest surfaces.
    glm::ivec3 sky = at(head + glm::vec3(0.9f, 0, 0));
    glm::ivec3 helmet = at(head + glm::vec3(0, 0.12f, 0));
    glm::ivec3 boot = at(animator->GetBoneTransform("LeftFoot")->position() + glm::vec3(0, 0.03f, 0));
    glm::ivec3 chest = at(animator->GetBoneTransform("Spine")->position() + glm::vec3(0, 0.3f, 0));
    // The samples are copies, so the pixels can be freed and the window and device put back before
    // the checks, whatever their outcome.
    stbi_image_free(px);
    Window::Close();
    Device::Reset();
    // The background has blue 0.9 and red 0.2, about 178 levels apart out of 255, so a margin of
    // 60 leaves room for changes in shading.
    EXPECT_GT(sky.b, sky.r + 60) << "sky beside the head";
    EXPECT_GT(helmet.g, helmet.b) << "olive helmet";
    EXPECT_LT(helmet.r + helmet.g + helmet.b, 400);
    EXPECT_LT(boot.r + boot.g + boot.b, 150) << "dark boot";
    EXPECT_GE(chest.g, chest.b) << "uniform, not sky";
}

}  // namespace
