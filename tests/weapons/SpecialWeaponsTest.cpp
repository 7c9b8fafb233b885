// The rocket, the scope and the mounted gun as authored in their templates.
#include <gtest/gtest.h>

#include "ExplosivesFixture.h"
#include "mission/MachineGunTrigger.h"
#include "player/PlayerAttack.h"
#include "player/PlayerFixture.h"
#include "platform/core/Time.h"
#include "weapons/CharacterInventory.h"
#include "weapons/MachineGunBehavior.h"
#include "weapons/Missile.h"
#include "weapons/RPGBehavior.h"
#include "weapons/ScopeBehavior.h"
#include "weapons/ScopeOverlay.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponFixture.h"

namespace {

class MissileTest : public ExplosivesFixture {
protected:
    Missile* Launch(glm::vec3 from, glm::vec3 aim, int damage) {
        SceneObject* m = Spawn("templates/weapons/Missile", from);
        Missile* missile = m->GetComponent<Missile>();
        missile->SetProjectile(damage, {0, 0, -1}, aim);
        return missile;
    }
};

TEST_F(MissileTest, AMissileTurnsOntoItsAimPointAndBlowsUpOnTheFirstThingItTouches) {
    // Launched along +z at a soldier off to the side: it has to turn to get there.
    CharacterDamage* target = Soldier({8, 0, 8}, 1000);
    CharacterDamage* bystander = Soldier({8, 0, 17}, 1000);
    CharacterDamage* clear = Soldier({-9, 0, 0}, 1000);
    Missile* missile = Launch({0, 0.5f, 0}, {8, 0.5f, 8}, 120);
    Ref<Missile> ref(missile);
    Frames(6);
    ASSERT_TRUE(ref);
    const glm::vec3 p = ref->transform().position();
    EXPECT_NEAR(p.x, p.z, 1e-3f) << "flies straight along the line to its aim point";
    EXPECT_GT(p.x, 0.5f);
    Run(1);
    EXPECT_FALSE(ref) << "gone when it went off";
    EXPECT_EQ(target->health, 1000 - 120);
    EXPECT_EQ(bystander->health, 1000 - 120) << "a ten-metre blast";
    EXPECT_EQ(clear->health, 1000);
    EXPECT_EQ(Events("Explosion"), 1);
}

TEST_F(MissileTest, AMissileThatMeetsNothingGoesOffInTheAirAfterTwoSeconds) {
    Missile* missile = Launch({0, 20, 0}, {0, 20, 500}, 50);
    Ref<Missile> ref(missile);
    Run(Missile::kLifetime - 0.05);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->transform().position().z, missile->Speed * (Missile::kLifetime - 0.05f), 1.0f);
    Run(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Events("Explosion"), 1);
}

// The launcher fires its rocket through the weapon's special projectile and hides the one it shows.
TEST_F(MissileTest, TheRocketLauncherFiresAMissileAndShowsItsRocketOnlyWhileLoaded) {
    SceneObject* launcher = Spawn("templates/weapons/RocketLauncher", {0, 1, 0});
    Frames(1);
    auto* weapon = launcher->GetComponent<WeaponBehavior>();
    weapon->Set("Enemy", &launcher->transform());
    SceneObject* rocket = launcher->GetComponent<RPGBehavior>()->missile.get();
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(rocket->activeSelf());
    CharacterDamage* target = Soldier({0, 0, 15}, 1000);
    weapon->attackTargetPosition = {0, 0.3f, 15};
    weapon->Fire(&target->transform());
    RunRealtime(0.1);
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_EQ(Alive<Missile>(), 1);
    Run(1);
    EXPECT_EQ(target->health, 1000 - weapon->damage);
    EXPECT_FALSE(rocket->activeSelf()) << "reloading";
    RunRealtime(weapon->reloadTime);
    EXPECT_TRUE(rocket->activeSelf()) << "the next rocket is in";
}

// ---- scope ----------------------------------------------------------------------------------------------

class ScopeTest : public ExplosivesFixture {};

TEST_F(ScopeTest, AimingInShowsTheHudsScopePictureAfterAMomentOfRealTimeAndAimingOutHidesIt) {
    SceneObject* hud = Spawn("templates/ui/ScopeOverlay", {0, 0, 0});
    Frames(1);
    ASSERT_EQ(ScopeOverlay::Current(), hud);
    EXPECT_FALSE(hud->activeSelf()) << "hidden until a scope shows it";
    SceneObject* lens = scene->CreateObject("Scope4x");
    SceneObject* model = scene->CreateObject("Mesh", &lens->transform());
    auto* scope = lens->AddComponent<ScopeBehavior>();
    scope->scopeModel = model;
    auto* weapon = scene->CreateObject("Sniper")->AddComponent<WeaponBehavior>();
    weapon->scopes = {nullptr, lens};
    weapon->SetScope(1);
    Frames(1);
    Time::SetTimeScale(0.05f);  // slow motion does not hold the picture back
    weapon->IsWeaponAimed(true);
    RunRealtime(ScopeBehavior::kShowDelay - 0.05);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(model->activeSelf());
    RunRealtime(0.07);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(model->activeSelf());
    weapon->IsWeaponAimed(false);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(model->activeSelf());
    // Aiming out inside the delay leaves the picture up when the delay runs out.
    weapon->IsWeaponAimed(true);
    weapon->IsWeaponAimed(false);
    RunRealtime(0.2);
    EXPECT_TRUE(hud->activeSelf());
}

// ---- mounted gun -----------------------------------------------------------------------------------------

class MountedGunTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        SpawnPlayer();
        Frames(1);
        SceneObject* cameraObject = scene->CreateObject("MainCamera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        hub = scene->CreateObject("Events")->AddComponent<SharedEventManager>();
        hub->OnStartMountedWeapon.AddListener([this] { ++started; });
        hub->OnStopMountedWeapon.AddListener([this] { ++stopped; });
        attack = player->GetComponent<PlayerAttack>();
        inventory = player->GetComponent<CharacterInventory>();
        attack->SetPlayerWeaponType(0, 0);
        attack->SelectWeapon(0, 0, 0, 0, 0, false);
        std::string error;
        auto t = Assets::Load<Template>("templates/weapons/MountedGun", error);
        ASSERT_TRUE(t) << error;
        gunObject = SceneLoader::Instantiate(*t, {0, 0, 6}, glm::quat(1, 0, 0, 0));
        gun = gunObject->GetComponent<MachineGunBehavior>();
        Frames(1);
    }
    SharedEventManager* hub = nullptr;
    PlayerAttack* attack = nullptr;
    CharacterInventory* inventory = nullptr;
    SceneObject* gunObject = nullptr;
    MachineGunBehavior* gun = nullptr;
    int started = 0, stopped = 0;
};

TEST_F(MountedGunTest, WalkingUpToTheGunTakesItOverItFiresAndStopHandsTheRifleBack) {
    WeaponBehavior* rifle = inventory->GetSelectedWeapon();
    ASSERT_TRUE(rifle);
    // Into the volume beside the gun.
    for (int i = 0; i < 120 && started == 0; ++i) {
        player->transform().SetPosition({0, 0.9f, 0.05f * static_cast<float>(i)});
        Frames(1);
    }
    ASSERT_EQ(started, 1) << "the trigger offered the gun";
    EXPECT_EQ(gun->machineGunOperator.get(), &player->transform());
    Run(MachineGunBehavior::kMountTime + 0.05);
    Transform* seat = gun->operatePoint.get();
    EXPECT_LT(glm::distance(player->transform().position(), seat->position()), 0.05f);
    EXPECT_EQ(player->transform().parent(), seat);
    EXPECT_FALSE(gun->model->gameObject().activeSelf()) << "the standing gun gives way to the working one";
    SceneObject* working = gun->weaponInstance.get();
    ASSERT_TRUE(working);
    WeaponBehavior* mg = working->GetComponent<WeaponBehavior>();
    EXPECT_EQ(inventory->GetSelectedWeapon(), mg);
    EXPECT_FALSE(rifle->gameObject().activeSelf());

    DamageDummy* target = scene->CreateObject("Target")->AddComponent<DamageDummy>();
    target->transform().SetPosition({0, 1.6f, 30});
    target->gameObject().AddComponent<BoxCollider>()->size = {4, 4, 1};
    PlayerBehaviour* body = player->GetComponent<PlayerBehaviour>();
    int shots = 0;
    mg->OnFireBoundEvent.AddListener([&shots] { ++shots; });
    for (int i = 0; i < 60; ++i) {
        body->OnFireHold();
        Frames(1);
    }
    EXPECT_GT(shots, 5) << "the gun fires while the trigger is held";

    gun->Stop();
    EXPECT_EQ(stopped, 1);
    Run(MachineGunBehavior::kLeaveTime + 0.05);
    EXPECT_EQ(inventory->GetSelectedWeapon(), rifle);
    EXPECT_TRUE(rifle->gameObject().activeSelf());
    EXPECT_TRUE(gun->model->gameObject().activeSelf());
    EXPECT_LT(glm::distance(player->transform().position(), gun->cancelPoint->position()), 0.05f);
    Frames(1);
    EXPECT_FALSE(gun->weaponInstance) << "the working gun is gone";
    EXPECT_TRUE(body->allowPlayerMovement);
}

}  // namespace
