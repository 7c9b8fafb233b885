// Civilians in a small yard: a floor with its navigation mesh, the authored people and a footstep pool
// whose dust stays up long enough to be counted.
#include <gtest/gtest.h>

#include <vector>

#include "../damage/DamageFixture.h"
#include "damage/IDamage.h"
#include "mission/CivilianGenerator.h"
#include "mission/ObjectPoolingManager.h"
#include "mission/PooledObject.h"
#include "mission/bot/BotSenses.h"
#include "npc/CivilianBehavior.h"
#include "npc/EnemyBehavior.h"
#include "npc/GustavoBehavior.h"
#include "platform/anim/Animation.h"
#include "platform/core/SceneLoader.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "weapons/ShotLayers.h"

namespace {
using State = CivilianBehavior::State;

// Puts authored civilians on a small navigation mesh, steps the simulation and checks how they
// walk, wait, flee, get shot and block a line of sight. SetUp has to finish first, because it
// leaves the floor, the built mesh and the filled footstep pool that the tests share. A test then
// usually builds a route, hands it to a freshly instantiated person before another frame runs, and
// advances time while reading the behavior's state, current point and target. The pose is read
// separately from the animator, and footsteps are counted as active children of the pool object.
class CivilianBehaviorTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        UsePhysicsSettings();
        Floor(60);
        auto* nav = scene->CreateObject("Navigation")->AddComponent<NavMeshSurface>();
        // The mask holds one bit per layer, so the layer's index is shifted into place.
        nav->walkableMask = 1 << Layers::NameToLayer("Ground");
        pools = scene->CreateObject("Pools")->AddComponent<ObjectPoolingManager>();
        pools->waitForPoolSeconds = 0;
        auto step = std::make_shared<Template>();
        step->path = "test/Step";
        // A copy stays up for a duration of 100, far longer than the ten seconds or so the
        // footstep test runs, so the count of active copies can only grow there.
        step->root = {{"name", "Step"}, {"components", JsonValue::array({{{"type", "PooledObject"}, {"fields", {{"duration", 100}}}}})}};
        pools->objectPoolList = {{"Step", TemplateRef{step->path, step}, 60}};
        Frames(10);  // pool filled, mesh built
    }
    // Returns the parent; its children are the points, and the order they are created in is the
    // order currentPoint counts through.
    Transform* Route(const std::vector<glm::vec3>& points) {
        SceneObject* r = scene->CreateObject("Route");
        for (auto& p : points) scene->CreateObject("P", &r->transform())->transform().SetPosition(p);
        return &r->transform();
    }
    // Uses EXPECT and an early return because gtest's ASSERT macros only work in functions
    // returning void. A null route leaves the wayPoint as the template has it.
    SceneObject* Person(const std::string& tmpl, glm::vec3 at, Transform* route) {
        std::string error;
        auto t = Assets::Load<Template>(tmpl, error);
        EXPECT_TRUE(t) << error;
        if (!t) return nullptr;
        SceneObject* o = SceneLoader::Instantiate(*t, at, glm::quat(1, 0, 0, 0));
        // Set right after instantiation, before another frame runs, so the person already has its
        // route when its one-second wait begins.
        if (route) o->GetComponent<CivilianBehavior>()->wayPoint = route;
        return o;
    }
    // The tests read three values here: 0 for the idle pose, 1 for walking and -1 for a hostage.
    static float StateFloat(SceneObject* o) {
        return o->GetComponentInChildren<Animator>()->GetFloat("state");
    }
    // Footstep copies shown so far (the dust outlives the test).
    int Steps() const {
        int n = 0;
        // Counts active copies, not spawns: a copy reused while still showing would not raise the
        // number.
        for (Transform* c : pools->transform().children()) n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    ObjectPoolingManager* pools = nullptr;
};

TEST_F(CivilianBehaviorTest, AWalkerSetsOffASecondAfterStartVisitsBothPointsAndStopsAtTheLast) {
    SceneObject* o = Person("templates/CivilianWalker", {0, 0, 0}, Route({{4, 0, 0}, {4, 0, 5}}));
    auto* c = o->GetComponent<CivilianBehavior>();
    const float start = Time::time();
    float setOff = -1, arrived = -1, peak = 0;
    std::vector<int> visited;
    // Twelve seconds at 60 frames each. The route is 4 + 5 = 9 m, about 6 s at 1.5 m/s, plus the
    // second of waiting.
    for (int i = 0; i < 60 * 12 && arrived < 0; ++i) {
        Frames(1);
        // Setting off is judged by distance covered, not by state. At 1.5 m/s the 5 cm take about
        // 0.03 s, well inside the 0.15 s tolerance below.
        if (setOff < 0 && c->DistanceTo({0, 0, 0}) > 0.05f) setOff = Time::time() - start;
        // Notes an index only when it changes, and only while there is a target, so the waiting
        // second adds nothing to the list.
        if (c->target && (visited.empty() || visited.back() != c->currentPoint)) visited.push_back(c->currentPoint);
        peak = std::max(peak, StateFloat(o));
        // The first Idle ends the loop, so this counts on a walker not being Idle while it waits
        // to set off.
        if (c->state == State::Idle) arrived = Time::time();
    }
    ASSERT_GT(arrived, 0) << "never reached the end of its route";
    EXPECT_NEAR(setOff, 1.0f, 0.15f);
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    EXPECT_LT(c->DistanceTo({4, 0, 5}), 0.25f);
    EXPECT_FLOAT_EQ(peak, 1) << "walking pose";
    const glm::vec3 there = o->transform().position();
    // Gives the animator time to blend back to 0 and would expose a walk that starts over.
    Seconds(2);
    EXPECT_EQ(c->state, State::Idle);
    EXPECT_LT(c->DistanceTo(there), 0.05f) << "stays at its last point";
    EXPECT_NEAR(StateFloat(o), 0, 1e-4f) << "back to the idle pose";
    EXPECT_TRUE(o->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// A hostage stays put whether it waits on its own or is told to move on, as a flee call tells everyone.
TEST_F(CivilianBehaviorTest, AHostageNeverWalksWhateverItsRoute) {
    // Both hostages share one scene, at x = -3 and x = 3, so the first is still there while the
    // second is checked.
    for (bool told : {false, true}) {
        SCOPED_TRACE(told ? "told to move" : "left alone");
        SceneObject* o = Person("templates/CivilianHostage", {told ? 3.f : -3.f, 0, 0},
                                Route({{told ? 3.f : -3.f, 0, 4}, {0, 0, 8}}));
        auto* c = o->GetComponent<CivilianBehavior>();
        const glm::vec3 at = o->transform().position();
        // Longer than the second a walker waits, so the order to move arrives after the moment a
        // walk would have begun by itself.
        Seconds(1.5);
        if (told) c->CallOperation("MoveToNextPoint");
        Seconds(3);
        EXPECT_EQ(c->state, State::Hostage);
        EXPECT_FALSE(c->target);
        EXPECT_LT(c->DistanceTo(at), 0.01f);
        EXPECT_FLOAT_EQ(StateFloat(o), -1);
        EXPECT_TRUE(o->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hostage"));
    }
    // Checked once, after both cases, so it covers the two hostages together.
    EXPECT_EQ(Steps(), 0);
}

TEST_F(CivilianBehaviorTest, FootstepsComeFromThePoolEveryThreeTenthsOfASecondOnlyWhileWalking) {
    SceneObject* o = Person("templates/CivilianWalker", {0, 0, 0}, Route({{0, 0, 6}}));
    auto* c = o->GetComponent<CivilianBehavior>();
    Transform* foot = c->playerBottomTransform.get();
    ASSERT_TRUE(foot);
    std::vector<float> times;
    int seen = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        // Steps come 0.3 s apart and a frame lasts 1/60 s, so a change in the count means one new
        // copy.
        if (Steps() == seen) continue;
        seen = Steps();
        times.push_back(Time::time());
        // The newest copy sits at the back of the queue: where the foot is now, upright.
        const PooledObject* newest = pools->poolDictionary["Step"].back().get();
        // The foot moves about 2.5 cm a frame at 1.5 m/s, so 0.1 m allows for a few frames between
        // placing and reading.
        EXPECT_LT(glm::distance(newest->transform().position(), foot->position()), 0.1f);
        EXPECT_LT(glm::angle(newest->transform().rotation()), 1e-4f);
    }
    ASSERT_EQ(c->state, State::Idle);
    // Four seconds of walking at 0.3 s a step gives about 13, so five is a loose lower bound that
    // keeps the interval checks below from running on almost nothing.
    ASSERT_GE(times.size(), 5u) << "a 6 m walk at 1.5 m/s";
    EXPECT_GT(times.front(), 1.0f) << "none before setting off";
    // Due once 0.3 s have passed, so on the first physics step after that.
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.3f - 1e-4f);
        // Times are read once a frame, not on the physics step itself, hence room for a second
        // step.
        EXPECT_LT(times[i] - times[i - 1], 0.3f + 2 * Time::fixedDeltaTime() + 1e-4f);
    }
    const int whileWalking = Steps();
    Seconds(2);
    EXPECT_EQ(Steps(), whileWalking) << "none after stopping";
}

TEST_F(CivilianBehaviorTest, ASpawnedCivilianTakesItsRouteAndFleesAlongItWhenTold) {
    Transform* route = Route({{-4, 0, 2}, {-4, 0, 6}});
    SceneObject* spawn = scene->CreateObject("Spawn");
    spawn->transform().SetPosition({0, 0, 2});
    std::string error;
    auto* gen = scene->CreateObject("Civilians")->AddComponent<CivilianGenerator>();
    gen->civlian = {{TemplateRef{"templates/Civilian", Assets::Load<Template>("templates/Civilian", error)},
                     &spawn->transform(), route, 100}};
    gen->Spawn();
    ASSERT_EQ(gen->civilianInstanceList.size(), 1u);
    // Fetched before OnFlee, which empties the list; the person itself stays in the scene and is
    // followed through this pointer.
    SceneObject* o = gen->civilianInstanceList[0].get();
    auto* c = o->GetComponent<CivilianBehavior>();
    EXPECT_EQ(c->wayPoint.get(), route);
    EXPECT_EQ(o->GetComponent<CharacterDamage>()->health, 100) << "the health share is not a civilian's";
    Seconds(3);
    EXPECT_EQ(c->state, State::Idle) << "an idle civilian waits for the call";
    EXPECT_LT(c->DistanceTo({0, 0, 2}), 0.01f);
    gen->OnFlee();
    EXPECT_TRUE(gen->civilianInstanceList.empty());
    // Idle alone would end the loop at once, since the civilian is Idle before it flees; only Idle
    // at the last index means it has arrived.
    for (int i = 0; i < 60 * 8 && !(c->currentPoint == 1 && c->state == State::Idle); ++i) Frames(1);
    EXPECT_EQ(c->state, State::Idle);
    EXPECT_EQ(c->currentPoint, 1);
    EXPECT_LT(c->DistanceTo({-4, 0, 6}), 0.25f);
}

// Enemies look for the player's side only; the player's shots still find a civilian's body.
TEST_F(CivilianBehaviorTest, EnemiesIgnoreCiviliansButThePlayersShotsHurtThemAndDeathEndsTheWalk) {
    SceneObject* o = Person("templates/CivilianWalker", {0, 0, 0}, Route({{0, 0, 10}}));
    std::string error;
    auto soldier = Assets::Load<Template>("templates/EnemySoldier", error);
    ASSERT_TRUE(soldier) << error;
    auto* enemy = SceneLoader::Instantiate(*soldier, {3, 0, 4}, glm::quat(1, 0, 0, 0))->GetComponent<EnemyBehavior>();
    enemy->state = EnemyBehavior::State::Ambush;
    enemy->canSpeak = false;
    Seconds(2);
    EXPECT_FALSE(enemy->playerTransform) << "a civilian is nobody's target";

    // About chest height. The ray starts 10 m to the side and is 20 m long, so it meets the body
    // halfway.
    const glm::vec3 chest = o->transform().position() + glm::vec3(0, 1.3f, 0);
    RaycastHit hit;
    // Collide makes the query report trigger colliders as well as solid ones.
    ASSERT_TRUE(Physics::Raycast(chest + glm::vec3(-10, 0, 0), {1, 0, 0}, hit, 20, ShotLayers(),
                                 QueryTriggerInteraction::Collide));
    IDamage* part = hit.gameObject()->GetComponent<IDamage>();
    ASSERT_TRUE(part) << "the ray stopped on " << hit.gameObject()->name;
    auto* health = o->GetComponent<CharacterDamage>();
    // Health goes from 100 to 70, and the second hit of 100 is more than what is left.
    part->OnHit(30, hit.point, hit.normal, Shooter(90));
    EXPECT_EQ(health->health, 70);
    part->OnHit(100, hit.point, hit.normal, Shooter(90));
    ASSERT_TRUE(health->isDead);
    const glm::vec3 fell = o->transform().position();
    Seconds(2);
    EXPECT_LT(o->GetComponent<CivilianBehavior>()->DistanceTo(fell), 0.2f) << "no further than it takes to stop";
    const AnimatorStateInfo fall = o->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(fall.IsName("Death"));
    // normalizedTime counts in clip lengths, so 1 or more means the fall has played through once.
    EXPECT_GE(fall.normalizedTime, 1) << "lies still at the end of its fall";
}

// The bot only fires at an enemy it can see, and a civilian's body in the line hides the enemy.
TEST_F(CivilianBehaviorTest, TheBotCannotSeeAnEnemyThroughACivilian) {
    std::string error;
    auto soldier = Assets::Load<Template>("templates/EnemySoldier", error);
    ASSERT_TRUE(soldier) << error;
    SceneObject* enemy = SceneLoader::Instantiate(*soldier, {0, 0, 12}, QuatFromEuler({0, 180, 0}));
    enemy->GetComponent<EnemyBehavior>()->freeze = true;
    // Without a route this civilian stays at z = 6, halfway between the eye at z = 0 and the
    // soldier at z = 12.
    SceneObject* o = Person("templates/Civilian", {0, 0, 6}, nullptr);
    Frames(2);
    Transform* head = enemy->transform().Find("Model/Hips/Spine/Neck/Head");
    ASSERT_TRUE(head);
    // At the height of the head, so the line of sight is level and runs straight along z.
    const glm::vec3 eye(0, head->position().y, 0);
    BotSenses senses;
    EXPECT_FALSE(senses.CanSee(eye, head->position(), *enemy)) << "the civilian stands in the way";
    // Warp moves the agent together with its object, so the agent does not hold on to its old
    // place on the mesh.
    o->GetComponent<NavMeshAgent>()->Warp({3, 0, 6});
    Frames(2);
    EXPECT_TRUE(senses.CanSee(eye, head->position(), *enemy)) << "with the civilian aside";
}

// Calls InitialSetting directly, with no spawner and no frame in between. The id must reach both
// the behavior and its damage component, and the health must set the maximum as well as the
// current value.
TEST_F(CivilianBehaviorTest, GustavoTakesTheSpawnersIdAndHealth) {
    std::string error;
    auto t = Assets::Load<Template>("templates/Gustavo", error);
    ASSERT_TRUE(t) << error;
    SceneObject* o = SceneLoader::Instantiate(*t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    o->GetComponent<GustavoBehavior>()->InitialSetting(417, nullptr, 250, false);
    auto* d = o->GetComponent<CharacterDamage>();
    EXPECT_EQ(o->GetComponent<GustavoBehavior>()->characterID, 417);
    EXPECT_EQ(d->characterID, 417);
    EXPECT_EQ(d->health, 250);
    EXPECT_EQ(d->maxHealth, 250);
}
}  // namespace
