// Grenades, barrels and fire bottles as authored in their templates, going off among soldiers.
#include <gtest/gtest.h>

#include "ExplosivesFixture.h"
#include "mission/NPCManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "weapons/Barrel.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "weapons/CannonController.h"
#include "weapons/DestroyAfter.h"
#include "weapons/DrawProjection.h"
#include "weapons/DrawLineRenderer.h"
#include "weapons/FireBehavior.h"
#include "weapons/GrenadeEvent.h"
#include "weapons/Grenade.h"
#include "weapons/Molotov.h"
#include "weapons/MolotovShard.h"

namespace {

class ExplosivesTest : public ExplosivesFixture {};

TEST_F(ExplosivesTest, AGrenadeGoesOffAtItsFuseAndKillsTheSoldiersInItsRadiusOnly) {
    Spawn("templates/weapons/ThrownGrenade", {0, 0.06f, 0});
    CharacterDamage* near = Soldier({2, 0, 0});
    CharacterDamage* edge = Soldier({0, 0, 4.6f});
    CharacterDamage* far = Soldier({6, 0, 0});
    CharacterDamage* above = Soldier({0, 5.5f, 0});
    Run(2.9);
    EXPECT_FALSE(near->isDead) << "not before the fuse is out";
    EXPECT_EQ(Alive<Grenade>(), 1);
    Run(0.15);
    EXPECT_TRUE(near->isDead);
    EXPECT_TRUE(edge->isDead);
    EXPECT_FALSE(far->isDead);
    EXPECT_EQ(far->health, 100) << "no damage past the radius, and no fall-off inside it";
    EXPECT_FALSE(above->isDead);
    EXPECT_EQ(Events("Explosion"), 1) << "one shake per blast";
    EXPECT_EQ(Events("GrenadeKill"), 2);
    EXPECT_EQ(Events("BarrelKill"), 0);
    EXPECT_EQ(Alive<Grenade>(), 0);
    // The blast's effect is left behind (its smoke lingers) and clears itself away.
    EXPECT_EQ(Alive<DestroyAfter>(), 1);
    Run(10);
    EXPECT_EQ(Alive<DestroyAfter>(), 0);
}

// The blast has no line of sight: a wall between the grenade and a soldier in its radius shields
// nothing, and only the blast's own layers are reached. Every body part in range takes the full damage.
TEST_F(ExplosivesTest, BlastsReachBehindWallsHitEachBodyPartAndOnlyTheirLayers) {
    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 2});
    wall->AddComponent<BoxCollider>()->size = {6, 2, 0.3f};
    CharacterDamage* behind = Soldier({0, 0, 3.5f}, 1000, 3);
    CharacterDamage* covered = Soldier({-2, 0, 0}, 1000, 1, "Cover");
    SceneObject* g = Spawn("templates/weapons/ThrownGrenade", {0, 0.06f, 0});
    g->GetComponent<Grenade>()->OnExplosion();
    EXPECT_EQ(behind->health, 1000 - 3 * 150) << "three parts, three hits, wall or no wall";
    EXPECT_EQ(covered->health, 1000);
}

TEST_F(ExplosivesTest, ABarrelShotToNothingSetsOffTheBarrelsAroundItEachOnce) {
    SceneObject* first = Spawn("templates/props/Barrel", {0, 0, 0});
    SceneObject* second = Spawn("templates/props/Barrel", {4, 0, 0});
    SceneObject* third = Spawn("templates/props/Barrel", {8.5f, 0, 0});
    SceneObject* away = Spawn("templates/props/Barrel", {30, 0, 0});
    CharacterDamage* byTheThird = Soldier({12, 0, 0});
    int exploded = 0;
    for (SceneObject* b : {first, second, third, away})
        b->GetComponent<Barrel>()->OnBarrelExplodeEvent.AddListener([&exploded] { ++exploded; });
    Frames(1);
    Barrel* shot = first->GetComponent<Barrel>();
    shot->OnHit(6, {0, 0.5f, -0.3f}, {0, 0, -1}, nullptr);
    EXPECT_EQ(exploded, 0);
    EXPECT_EQ(shot->health, 4);
    shot->OnHit(6);
    EXPECT_EQ(exploded, 3) << "each barrel in the next one's radius goes off in turn";
    EXPECT_EQ(Events("Explosion"), 3);
    // Two shots, then one blast hit for the second and one for the third: none is hit twice.
    EXPECT_EQ(Events("HitTarget"), 4);
    EXPECT_TRUE(byTheThird->isDead);
    EXPECT_EQ(Events("BarrelKill"), 1) << "a barrel's kill is the barrel's";
    EXPECT_EQ(Events("GrenadeKill"), 0);
    EXPECT_EQ(first->layer, 0);
    Frames(1);
    EXPECT_EQ(Alive<Barrel>(), 1);
    EXPECT_EQ(away->GetComponent<Barrel>()->health, 10);
}

TEST_F(ExplosivesTest, AFireBottleBurstsIntoShardsWhoseFiresBurnWhoWalksInThenDie) {
    Ref<SceneObject> bottle(Spawn("templates/weapons/ThrownMolotov", {0, 1.5f, 0}));
    Run(1);
    EXPECT_FALSE(bottle) << "the bottle is gone at its burst";
    EXPECT_EQ(Alive<MolotovShard>(), Molotov::kShards);
    Run(1);
    const int fires = Alive<FireBehavior>();
    EXPECT_EQ(fires, Molotov::kShards) << "every shard lit its fire where it landed";
    // A soldier walking into the burning patch is scorched once on the way in, not while standing.
    CharacterDamage* walker = Soldier({0, 0, -6}, 1000);
    auto* body = walker->gameObject().AddComponent<Rigidbody>();
    body->isKinematic = true;
    for (int i = 0; i < 60; ++i) {
        walker->transform().SetPosition({0, 0, -6 + 0.1f * static_cast<float>(i)});
        Frames(1);
    }
    const int taken = 1000 - walker->health;
    EXPECT_GT(taken, 0);
    EXPECT_EQ(taken % FireBehavior::kDamage, 0) << "fire hits are 20 each";
    Run(1);
    EXPECT_EQ(1000 - walker->health, taken) << "standing in the fire does not keep hurting";
    Run(FireBehavior::kLongest);
    EXPECT_EQ(Alive<FireBehavior>(), 0) << "the fires burn out";
}

TEST_F(ExplosivesTest, AShardHurtsWhatItKnocksEveryTime) {
    CharacterDamage* target = Soldier({0, 0, 0}, 1000);
    SceneObject* shard = Spawn("templates/effects/MolotovShard", {0, 1.5f, 0});
    Run(1.5);
    EXPECT_EQ(target->health, 1000 - MolotovShard::kDamage - FireBehavior::kDamage)
        << "the knock, then the fire it lit around the part";
    EXPECT_TRUE(shard->GetComponent<MolotovShard>()->fireObject->activeSelf());
}

}  // namespace

namespace {

// The hand holding a throwable through its throw state: shown on entry, gone past the trigger time.
TEST_F(ExplosivesTest, TheThrowStateShowsTheThrowableInTheHandUntilItsTriggerTime) {
    Assets::SetRoot(std::string(NINEFOLD_TEST_DIR) + "/fixtures/anim");
    SceneObject* arm = scene->CreateObject("Arm");
    SceneObject* held = scene->CreateObject("Held", &arm->transform());
    held->SetActive(false);
    auto* animator = arm->AddComponent<Animator>();
    std::string error;
    animator->controller.path = "animators/ThrowHand";
    animator->controller.asset = Assets::Load<AnimatorController>(animator->controller.path, error);
    ASSERT_TRUE(animator->controller) << error;
    Frames(2);
    animator->Play("Throw");
    Frames(2);
    EXPECT_TRUE(held->activeSelf());
    Run(0.4);
    EXPECT_TRUE(held->activeSelf());
    Run(0.2);
    EXPECT_FALSE(held->activeSelf());
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

}  // namespace

namespace {

// The drawing aid: while the button is held the pointer object goes where the pointer points, with
// its trail on, except onto an enemy.
TEST_F(ExplosivesTest, ThePointerTrailFollowsThePointerOffEnemiesOnly) {
    SceneObject* eye = scene->CreateObject("Eye");
    eye->transform().SetPosition({0, 1, 0});
    eye->AddComponent<Camera>();
    SceneObject* pointer = scene->CreateObject("Pointer");
    auto* trail = pointer->AddComponent<TrailRenderer>();
    trail->SetEnabled(false);
    eye->AddComponent<DrawLineRenderer>()->currentPointerObj = pointer;
    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 10});
    wall->AddComponent<BoxCollider>()->size = {8, 4, 1};
    Input::FeedMousePosition(Input::screenWidth() / 2.0f, Input::screenHeight() / 2.0f);
    Frames(2);
    EXPECT_FALSE(trail->enabled()) << "nothing while the button is up";
    Input::FeedMouseButton(0, true);
    Frames(2);
    EXPECT_NEAR(pointer->transform().position().z, 9.5f, 0.01f);
    EXPECT_TRUE(trail->enabled());
    wall->tag = "Enemy";
    pointer->transform().SetPosition({0, 0, 0});
    std::vector<std::string> log;
    Log::SetCapture(&log);
    Frames(2);
    Log::SetCapture(nullptr);
    EXPECT_EQ(pointer->transform().position(), glm::vec3(0));
    EXPECT_FALSE(log.empty()) << "a warning for pointing at an enemy";
}

}  // namespace

namespace {

// The call-out is heard only while the wave registry holds an enemy to shout it.
TEST_F(ExplosivesTest, TheGrenadeCallOutIsSilentWhileNoEnemyIsRegistered) {
    auto* registry = scene->CreateObject("Registry")->AddComponent<NPCManager>();
    SceneObject* soldier = Spawn("templates/EnemyGrenadier", {0, 0.9f, 0});
    auto* callOut = soldier->GetComponent<GrenadeEvent>();
    ASSERT_TRUE(callOut && callOut->grenadeSound);
    Frames(1);
    const std::size_t before = Audio::mixer().voiceCount();
    callOut->OnThrowGrenade();
    EXPECT_EQ(Audio::mixer().voiceCount(), before);
    registry->Add(7, soldier);
    callOut->OnThrowGrenade();
    EXPECT_EQ(Audio::mixer().voiceCount(), before + 1);
}

}  // namespace

namespace {

// The throw preview: the flight from the shot point at the throw's speed, point by point 0.1 s apart,
// up to the first point that comes within 2 of an obstacle on its layers.
TEST_F(ExplosivesTest, TheThrowPreviewDrawsTheFlightUpToTheFirstObstacle) {
    SceneObject* rig = scene->CreateObject("ThrowRig");
    SceneObject* shot = scene->CreateObject("ShotPoint", &rig->transform());
    shot->transform().SetPosition({0, 1.5f, 0});
    shot->transform().SetRotation(QuatFromEuler({45, 0, 0}));  // up tipped forward, towards +z
    auto* line = rig->AddComponent<LineRenderer>();
    auto* cannon = rig->AddComponent<CannonController>();
    cannon->ShotPoint = &shot->transform();
    cannon->BlastPower = 10;
    auto* preview = rig->AddComponent<DrawProjection>();
    preview->CollidableLayers = {"Character"};
    Frames(1);
    preview->DrawLine();
    ASSERT_EQ(line->positions.size(), 50u) << "nothing in the way: all of the points";
    const glm::vec3 v = shot->transform().up() * 10.0f;
    for (int k : {0, 1, 10, 49}) {
        const float t = 0.1f * static_cast<float>(k);
        const glm::vec3 expect = glm::vec3(0, 1.5f, 0) + v * t + glm::vec3(0, -0.5f * 9.81f * t * t, 0);
        EXPECT_LT(glm::distance(line->positions[static_cast<std::size_t>(k)], expect), 1e-3f) << k;
    }
    SceneObject* wall = scene->CreateObject("Wall");
    wall->layer = Layers::NameToLayer("Character");
    wall->transform().SetPosition({0, 2, 8});
    wall->AddComponent<BoxCollider>()->size = {6, 6, 0.5f};
    preview->DrawLine();
    ASSERT_LT(line->positions.size(), 50u);
    const glm::vec3 end = line->positions.back();
    // The flight stays below the wall's top, so its distance to the wall is how far short of its face it is.
    EXPECT_LE(7.75f - end.z, 2.0f) << "the last point is within 2 of the wall";
    const glm::vec3 before = line->positions[line->positions.size() - 2];
    EXPECT_GT(7.75f - before.z, 2.0f) << "and the one before it was not";
}

}  // namespace
