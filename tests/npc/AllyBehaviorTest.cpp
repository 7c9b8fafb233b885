// The ally's brain in a small yard, with a stand-in for the player and enemy stand-ins.
#include <gtest/gtest.h>

#include <functional>

#include "SoldierYard.h"
#include "npc/AllyBehavior.h"
#include "npc/Cover.h"
#include "npc/PlayerAllyController.h"
#include "platform/render/Camera.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

namespace {
using State = AllyBehavior::State;
using Mode = AllyBehavior::Mode;

// Each test spawns an ally with Ally(), a player with Player() and targets with Enemy(), steps the
// scene with Run, Until or Frames, then reads the ally's public state. Until returns quietly when
// its time limit passes, so a test has to check the awaited condition again afterwards.
class AllyBehaviorTest : public SoldierYard {
protected:
    AllyBehaviorTest() : SoldierYard("templates/Ally", 300) {}
    SceneObject* Player(glm::vec3 at) {
        CharacterDamage* d = PlayerStandIn(at);
        d->GetComponent<Rigidbody>()->isKinematic = true;
        player = &d->gameObject();
        return player;
    }
    // Takes a point on the ground. Needs an earlier Player() call, since `player` is null until
    // then.
    void MovePlayer(glm::vec3 at) { player->transform().SetPosition(at + glm::vec3(0, 0.9f, 0)); }
    // A target as a soldier presents itself: its capsule on "Ignore Raycast", tagged "Enemy".
    SceneObject* Enemy(glm::vec3 at, const std::string& tag = "Enemy") {
        SceneObject* o = scene->CreateObject(tag);
        o->tag = tag;
        o->layer = Layers::NameToLayer("Ignore Raycast");
        // Half of the 1.8 capsule height, so the capsule stands on `at`: for y 0 it spans 0 to
        // 1.8.
        o->transform().SetPosition(at + glm::vec3(0, 0.9f, 0));
        auto* c = o->AddComponent<CapsuleCollider>();
        c->radius = 0.35f;
        c->height = 1.8f;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        return o;
    }
    // The identity rotation faces it along +z, so enemies placed at negative z start behind it.
    // Only the weapon at index 0 feeds `shots`.
    AllyBehavior* Ally(glm::vec3 at) {
        SceneObject* s = SceneLoader::Instantiate(*tmpl, at, glm::quat(1, 0, 0, 0));
        auto* a = s->GetComponent<AllyBehavior>();
        a->GetComponent<CharacterInventory>()->weaponList.at(0)->OnFireBoundEvent.AddListener([this] { ++shots; });
        return a;
    }
    // Height is dropped because the compared points sit at different levels: a cover's centre is
    // 0.9 up, while a defend point can lie on the ground.
    static float Flat(const AllyBehavior* a, glm::vec3 p) {
        glm::vec3 d = a->transform().position() - p;
        d.y = 0;
        return glm::length(d);
    }
    SceneObject* player = nullptr;
};

TEST_F(AllyBehaviorTest, FollowsAFarPlayerStopsWithinReachAndStaysUntilThePlayerIsTenFurther) {
    Player({0, 0, 30});
    AllyBehavior* a = Ally({0, 0, 0});
    // With a reach of 10, following starts beyond 20 and ends inside 10. The band between keeps
    // the ally from starting and stopping at every small step of the player.
    a->reachDistance = 10;
    Run(1.2);
    EXPECT_TRUE(a->playerTransform) << "found the player a second after start-up";
    EXPECT_EQ(a->state, State::Move) << "30 away is past reach + 10";
    Until([&] { return a->state == State::Idle; }, 20);
    ASSERT_EQ(a->state, State::Idle);
    const float stopped = glm::distance(a->transform().position(), player->transform().position());
    EXPECT_LT(stopped, 10.f);
    EXPECT_GT(stopped, 8.f) << "stops as soon as it is within reach";
    // 18 away is within reach + 10: it stays; 22 away it follows again.
    const glm::vec3 at = a->transform().position();
    // Measured from where the ally stopped, not from the origin, and at its own x, so the whole
    // gap lies along z.
    MovePlayer({at.x, 0, at.z + 18});
    Run(2);
    EXPECT_EQ(a->state, State::Idle);
    EXPECT_LT(Flat(a, at), 0.3f);
    MovePlayer({at.x, 0, at.z + 22});
    Run(0.5);
    EXPECT_EQ(a->state, State::Move);
}

// The player stands 2 away, so the ally has no reason to follow and the enemy's distance alone
// decides. 80 and 120 lie on either side of the limit.
TEST_F(AllyBehaviorTest, AnIdleFollowerEngagesAnEnemyWithinAHundredOnly) {
    struct Case {
        float distance;
        bool engages;
    } cases[] = {{80, true}, {120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Player({0, 0, 2});
        AllyBehavior* a = Ally({0, 0, 0});
        SceneObject* enemy = Enemy({0, 0, -c.distance});
        shots = 0;
        Run(5);
        // Works for both cases: at 120 the comparison must be false, which a null target satisfies
        // too.
        EXPECT_EQ(a->target.get() == &enemy->transform(), c.engages);
        EXPECT_EQ(shots > 0, c.engages);
        Destroy(&a->gameObject());
        Destroy(enemy);
        Destroy(player);
        // Steps the scene once without the old ally, enemy and player, so the 120 case cannot pick
        // up the enemy left from the 80 case.
        Frames(1);
    }
}

// A cycle runs from Attack (shooting) to Pause (lowering and reloading) and back. While it runs
// allowAttack stays false; ending it must set the flag again, or no later cycle could be told from
// a running one.
TEST_F(AllyBehaviorTest, AnAttackCycleShootsThenReloadsAndATargetGoneMidBurstEndsItAtOnce) {
    Player({0, 0, 2});
    AllyBehavior* a = Ally({0, 0, 0});
    SceneObject* enemy = Enemy({0, 0, -30});
    Until([&] { return a->state == State::Attack; }, 5);
    ASSERT_EQ(a->state, State::Attack);
    EXPECT_TRUE(a->attackCycleRunning());
    EXPECT_FALSE(a->allowAttack);
    Until([&] { return a->state == State::Pause; }, 3);
    // Taken on the first sight of Pause, so a shot in the 2.5 seconds that follow shows up as a
    // difference.
    const int burst = shots;
    EXPECT_GT(burst, 5) << "shoots through the burst";
    Run(2.5);
    EXPECT_EQ(shots, burst) << "no shot while lowering the weapon and reloading";
    Until([&] { return a->state == State::Attack; }, 4);
    ASSERT_EQ(a->state, State::Attack) << "the next cycle while the enemy lives";
    Destroy(enemy);
    Frames(2);
    EXPECT_EQ(a->state, State::Idle);
    EXPECT_FALSE(a->attackCycleRunning());
    EXPECT_TRUE(a->allowAttack);
}

// A following ally that sees an enemy runs for a free cover near the player (not the one nearer
// itself but far from him), shooting on the way, holds it and fights from it. One behind a wall is
// not fought at all.
TEST_F(AllyBehaviorTest, AFollowerTakesACoverNearThePlayerAndShootsFromIt) {
    Player({0, 0, 2});
    AllyBehavior* a = Ally({-6, 0, 0});
    // A trigger, so the ally can walk into the box instead of being stopped by it. The "Cover" tag
    // marks it as free and is lost once a character takes it.
    auto cover = [&](glm::vec3 at) {
        SceneObject* o = scene->CreateObject("Cover");
        o->tag = "Cover";
        o->layer = Layers::NameToLayer("Cover");
        o->transform().SetPosition(at + glm::vec3(0, 0.9f, 0));
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<Cover>();
    };
    Cover* byPlayer = cover({3, 0, 0});
    Cover* byAlly = cover({-16, 0, 0});  // nearer the ally, 19 from the player
    SceneObject* hidden = Enemy({-30, 0, -20});
    SceneObject* wall = scene->CreateObject("Wall");
    // Spans x -31 to -17 at z -14. The straight line from the ally at (-6, 0) to the hidden enemy
    // at (-30, -20) crosses that z at x -22.8, inside the wall.
    wall->transform().SetPosition({-24, 2, -14});
    wall->AddComponent<BoxCollider>()->size = {14, 4, 0.5f};
    Run(4);
    EXPECT_NE(a->target.get(), &hidden->transform()) << "not an enemy behind a wall";
    EXPECT_EQ(shots, 0);
    SceneObject* enemy = Enemy({0, 0, -30});
    Until([&] { return a->holdingCover; }, 10);
    ASSERT_TRUE(a->holdingCover);
    EXPECT_EQ(a->currentCover.get(), &byPlayer->transform());
    EXPECT_LT(Flat(a, byPlayer->transform().position()), 1.f);
    EXPECT_TRUE(byAlly->IsFree());
    EXPECT_EQ(a->target.get(), &enemy->transform());
    // Shots fired on the run to the cover are already in the count, so only the growth from here
    // proves fire from inside it.
    const int before = shots;
    const glm::vec3 at = a->transform().position();
    Run(6);
    EXPECT_GT(shots, before + 5) << "shooting from the cover";
    EXPECT_LT(Flat(a, at), 0.5f) << "and staying in it";
    EXPECT_TRUE(a->holdingCover);
}

// The player's controller aims the defend command with a ray from the middle of the view.
TEST_F(AllyBehaviorTest, DefendGoesToTheGroundOrCoverUnderTheCrosshairButNotToAWall) {
    Player({0, 0, 0});
    auto* controller = player->AddComponent<PlayerAllyController>();
    AllyBehavior* a = Ally({2, 0, 0});
    controller->SetAlly(&a->gameObject());
    SceneObject* marker = scene->CreateObject("DefendMarker");
    SceneObject* eye = scene->CreateObject("Eye");
    Camera* camera = eye->AddComponent<Camera>();
    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({-20, 2, 0});
    // Scaling the unit box gives a wall 1 thick, 4 high and 6 wide, tall enough to stop a level
    // ray from 1.6 up.
    wall->transform().SetLocalScale({1, 4, 6});
    wall->AddComponent<BoxCollider>();
    SceneObject* cover = scene->CreateObject("CoverBox");
    cover->tag = "Cover";
    cover->layer = Layers::NameToLayer("Cover");
    cover->transform().SetPosition({0, 0.9f, -12});
    cover->AddComponent<BoxCollider>()->isTrigger = true;
    cover->AddComponent<Cover>();
    Run(1.5);
    // Looking down the yard so the ray meets the ground 30 away.
    const float pitch = glm::degrees(std::atan2(1.6f, 30.f));
    eye->transform().SetPosition({0, 1.6f, 0});
    eye->transform().SetRotation(QuatFromEuler({pitch, 0, 0}));
    // The first argument is the command (0 follow, 1 defend, 2 attack), the second the index of
    // the ally. The eye is 1.6 up and the pitch drops 1.6 over 30, so the ray lands at z 30.
    controller->OnCommadAlly(1, 0, camera, marker);
    EXPECT_EQ(a->mode, Mode::Defend);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(marker->transform().position().z, 30, 0.5f);
    Until([&] { return Flat(a, a->defendPoint) < 0.6f; }, 20);
    EXPECT_LT(Flat(a, {0, 0, 30}), 0.6f) << "walked to the point";
    // Aimed at a wall: no command, the marker hidden.
    eye->transform().SetRotation(QuatFromEuler({0, -90, 0}));
    // The new yaw of -90 looks along -x, straight at the wall. Keeping the old point shows that
    // the refused command left the ally's orders alone.
    const glm::vec3 before = a->defendPoint;
    controller->OnCommadAlly(1, 0, camera, marker);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(a->defendPoint, before);
    // Aimed at a cover: the ally takes it.
    eye->transform().SetRotation(QuatFromEuler({glm::degrees(std::atan2(0.7f, 12.f)), 180, 0}));
    // The cover's centre is 0.7 below the eye and 12 away along -z, hence the pitch and the half
    // turn. The ally starts near z 30, so it has some 42 to walk.
    controller->OnCommadAlly(1, 0, camera, marker);
    EXPECT_TRUE(marker->activeSelf());
    Until([&] { return !cover->CompareTag("Cover"); }, 25);
    EXPECT_EQ(cover->tag, Cover::kTakenTag) << "the ally is in the cover";
    EXPECT_LT(Flat(a, {0, 0, -12}), 1.5f);
    // A command to an ally that is not there is not sent.
    controller->OnCommadAlly(0, 5, camera, marker);
    // Command 0 is follow, so had it reached this ally the mode would no longer be Defend.
    EXPECT_EQ(a->mode, Mode::Defend);
}

TEST_F(AllyBehaviorTest, AttackPicksTheNearestEnemyOrMachineThenHoldsUntilTheNextFollow) {
    Player({0, 0, 0});
    AllyBehavior* a = Ally({2, 0, 0});
    Enemy({0, 0, -300});
    // At 200 it is nearer than the enemies at 300 and 600, and its different tag must not rule it
    // out. All three are beyond the 100 at which an idle follower engages by itself.
    SceneObject* machine = Enemy({0, 0, 200}, "Machine");
    Enemy({0, 0, 600});
    Run(1.5);
    a->OnCommandAlly(2, glm::vec3(0));
    EXPECT_EQ(a->mode, Mode::Attack);
    EXPECT_EQ(a->target.get(), &machine->transform());
    // Indexed by command number: 0 is the follow marker, 2 the attack marker.
    ASSERT_EQ(a->commandUI.size(), 3u);
    EXPECT_FALSE(a->commandUI[0]->activeSelf());
    EXPECT_TRUE(a->commandUI[2]->activeSelf()) << "the attack marker shows";
    const glm::vec3 at = a->transform().position();
    MovePlayer({0, 0, 40});
    shots = 0;
    Run(4);
    EXPECT_LT(Flat(a, at), 0.3f) << "no following";
    EXPECT_EQ(shots, 0) << "no shooting";
    a->OnCommandAlly(0, glm::vec3(0));
    EXPECT_EQ(a->mode, Mode::Follow);
    // Checked without stepping a frame: the command itself sets the state, with the player now
    // about 40 away.
    EXPECT_EQ(a->state, State::Move);
    EXPECT_TRUE(a->commandUI[0]->activeSelf());
}

TEST_F(AllyBehaviorTest, AControlledAllyWalksOneLegPerCallAndAFollowerIgnoresARoute) {
    Player({0, 0, -5});
    AllyBehavior* a = Ally({0, 0, 0});
    SceneObject* route = scene->CreateObject("Route");
    for (glm::vec3 p : {glm::vec3(6, 0, 0), glm::vec3(6, 0, 8)})
        scene->CreateObject("P", &route->transform())->transform().SetPosition(p);
    a->AssignWaypoint(&route->transform());
    EXPECT_FALSE(a->wayPoint) << "not in controlled mode";
    // AssignWaypoint takes a route in this mode only, so the mode has to be set before the second
    // call.
    a->mode = Mode::Controlled;
    a->AssignWaypoint(&route->transform());
    Run(1.5);
    a->OnCommandWaypointAlly();
    Until([&] { return a->state == State::Idle; }, 10);
    // Idle alone proves no walk, as an ally that never set off is idle too; the distance check
    // tells them apart, since it began 6 away.
    EXPECT_LT(Flat(a, {6, 0, 0}), 1.0f);
    // Already the index of the next leg's target, advanced on arrival and not by the next call.
    EXPECT_EQ(a->currentPoint, 1);
    Run(1);
    EXPECT_LT(Flat(a, {6, 0, 0}), 1.0f) << "waits for the next call";
    a->OnCommandWaypointAlly();
    Until([&] { return a->state == State::Idle; }, 10);
    EXPECT_LT(Flat(a, {6, 0, 8}), 1.0f);
    a->OnCommandWaypointAlly();
    EXPECT_EQ(a->state, State::Idle) << "past the last point nothing happens";
}
}  // namespace
