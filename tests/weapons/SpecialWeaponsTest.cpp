// The rocket, the scope and the mounted gun as authored in their templates.
#include <gtest/gtest.h>

#include "ExplosivesFixture.h"
#include "mission/MachineGunTrigger.h"
#include "kits/VirtualCameraBrain.h"
#include "damage/CharacterDamage.h"
#include "player/CameraBehaviour.h"
#include "player/PlayerAttack.h"
#include "player/PlayerFixture.h"
#include "platform/core/Time.h"
#include "weapons/BoostBehavior.h"
#include "weapons/CharacterInventory.h"
#include "weapons/FireBehavior.h"
#include "weapons/MachineGunBehavior.h"
#include "weapons/Missile.h"
#include "weapons/RPGBehavior.h"
#include "weapons/ScopeBehavior.h"
#include "weapons/ScopeOverlay.h"
#include "weapons/SniperBehavior.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponFixture.h"

namespace {

// Launches bare missiles among soldiers placed by hand. Damage shows in each soldier's health, and
// a blast is counted through the fixture's "Explosion" events.
class MissileTest : public ExplosivesFixture {
protected:
    // SetProjectile follows the spawn directly, so the missile has its damage and aim point before
    // a frame runs. The missile destroys itself when it goes off, so a test that runs past the
    // blast keeps a Ref and checks that instead of the returned pointer.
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
    // The bystander stands 9 m beyond the aim point, inside the ten-metre blast, and loses the
    // same 120 as the soldier who was hit, so damage does not fall off with distance. The third
    // soldier is 17 m across and 8 m back, nearly 19 m away, and keeps full health.
    CharacterDamage* bystander = Soldier({8, 0, 17}, 1000);
    CharacterDamage* clear = Soldier({-9, 0, 0}, 1000);
    Missile* missile = Launch({0, 0.5f, 0}, {8, 0.5f, 8}, 120);
    Ref<Missile> ref(missile);
    // A few frames put the missile on its way but not yet at the soldier, about 11 m off. The aim
    // point has equal x and z and the launch height, so on the straight line x and z stay equal.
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
    // The aim point is 500 m off and 20 m up with nothing in between, so the lifetime alone can
    // end this flight.
    Missile* missile = Launch({0, 20, 0}, {0, 20, 500}, 50);
    Ref<Missile> ref(missile);
    // The two runs straddle the lifetime: the missile must still exist 0.05 s before its end and
    // be gone 0.05 s after it.
    Run(Missile::kLifetime - 0.05);
    ASSERT_TRUE(ref);
    // Reading Speed through the raw pointer relies on the assertion just above, which shows the
    // missile still exists. It started at z 0, so its z is simply speed times time, and the 1 m
    // tolerance takes up frame rounding.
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
    // An owner tagged "Enemy" makes this a weapon the player does not control, which is why it is
    // fired with Fire and a target transform, not with a camera and a screen-centre hit.
    weapon->Set("Enemy", &launcher->transform());
    SceneObject* rocket = launcher->GetComponent<RPGBehavior>()->missile.get();
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(rocket->activeSelf());
    CharacterDamage* target = Soldier({0, 0, 15}, 1000);
    // The aim point has to be in place before Fire, because the rocket flies to this position. It
    // lies low on the soldier 15 m ahead.
    weapon->attackTargetPosition = {0, 0.3f, 15};
    weapon->Fire(&target->transform());
    // Real time is used because the weapon's waits run on it. After 0.1 s the rocket has left the
    // launcher and is still in the air.
    RunRealtime(0.1);
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_EQ(Alive<Missile>(), 1);
    Run(1);
    EXPECT_EQ(target->health, 1000 - weapon->damage);
    EXPECT_FALSE(rocket->activeSelf()) << "reloading";
    // The reload began with the shot about 1.1 s ago, so running a whole reloadTime more is sure
    // to pass its end.
    RunRealtime(weapon->reloadTime);
    EXPECT_TRUE(rocket->activeSelf()) << "the next rocket is in";
}

// ---- scope ----------------------------------------------------------------------------------------------

class ScopeTest : public ExplosivesFixture {};

TEST_F(ScopeTest, AimingASniperRifleThroughItsScopeShowsTheHudsPictureAfterAMomentOfRealTime) {
    SceneObject* hud = Spawn("templates/ui/ScopeOverlay", {0, 0, 0});
    Frames(1);
    ASSERT_EQ(ScopeOverlay::Current(), hud);
    EXPECT_FALSE(hud->activeSelf()) << "hidden until a scope shows it";
    SceneObject* rifle = Spawn("templates/weapons/Sniper0", {0, 1, 0});
    auto* weapon = rifle->GetComponent<WeaponBehavior>();
    weapon->SetScope(4);  // the 4x
    SceneObject* model = weapon->currentScope.get();
    ASSERT_TRUE(model && model->GetComponent<ScopeBehavior>());
    model->SetActive(true);  // fitted, as the inventory shows the chosen scope
    Frames(1);
    // At this scale game time runs twenty times slower, so a delay counted in game time would
    // still be far from over when the picture is expected.
    Time::SetTimeScale(0.05f);  // slow motion does not hold the picture back
    weapon->IsWeaponAimed(true);
    RunRealtime(ScopeBehavior::kShowDelay - 0.05);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(model->activeSelf());
    // This ends 0.02 s past the delay, just over one frame, so the picture has to appear promptly.
    RunRealtime(0.07);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(model->activeSelf()) << "the scope's mesh gives way to the picture";
    weapon->IsWeaponAimed(false);
    // No frame runs between aiming out and these checks: the picture and the mesh swap back inside
    // the call itself.
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(model->activeSelf());
    // Aiming out inside the delay leaves the picture up when the delay runs out.
    weapon->IsWeaponAimed(true);
    weapon->IsWeaponAimed(false);
    RunRealtime(0.2);
    EXPECT_TRUE(hud->activeSelf());
    // A sniper rifle's own sight has the picture too; a rifle's iron sights have none.
    weapon->IsWeaponAimed(false);
    // The picture was put away just before this, so finding it up afterwards must be the work of
    // the sight at index 0.
    weapon->SetScope(0);
    weapon->IsWeaponAimed(true);
    RunRealtime(0.2);
    EXPECT_TRUE(hud->activeSelf());
    // A picture still up from the sniper rifle would fail the last check, which expects the second
    // rifle to raise none.
    weapon->IsWeaponAimed(false);
    auto* rifle2 = Spawn("templates/weapons/Rifle2", {0, 1, 0})->GetComponent<WeaponBehavior>();
    rifle2->SetScope(0);
    rifle2->IsWeaponAimed(true);
    RunRealtime(0.2);
    EXPECT_FALSE(hud->activeSelf());
}

// ---- the player's weapons: throws, the mounted gun, the sniper mission ----------------------------------

// The player template with its rifle out, its camera, the hub and a mounted gun standing 6 ahead.
class PlayerWeaponsTest : public PlayerFixture {
protected:
    // Builds the scene in dependency order: the player first, then the hub and camera that are
    // given the player, then the weapon choice, and the mounted gun last. The listeners count into
    // fixture members, so the counts last for the whole test.
    void SetUp() override {
        PlayerFixture::SetUp();
        SpawnPlayer();
        Frames(1);
        hub = scene->CreateObject("Events")->AddComponent<SharedEventManager>();
        SceneObject* cameraObject = scene->CreateObject("MainCamera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<CameraBrain>();
        view = cameraObject->AddComponent<CameraBehaviour>();
        hub->SetPlayer(player, true);
        view->ActivateCamera(player, true);
        player->GetComponent<PlayerBehaviour>()->SetCamera(view);
        hub->OnStartMountedWeapon.AddListener([this] { ++started; });
        hub->OnStopMountedWeapon.AddListener([this] { ++stopped; });
        attack = player->GetComponent<PlayerAttack>();
        inventory = player->GetComponent<CharacterInventory>();
        attack->SetPlayerWeaponType(0, 0);
        attack->SelectWeapon(0, 0, 0, 0, 0, false);
        std::string error;
        auto t = Assets::Load<Template>("templates/weapons/MountedGun", error);
        ASSERT_TRUE(t) << error;
        // glm::quat takes w first, so (1, 0, 0, 0) is no rotation and the gun faces along +z, away
        // from a player at the origin.
        gunObject = SceneLoader::Instantiate(*t, {0, 0, 6}, glm::quat(1, 0, 0, 0));
        gun = gunObject->GetComponent<MachineGunBehavior>();
        Frames(1);
    }
    // Destroyed objects can stay in the scene's list until the destruction is carried out, so
    // those pending are left out. A missile that has just gone off is therefore not counted.
    int Alive() const {
        int n = 0;
        for (auto& o : scene->objects())
            if (!o->destroyPending() && o->GetComponent<Missile>()) ++n;
        return n;
    }
    SharedEventManager* hub = nullptr;
    CameraBehaviour* view = nullptr;
    PlayerAttack* attack = nullptr;
    CharacterInventory* inventory = nullptr;
    SceneObject* gunObject = nullptr;
    MachineGunBehavior* gun = nullptr;
    int started = 0, stopped = 0;
};

TEST_F(PlayerWeaponsTest, WalkingUpToTheGunTakesItOverItFiresAndStopHandsTheRifleBack) {
    WeaponBehavior* rifle = inventory->GetSelectedWeapon();
    ASSERT_TRUE(rifle);
    // Into the volume beside the gun.
    for (int i = 0; i < 120 && started == 0; ++i) {
        // The player moves 0.05 m a frame, so the trigger volume is entered gradually and not
        // jumped over. All 120 steps would end at z 5.95, just short of the gun at 6, and the loop
        // stops as soon as the start event arrives.
        player->transform().SetPosition({0, 0.9f, 0.05f * static_cast<float>(i)});
        Frames(1);
    }
    ASSERT_EQ(started, 1) << "the trigger offered the gun";
    EXPECT_EQ(gun->machineGunOperator.get(), &player->transform());
    // Taking over the gun lasts kMountTime. The seat, the parenting and the weapon swap are
    // checked just after it has passed.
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
    // The view is held to the gun's arc: yaw -60 to 60, pitch -15 to 15, at the gun's sensitivity.
    EXPECT_FLOAT_EQ(view->maximumLookX, 60);
    EXPECT_FLOAT_EQ(view->minimumLookX, -60);
    EXPECT_FLOAT_EQ(view->maximumLookY, 15);
    EXPECT_FLOAT_EQ(view->minimumLookY, -15);
    EXPECT_FLOAT_EQ(view->sensitivity, 0.05f);

    DamageDummy* target = scene->CreateObject("Target")->AddComponent<DamageDummy>();
    // The 4 by 4 box centred at height 1.6 reaches from -0.4 to 3.6, so it stands across the gun's
    // line of fire 30 m out.
    target->transform().SetPosition({0, 1.6f, 30});
    target->gameObject().AddComponent<BoxCollider>()->size = {4, 4, 1};
    PlayerBehaviour* body = player->GetComponent<PlayerBehaviour>();
    int shots = 0;
    mg->OnFireBoundEvent.AddListener([&shots] { ++shots; });
    for (int i = 0; i < 60; ++i) {
        // A held trigger is one call per frame. The weapon's own fire rate decides which of the 60
        // calls become shots.
        body->OnFireHold();
        Frames(1);
    }
    EXPECT_GT(shots, 5) << "the gun fires while the trigger is held";

    // Stop raises its event inside the call, but handing back the rifle and moving the player to
    // the cancel point take kLeaveTime.
    gun->Stop();
    EXPECT_EQ(stopped, 1);
    Run(MachineGunBehavior::kLeaveTime + 0.05);
    EXPECT_EQ(inventory->GetSelectedWeapon(), rifle);
    EXPECT_TRUE(rifle->gameObject().activeSelf());
    EXPECT_TRUE(gun->model->gameObject().activeSelf());
    EXPECT_LT(glm::distance(player->transform().position(), gun->cancelPoint->position()), 0.05f);
    // One more frame lets the destruction of the working gun take effect, so that the reference to
    // it reads as empty.
    Frames(1);
    EXPECT_FALSE(gun->weaponInstance) << "the working gun is gone";
    EXPECT_TRUE(body->allowPlayerMovement);
    EXPECT_NE(view->sensitivity, 0.05f) << "the player's own sensitivity is back";
}

// What the player throws is live: the grenade goes off where it came to rest at the end of its fuse,
// the bottle bursts into burning shards where it lands.
TEST_F(PlayerWeaponsTest, ThePlayersThrowsGoOffWhereTheyLand) {
    int explosions = 0;
    hub->OnExplosion.AddListener([&explosions] { ++explosions; });
    PlayerBehaviour* body = player->GetComponent<PlayerBehaviour>();
    player->transform().SetPosition({0, 0.9f, -20});  // away from the gun's volume
    // One of each: index 0 is the grenade and index 1 the fire bottle, the same indices the throw
    // calls below use.
    inventory->SetProjectiles(1, 1);
    Frames(1);
    body->OnStartThrowGrenade(0);
    body->OnReleaseThrowGrenade(0);
    RunRealtime(1.1);
    Ref<SceneObject> grenade = inventory->projectiles[0]->spawnedThrowObject;
    ASSERT_TRUE(grenade);
    // The clock is read after the wait for the throw, not at the release, so the 0.05 s tolerance
    // on the fuse also has to cover any time the grenade has already existed.
    const double thrownAt = Time::timeAsDouble();
    glm::vec3 rest{0};
    while (grenade && Time::timeAsDouble() - thrownAt < 4) {
        // The position is taken before each frame, so when the grenade vanishes the last value is
        // where it lay. The 4 s limit stops the loop if the fuse never ends.
        rest = grenade->transform().position();
        Frames(1);
    }
    EXPECT_FALSE(grenade);
    EXPECT_NEAR(Time::timeAsDouble() - thrownAt, 3.0, 0.05) << "the fuse";
    EXPECT_EQ(explosions, 1);
    // The thrower stands at z -20, so anything past -18 has travelled at least 2 m forward.
    EXPECT_GT(rest.z, -18.0f) << "it flew ahead before it went off";
    EXPECT_LT(rest.y, 0.5f) << "it lay on the ground";

    RunRealtime(0.6);
    body->OnStartThrowGrenade(1);
    body->OnReleaseThrowGrenade(1);
    RunRealtime(1.1);
    Ref<SceneObject> bottle = inventory->projectiles[1]->spawnedThrowObject;
    ASSERT_TRUE(bottle);
    glm::vec3 burst{0};
    for (int i = 0; i < 180 && bottle; ++i) {
        burst = bottle->transform().position();
        Frames(1);
    }
    EXPECT_FALSE(bottle) << "burst on landing";
    EXPECT_GT(burst.z, -18.0f) << "not in the thrower's hand";
    EXPECT_LT(burst.y, 0.5f) << "on the ground";
    Run(1);
    int fires = 0;
    // Objects awaiting destruction and inactive ones are skipped, so fires that are no longer
    // burning do not count.
    for (auto& o : scene->objects())
        if (!o->destroyPending() && o->GetComponent<FireBehavior>() && o->activeInHierarchy()) ++fires;
    EXPECT_GT(fires, 0);
    EXPECT_EQ(explosions, 1) << "a fire bottle does not shake the view";
}

// A rocket fired from the player's hands leaves the player's body and volumes behind and blows up on
// what lies under the crosshair.
TEST_F(PlayerWeaponsTest, ThePlayersRocketFliesClearOfThePlayerToTheCrosshair) {
    player->transform().SetPosition({0, 0.9f, -20});  // away from the gun's volume
    Frames(1);
    std::string error;
    auto t = Assets::Load<Template>("templates/weapons/RocketLauncher", error);
    ASSERT_TRUE(t) << error;
    SceneObject* launcher = SceneLoader::Instantiate(*t);
    // Into the hands the way a mounted gun is handed over, but held where a hand-held weapon sits.
    attack->SetMountedWeapon(launcher, 15, -15, 60, -60, 0.5f);
    // Local zero places the launcher exactly at its parent's origin, close to the player's body.
    // That is the case in which a rocket could hit the one who fires it.
    launcher->transform().SetLocalPosition({0, 0, 0});
    WeaponBehavior* weapon = launcher->GetComponent<WeaponBehavior>();
    ASSERT_EQ(inventory->GetSelectedWeapon(), weapon);
    Camera* lens = Camera::main();
    ASSERT_TRUE(lens);
    // The camera is put at the player's view pivot and looks straight along +z. The target goes 16
    // m ahead of it, so the crosshair rests on the box, whose near face is 15.5 m away.
    lens->transform().SetPositionAndRotation(player->transform().Find("ViewPivot")->position(),
                                             glm::quat(1, 0, 0, 0));
    DamageDummy* target = scene->CreateObject("Target")->AddComponent<DamageDummy>();
    target->transform().SetPosition(lens->transform().position() + glm::vec3(0, 0, 16));
    target->gameObject().AddComponent<BoxCollider>()->size = {3, 3, 1};
    target->gameObject().layer = Layers::NameToLayer("Enemy");
    CharacterDamage* self = player->GetComponent<CharacterDamage>();
    const int health = self->health;
    player->GetComponent<PlayerBehaviour>()->OnFireHold();
    // Two frames are too short to cover the distance to the target, so one living missile shows
    // that it got past the player's own colliders.
    Frames(2);
    EXPECT_EQ(Alive(), 1) << "one missile in flight";
    Run(1);
    // This must be an assertion that ends the test, since the next line reads the first hit.
    ASSERT_FALSE(target->hits.empty()) << "the blast reached what the crosshair was on";
    EXPECT_EQ(target->hits[0].damage, weapon->damage);
    EXPECT_EQ(self->health, health) << "nothing went off at the launcher";
}

// The medical kit in play: one use takes a kit at once and heals through the hub a second later.
TEST_F(PlayerWeaponsTest, AMedicalKitHealsThroughTheHubASecondAfterItIsUsed) {
    int heals = 0;
    hub->OnPlayerHeal.AddListener([&heals] { ++heals; });
    inventory->SetBoosts(1);
    BoostBehavior* kit = inventory->boosts[0].get();
    player->GetComponent<PlayerBehaviour>()->OnBoost(0);
    // The kit is spent at the call while the heal is still to come, so the count cannot be used
    // twice during the delay.
    EXPECT_EQ(kit->amount, 0);
    Run(kit->effectDelay - 0.05);
    EXPECT_EQ(heals, 0);
    Run(0.1);
    EXPECT_EQ(heals, 1);
    // With the amount at 0 the call must start no heal at all. The 2 s run leaves time for a
    // delayed one to show.
    kit->UseBoost(nullptr);
    Run(2);
    EXPECT_EQ(heals, 1) << "none left";
}

// ---- sniper mission --------------------------------------------------------------------------------------

TEST_F(PlayerWeaponsTest, OnASniperMissionControlComesBackWithTheReadyEventsAfterTheStart) {
    int ready = 0, sniperReady = 0;
    hub->OnPlayerReady.AddListener([&ready] { ++ready; });
    hub->OnSniperReady.AddListener([&sniperReady] { ++sniperReady; });
    auto* sniper = player->AddComponent<SniperBehavior>();
    // The added component gets a frame to start before the start event is sent, so that it is
    // listening by then.
    Frames(1);
    PlayerBehaviour* body = player->GetComponent<PlayerBehaviour>();
    // Control is taken away first, so that finding it back later can only be due to the ready
    // step. The sensitivity changes at once, while control and both ready events wait for the
    // delay.
    body->HaltPlayerControl();
    body->Cvf_OnStartEvent();
    EXPECT_FLOAT_EQ(view->sensitivity, SniperBehavior::kSensitivity);
    Run(SniperBehavior::kReadyDelay - 0.05);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(body->allowPlayerControl);
    Run(0.1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(sniperReady, 1);
    EXPECT_TRUE(body->allowPlayerControl);
    // Gone with its component: a later start does nothing more.
    Destroy(sniper);
    // The destruction takes effect during this frame. Only then does sending the start event again
    // test that no listener was left behind.
    Frames(1);
    body->Cvf_OnStartEvent();
    Run(2);
    EXPECT_EQ(ready, 1);
}

}  // namespace
