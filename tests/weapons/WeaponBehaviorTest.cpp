/*
 * Checks WeaponBehavior through its three ways of shooting: FireAtPosition with a screen-centre
 * hit for the player's weapons, Fire with a target transform for others, and ThrowAtProjection for
 * throwables. Set ties a weapon to its owner and, except for a rocket, loads the magazine numbers,
 * so tests that need their own counts write them after Set or leave it out. A shot lowers ammo and
 * closes allowFire until a wait in real time is over. Tests therefore let RunRealtime pass between
 * shots, as a call made too early is ignored. Hits are read from the dummies, which record each
 * one they take.
 */
#include "weapons/WeaponBehavior.h"

#include <gtest/gtest.h>

#include "mission/ObjectPoolingManager.h"
#include "mission/PooledObject.h"
#include "weapons/Bullet.h"
#include "weapons/WeaponFixture.h"

namespace {

class WeaponBehaviorTest : public WeaponFixture {};

TEST_F(WeaponBehaviorTest, HoldingFireEmptiesTheMagazineAtTheFireRateInRealTime) {
    DamageDummy* target = Dummy({0, 0, 10});
    WeaponBehavior* rifle = MakeWeapon(WeaponType::Rifle);
    rifle->fireRate = 0.1f;
    rifle->Set("Player", nullptr);
    ASSERT_EQ(rifle->ammo, 30) << "rifle 0, magazine level 0";
    // Slow motion stretches game time, not the fire wait.
    Time::SetTimeScale(0.3f);
    int frames = 0;
    // Fire is requested every frame and the weapon picks the frames that shoot. The limit of 600
    // frames ends the loop if the magazine never empties.
    while (rifle->ammo > 0 && frames < 600) {
        rifle->FireAtPosition(CentreHit(), camera);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(rifle->ammo, 0);
    EXPECT_EQ(target->hits.size(), 30u);
    // 29 fire waits of 0.1 s between the first and the last shot; a frame is 1/60 s.
    EXPECT_GE(frames, 29 * 6);
    // The bounds are 174 and 232 frames, leaving up to two extra frames per wait for rounding.
    // Counted in game time at scale 0.3, each wait would last 20 frames and the total would be
    // about 580, well outside them.
    EXPECT_LE(frames, 29 * 8);
    EXPECT_EQ(target->hits[0].damage, rifle->damage);
    EXPECT_EQ(target->hits[0].from, &rifle->transform());
    EXPECT_NEAR(target->hits[0].point.z, 9.5f, 1e-3f) << "the near face of the dummy";
}

TEST_F(WeaponBehaviorTest, TheShotGoesWhereTheScreenCentreLies) {
    DamageDummy* centre = Dummy({0, 0, 20});
    // This dummy is nearer than the other but 3 m to the side, so a shot that picked the closest
    // target instead of following the centre ray would hit it.
    DamageDummy* aside = Dummy({3, 0, 10});
    WeaponBehavior* pistol = MakeWeapon(WeaponType::Pistol);
    pistol->Set("Player", nullptr);
    pistol->FireAtPosition(CentreHit(), camera);
    EXPECT_EQ(centre->hits.size(), 1u);
    EXPECT_TRUE(aside->hits.empty());
    // Turned toward the other dummy, the centre ray finds it instead.
    camera->transform().LookAt({3, 0, 10});
    // The pistol's fire wait has to be over, or the second shot would be dropped and the aim not
    // tested.
    RunRealtime(0.5);
    pistol->FireAtPosition(CentreHit(), camera);
    EXPECT_EQ(aside->hits.size(), 1u);
    EXPECT_EQ(centre->hits.size(), 1u);
}

TEST_F(WeaponBehaviorTest, SelectionFillsTheMagazineOfTheEquippedLevelAndLeavesTheReserve) {
    game().riffle[0].equipMagzine = 2;  // 40 rounds in the catalogue
    WeaponBehavior* rifle = MakeWeapon(WeaponType::Rifle);
    rifle->maxAmmo = 100;
    rifle->Set("Player", nullptr);
    EXPECT_EQ(rifle->magazineSize, 40);
    EXPECT_EQ(rifle->ammo, 40);
    EXPECT_EQ(rifle->maxAmmo, 100);
    for (int i = 0; i < 5; ++i) {
        rifle->FireAtPosition(CentreHit(), camera);
        // Each pause outlasts the fire wait, so five calls give exactly five shots and leave 35 of
        // 40.
        RunRealtime(0.15);
    }
    ASSERT_EQ(rifle->ammo, 35);
    int started = 0, finished = 0;
    rifle->OnReloadStartEvent.Subscribe(nullptr, [&] { ++started; });
    rifle->OnReloadFinishEvent.Subscribe(nullptr, [&] { ++finished; });
    // The counts move inside the call, ahead of the reload time. A full 40 comes off the reserve,
    // 100 to 60, and the 35 rounds still in the magazine are lost, not added back.
    rifle->Reload();
    EXPECT_EQ(rifle->ammo, 40);
    EXPECT_EQ(rifle->maxAmmo, 60);
    EXPECT_FALSE(rifle->allowReload);
    // The start event is looked for a couple of frames after the call, the finish event after the
    // whole reload time.
    Frames(2);
    EXPECT_EQ(started, 1);
    RunRealtime(rifle->reloadTime + 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(rifle->allowReload);
    EXPECT_TRUE(rifle->allowFire);
}

TEST_F(WeaponBehaviorTest, ReloadTakesAFullMagazineFromTheReserve) {
    struct Case {
        int magazine, ammo, reserve;
        bool infinite;
        int ammoAfter, reserveAfter;
    };
    const Case cases[] = {
        {30, 12, 50, false, 30, 20},
        {30, 12, 20, false, 20, 0},
        {30, 0, 0, false, 0, 0},      // "No Ammo": nothing changes
        {30, 30, 50, false, 30, 50},  // full magazine: no reload
        {30, 5, 0, true, 30, 970},    // a non-player reserve is topped up to 1000 first
    };
    // Each row gets a new weapon and never calls Set, which would overwrite the magazine and ammo
    // given here. In the second row the reserve of 20 is smaller than the magazine, so the weapon
    // ends with 20 and the old 12 are gone.
    for (const Case& c : cases) {
        WeaponBehavior* w = MakeWeapon(WeaponType::Rifle);
        w->magazineSize = c.magazine;
        w->ammo = c.ammo;
        w->maxAmmo = c.reserve;
        w->infiniteAmmo = c.infinite;
        w->Reload();
        EXPECT_EQ(w->ammo, c.ammoAfter) << c.ammo << "/" << c.reserve;
        EXPECT_EQ(w->maxAmmo, c.reserveAfter) << c.ammo << "/" << c.reserve;
    }
}

TEST_F(WeaponBehaviorTest, AShotFromAnEmptyMagazineOnlyAsksForAReload) {
    DamageDummy* target = Dummy({0, 0, 10});
    WeaponBehavior* rifle = MakeWeapon(WeaponType::Rifle);
    rifle->Set("Player", nullptr);
    rifle->ammo = 0;
    // With no reserve either, the request for a reload cannot be met. The shot then leaves the
    // weapon locked without raising the fire or the empty event.
    rifle->maxAmmo = 0;
    int fired = 0, empty = 0;
    rifle->OnFireBoundEvent.AddListener([&] { ++fired; });
    rifle->OnEmptyAmmoBoundEvent.AddListener([&] { ++empty; });
    rifle->FireAtPosition(CentreHit(), camera);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(empty, 0);
    EXPECT_FALSE(rifle->allowFire) << "no reserve: locked until ResetWeaponState";
    // A full second shows that the lock is not a wait that runs out; it takes ResetWeaponState to
    // lift it.
    RunRealtime(1);
    EXPECT_FALSE(rifle->allowFire);
    rifle->ResetWeaponState();
    EXPECT_TRUE(rifle->allowFire);
    // The last round of the last magazine raises the empty event after its shot.
    rifle->ammo = 1;
    rifle->FireAtPosition(CentreHit(), camera);
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(empty, 1);
}

TEST_F(WeaponBehaviorTest, AShotgunShotCastsFivePelletsThenResolvesTheLastHitOnceMore) {
    // At 20 by 20 the wall is wide enough to catch every pellet whatever the spread, so the hit
    // count equals the number of casts: five pellets and the stored hit make 6.
    DamageDummy* wall = Dummy({0, 0, 10}, {20, 20, 1});
    WeaponBehavior* shotgun = MakeWeapon(WeaponType::Shotgun);
    shotgun->Set("Player", nullptr);
    shotgun->FireAtPosition(CentreHit(), camera);
    EXPECT_EQ(wall->hits.size(), 6u);
    // Without a camera the pellets are skipped and only the stored hit counts.
    RunRealtime(1);
    shotgun->FireAtPosition(CentreHit(), nullptr);
    EXPECT_EQ(wall->hits.size(), 7u);
}

TEST_F(WeaponBehaviorTest, ARocketReloadsByItselfAfterEveryShotAndRefusesReloadRequests) {
    WeaponBehavior* rocket = MakeWeapon(WeaponType::Rocket);
    // These numbers are written before Set on purpose, to show that it leaves a rocket's own
    // values alone.
    rocket->magazineSize = 1;
    rocket->ammo = 1;
    rocket->maxAmmo = 3;
    rocket->reloadTime = 1;
    rocket->Set("Player", nullptr);
    EXPECT_EQ(rocket->magazineSize, 1) << "a rocket keeps its own numbers";
    rocket->FireAtPosition(CentreHit(), camera);
    // The ammo count is already back at 1 here, so for a rocket it does not tell whether it can
    // fire. allowFire does, and it stays closed for the whole reloadTime.
    EXPECT_FALSE(rocket->allowFire);
    EXPECT_EQ(rocket->ammo, 1) << "reloaded at once";
    EXPECT_EQ(rocket->maxAmmo, 2);
    RunRealtime(0.5);
    EXPECT_FALSE(rocket->allowFire);
    // The two runs add up to 1.1 s, just past the reload time of 1 s.
    RunRealtime(0.6);
    EXPECT_TRUE(rocket->allowFire);
    rocket->ammo = 0;
    // Two rockets are still in reserve, yet the request changes nothing and leaves allowReload
    // open.
    rocket->Reload();
    EXPECT_EQ(rocket->ammo, 0);
    EXPECT_TRUE(rocket->allowReload);
}

TEST_F(WeaponBehaviorTest, ANonPlayerWeaponNeverRunsDryAndScattersItsBulletsAboveTheTarget) {
    // A pool of bullets, filled one copy per 0.05 s of real time.
    auto bulletTemplate = std::make_shared<Template>();
    bulletTemplate->path = "test/Bullet";
    bulletTemplate->root = JsonValue::parse(R"({"name": "Bullet", "components": [
        {"type": "PooledObject", "fields": {"duration": 5}}, {"type": "Bullet"}]})");
    SceneObject* poolObject = scene->CreateObject("Pools");
    // The object stays inactive while its list is filled, so the pool manager starts with the pool
    // already in it when it is switched on.
    poolObject->SetActive(false);
    auto* pools = poolObject->AddComponent<ObjectPoolingManager>();
    Pool pool;
    pool.tag = "Bullet";
    pool.poolTemplate.asset = bulletTemplate;
    pool.size = 2;
    pools->objectPoolList.push_back(pool);
    poolObject->SetActive(true);
    // Two copies at 0.05 s each need 0.1 s; the rest is margin.
    RunRealtime(0.2);

    SceneObject* enemy = scene->CreateObject("Enemy");
    SceneObject* target = scene->CreateObject("Target");
    WeaponBehavior* gun = MakeWeapon(WeaponType::Rifle);
    gun->transform().SetPosition({0, 1, -20});
    gun->projectileType = ProjectileType::Bullet;
    gun->bulletSpread = 2;
    gun->Set("Enemy", &enemy->transform());
    EXPECT_FALSE(gun->isPlayerControlled);
    EXPECT_TRUE(gun->infiniteAmmo);
    const int ammo = gun->ammo;
    for (int shot = 0; shot < 20; ++shot) {
        gun->Fire(&target->transform());
        RunRealtime(0.15);
        // The target stands at the origin, so the aim point is the scatter itself. A spread of 2
        // gives -2 to 2 on x and z, but 0 to 4 on y, since the scatter is centred 2 above the
        // target.
        const glm::vec3 aim = gun->randomTargetPosition;
        EXPECT_LE(std::abs(aim.x), 2.0f);
        EXPECT_LE(std::abs(aim.z), 2.0f);
        EXPECT_GE(aim.y, 0.0f);
        EXPECT_LE(aim.y, 4.0f);
        Bullet* bullet = gun->bulletInstance.get();
        ASSERT_TRUE(bullet);
        EXPECT_EQ(bullet->attackerTransform.get(), &enemy->transform());
        EXPECT_EQ(bullet->Damage, gun->damage);
        EXPECT_FLOAT_EQ(bullet->Distance, gun->range);
        // The bullet must fly from the muzzle to the scattered point, not to the target. Both
        // directions are unit length, so a dot product of 1 means they agree.
        const glm::vec3 expected = glm::normalize(aim - gun->bulletPoint->position());
        EXPECT_NEAR(glm::dot(bullet->Direction, expected), 1.0f, 1e-4f);
    }
    EXPECT_EQ(gun->ammo, ammo);
}

TEST_F(WeaponBehaviorTest, EachProjectionThrowCostsTwoAndLaunchesAlongTheProjectionUp) {
    auto thrownTemplate = std::make_shared<Template>();
    thrownTemplate->path = "test/Thrown";
    // Gravity is off, so the velocity read 0.4 s after the throw is still the launch velocity and
    // can be compared with the speed of 12.
    thrownTemplate->root = JsonValue::parse(R"({"name": "Thrown", "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider", "fields": {"radius": 0.1}}]})");
    // Authored like the player's throwables, which are never selected: the waits come from the template.
    SceneObject* hand = scene->CreateObject("Grenade");
    // Kept inactive until the fields are filled in, so the component starts with its final waits
    // and ammo.
    hand->SetActive(false);
    auto* grenade = hand->AddComponent<WeaponBehavior>();
    grenade->bulletPoint = &hand->transform();
    grenade->throwTemplate.asset = thrownTemplate;
    grenade->fireRate = 0.1f;
    grenade->reloadTime = 0.2f;
    grenade->ammo = grenade->maxAmmo = 3;
    hand->SetActive(true);
    SceneObject* shotPoint = scene->CreateObject("ShotPoint");
    // A turn of 40 degrees about x tips the up axis away from the vertical, so a throw straight up
    // would fail the direction check.
    shotPoint->transform().SetRotation(QuatFromEuler({40, 0, 0}));
    int thrown = 0;
    grenade->OnFireBoundEvent.AddListener([&] { ++thrown; });
    std::vector<int> ammoAfter;
    for (int i = 0; i < 3; ++i) {
        // The caller checks the count before it begins a throw.
        if (grenade->ammo <= 0) break;
        grenade->ThrowAtProjection(&shotPoint->transform(), 12);
        // The pause covers the 0.1 s fire wait and the 0.2 s reload together, so the next throw is
        // not refused.
        RunRealtime(0.4);
        ammoAfter.push_back(grenade->ammo);
    }
    EXPECT_EQ(ammoAfter, (std::vector<int>{2, 1, 0})) << "one throw, one";
    EXPECT_EQ(thrown, 3);
    SceneObject* last = grenade->spawnedThrowObject.get();
    ASSERT_TRUE(last);
    const glm::vec3 velocity = last->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(velocity), 12.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(velocity), shotPoint->transform().up()), 1.0f, 1e-3f);
    EXPECT_GT(glm::distance(last->transform().position(), grenade->bulletPoint->position()), 1.0f) << "in flight";
}

TEST_F(WeaponBehaviorTest, AWeaponPutAwayInTheMiddleOfItsFireWaitCanFireAgain) {
    DamageDummy* target = Dummy({0, 0, 10});
    WeaponBehavior* sniper = MakeWeapon(WeaponType::Sniper);
    sniper->fireRate = 1.5f;
    sniper->Set("Player", nullptr);
    sniper->FireAtPosition(CentreHit(), camera);
    ASSERT_FALSE(sniper->allowFire);
    sniper->gameObject().SetActive(false);
    // Two frames are about 0.03 s of a 1.5 s wait, so the second shot cannot owe its success to
    // the wait having ended. Being put away and selected again has to clear it.
    Frames(2);
    sniper->gameObject().SetActive(true);
    sniper->Set("Player", nullptr);
    sniper->FireAtPosition(CentreHit(), camera);
    EXPECT_EQ(target->hits.size(), 2u);
}

TEST_F(WeaponBehaviorTest, ScopeChoiceAndSkins) {
    WeaponBehavior* rifle = MakeWeapon(WeaponType::Rifle);
    // Three scopes give the valid indices 0 to 2, which makes 3 the first one out of range.
    for (int i = 0; i < 3; ++i) rifle->scopes.emplace_back(scene->CreateObject("Scope" + std::to_string(i)));
    rifle->SetScope(2);
    EXPECT_EQ(rifle->currentScope.get(), rifle->scopes[2].get());
    rifle->SetScope(3);
    EXPECT_EQ(rifle->currentScope.get(), rifle->scopes[2].get()) << "out of range: unchanged";
    auto* body = scene->CreateObject("Body")->AddComponent<MeshRenderer>();
    rifle->skinnedMeshRenderers.emplace_back(body);
    rifle->skins = {Material{}, Material{}};
    rifle->skins[1].color = {0.8f, 0.6f, 0.2f, 1};
    // Applying a skin replaces the material on the listed renderers, so the body's own material
    // shows the colour of the skin at index 1.
    rifle->SetSkin(1);
    EXPECT_EQ(body->material.color, glm::vec4(0.8f, 0.6f, 0.2f, 1));
}

}  // namespace
