// The soldier's brain in a small yard, with a stand-in for the player.
#include <gtest/gtest.h>

#include <vector>

#include "SoldierYard.h"
#include "npc/Cover.h"
#include "npc/EnemyBehavior.h"
#include "platform/anim/Animation.h"
#include "player/CharacterAnimation.h"
#include "weapons/CharacterInventory.h"
#include "weapons/Grenade.h"
#include "weapons/WeaponBehavior.h"

namespace {
using State = EnemyBehavior::State;
using Behavior = EnemyBehavior::Behavior;

class EnemyBehaviorTest : public SoldierYard {
protected:
    EnemyBehaviorTest() : SoldierYard("templates/EnemySoldier", 80) {}
    // The player stand-in: a body capsule that takes hits like the real one.
    CharacterDamage* Player(glm::vec3 at) {
        CharacterDamage* d = PlayerStandIn(at);
        auto* rb = d->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = 400;
        // With gravity off and everything frozen, hits and pushes cannot move the player, so the
        // distance a test sets up stays as it is.
        rb->constraints = RigidbodyConstraints::FreezeAll;
        CharacterBodyPartDamage* body = d->gameObject().AddComponent<CharacterBodyPartDamage>();
        // Ties the capsule to the player's health, so that a hit on this body part counts against
        // it.
        body->characterDamageComponent = d;
        return d;
    }
    // A soldier at `at` facing -z, with its route's points (none: it stands where it is).
    EnemyBehavior* Soldier(glm::vec3 at, Behavior behavior, std::vector<glm::vec3> route = {}) {
        SceneObject* s = SceneLoader::Instantiate(*tmpl, at, QuatFromEuler({0, 180, 0}));
        auto* e = s->GetComponent<EnemyBehavior>();
        e->behavior = behavior;
        e->launchDelay = 0.1f;
        e->canSpeak = false;
        if (!route.empty()) {
            SceneObject* r = scene->CreateObject("Route");
            for (auto& p : route) scene->CreateObject("P", &r->transform())->transform().SetPosition(p);
            e->wayPoint = &r->transform();
        } else {
            // Without a route the soldier starts in Ambush and fights from where it stands.
            e->state = State::Ambush;
        }
        // Needs the inventory to hold its weapon as soon as the soldier is instantiated, since no
        // frame has run yet.
        WeaponBehavior* gun = Gun(e);
        gun->OnFireBoundEvent.AddListener([this] { ++shots; });
        return e;
    }
    static WeaponBehavior* Gun(EnemyBehavior* e) {
        auto* inv = e->GetComponent<CharacterInventory>();
        return inv->weaponList.at(0).get();
    }
    Cover* MakeCover(glm::vec3 at) {
        SceneObject* o = scene->CreateObject("Cover");
        // The tag marks a cover as free; a taken one is tagged Untagged until it is released.
        o->tag = "Cover";
        o->layer = Layers::NameToLayer("Cover");
        o->transform().SetPosition(at + glm::vec3(0, 0.9f, 0));
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<Cover>();
    }
};

TEST_F(EnemyBehaviorTest, WalksItsRoutePointByPointThenPausesAndShootsAboutASecondLater) {
    Player({0, 0, -25});
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Stand, {{3, 0, 0}, {3, 0, -4}, {0, 0, -6}});
    std::vector<int> reached;
    float arrived = -1;
    for (int i = 0; i < 60 * 12 && arrived < 0; ++i) {
        Frames(1);
        // Records each change of index, starting with the first point it heads for, so a skipped
        // or repeated point would show in the list.
        if (reached.empty() || reached.back() != e->currentPoint) reached.push_back(e->currentPoint);
        if (e->state == State::Pause) arrived = Time::time();
    }
    ASSERT_GT(arrived, 0) << "never got to the end of its route";
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_LT(e->DistanceTo({0, 0, -6}), 0.25f);
    EXPECT_TRUE(e->playerTransform) << "found its enemy on the way";
    // The clock starts on the frame the soldier pauses at its last point, so the walk is not part
    // of this time.
    const float firstShot = Until([&] { return shots > 0; }, 3);
    EXPECT_NEAR(firstShot, 1.0f, 0.1f) << "half a second ready, half a second aiming";
    EXPECT_EQ(e->state, State::Attack);
}

TEST_F(EnemyBehaviorTest, ACycleShootsTwoBurstsReloadsAndStartsOver) {
    CharacterDamage* player = Player({0, 0, -20});
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Stand);
    Until([&] { return shots > 0; }, 3);
    // Timing starts at the first shot, which leaves out the time spent getting ready and aiming.
    // From here to the reload is 1.5 + 0.5 + 2.0 = 4 s.
    const float t0 = Time::time();
    Until([&] { return e->state == State::Pause; }, 8);
    EXPECT_NEAR(Time::time() - t0, 1.5f + 0.5f + 2.0f, 0.1f) << "two windows of fire with a break between";
    EXPECT_TRUE(e->isInReloadState);
    const int fired = shots;
    EXPECT_GE(fired, 20);
    // Kept shorter than the pause between bursts, so that any shot counted here would be one fired
    // during the reload.
    Seconds(1.3f);
    EXPECT_EQ(shots, fired) << "no shot while reloading";
    Until([&] { return shots > fired; }, 4);
    EXPECT_LT(player->health, 100) << "some of them hit";
}

TEST_F(EnemyBehaviorTest, APlayerBehindAWallIsNotHit) {
    CharacterDamage* player = Player({0, 0, -15});
    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({0, 2, -10});
    // Spans x from -5 to 5 and y from 0 to 4, across the whole line between the soldier and the
    // player 15 m away.
    wall->AddComponent<BoxCollider>()->size = {10, 4, 0.5f};
    Soldier({0, 0, 0}, Behavior::Stand);
    Seconds(12);
    // Without this check the test would also pass if the soldier never fired.
    EXPECT_GT(shots, 20) << "it shoots at him all the same";
    EXPECT_EQ(player->health, 100);
}

TEST_F(EnemyBehaviorTest, NextToItsEnemyItFightsHandToHand) {
    CharacterDamage* player = Player({0, 0, -1.2f});
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Stand);
    e->state = State::Pause;  // waiting: it reacts to a close enemy on its own
    // Given by hand, so the reaction does not depend on the soldier finding its enemy first.
    e->playerTransform = &player->transform();
    Until([&] { return e->state == State::Melee; }, 3);
    ASSERT_EQ(e->state, State::Melee);
    // Shooting and melee run as separate cycles; the first has to be over once the second takes
    // hold.
    EXPECT_FALSE(e->attackCycleRunning());
    Seconds(1.1f);
    ASSERT_TRUE(SceneManager::Find("MeleeHit")) << "the blow is struck";
    Seconds(0.5f);
    // Health drops from 100 to 50, so exactly one blow may land in the 1.6 s since melee began.
    EXPECT_EQ(player->health, 50) << "one blow of fifty";
    EXPECT_TRUE(e->meleeCycleRunning());
    // Out of reach, it goes back to shooting.
    player->transform().SetPosition({0, 0.9f, -12});
    Until([&] { return e->state == State::Attack; }, 4);
    EXPECT_EQ(e->state, State::Attack);
}

// After its reload an aggressive soldier decides: far off it dashes to a cover or charges; at 10
// with a free cover it retreats there and fights from it; close by it fights hand to hand.
TEST_F(EnemyBehaviorTest, AnAggressiveSoldierDecidesByDistance) {
    struct Case {
        float distance;
        bool cover;
    } cases[] = {{20, true}, {10, true}, {10, false}, {4, false}};
    for (const Case& c : cases) {
        SetUp();
        Player({0, 0, -c.distance});
        Cover* cover = c.cover ? MakeCover({6, 0, -2}) : nullptr;
        EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Aggressive, {{0, 0, 0}});  // a route: it may move
        Until([&] { return e->isInReloadState; }, 9);             // the reload
        Until([&] { return e->state != State::Pause; }, 6);     // the decision (or the next cycle)
        const std::string at = std::to_string(c.distance) + (c.cover ? " with cover" : "");
        if (c.distance > 15) {
            const State expect = e->randomDecision == 1 ? State::Confront : State::Position;
            EXPECT_EQ(e->state, expect) << at << " decision " << e->randomDecision;
            EXPECT_EQ(e->fragAttackTurn, e->randomDecision == 2 ? 1 : 2) << at;
        } else if (c.distance < 6) {
            EXPECT_EQ(e->state, State::Melee) << at;
        } else if (c.cover) {
            EXPECT_EQ(e->state, State::FleeAttack) << at;
            Until([&] { return e->holdingCover; }, 8);
            EXPECT_TRUE(e->holdingCover) << at << ": it takes the cover it ran for";
            EXPECT_TRUE(cover->HeldBy(e->gameObject())) << at;
            EXPECT_TRUE(e->attackCycleRunning()) << at << ": and fights from it";
        } else {
            EXPECT_EQ(e->state, State::Ready) << at << ": no cover, so it stays and cycles";
        }
        TearDown();
    }
    SetUp();
}

TEST_F(EnemyBehaviorTest, ADefensiveSoldierSwitchesItsShootingPoseEveryCycle) {
    Player({0, 0, -20});
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Defensive);
    std::vector<float> poses;
    for (int cycle = 0; cycle < 3; ++cycle) {
        Until([&] { return e->state == State::Ready; }, 9);
        poses.push_back(e->defaultAttackState);
        // Waits for Ready to end; otherwise the next round would read the same cycle's pose again.
        Until([&] { return e->state != State::Ready; }, 9);
    }
    EXPECT_EQ(poses, (std::vector<float>{0.4f, 0.7f, 0.4f}));
}

TEST_F(EnemyBehaviorTest, ARiderHoldsStillUntilItGetsOffAndThenAmbushes) {
    Player({0, 0, -20});
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Stand);
    // Replaces the Ambush that Soldier sets for a soldier without a route, so it is not already
    // fighting when it mounts.
    e->state = State::Idle;
    // The second argument ends up as the search radius, as the check on searchRadius shows.
    e->SetStateRuntime("Ride", 5);
    EXPECT_TRUE(e->stayAtPoint);
    EXPECT_FLOAT_EQ(e->searchRadius, 5);
    EXPECT_FALSE(e->GetComponent<CapsuleCollider>()->enabled());
    // A soldier in Ambush would have fired within this time, so zero shots means the ride holds it
    // back.
    Seconds(3);
    EXPECT_EQ(shots, 0);
    e->SetStateRuntime("Drive", 50);
    // Active is what ends the ride: the soldier goes to Ambush and starts to shoot.
    e->SetStateRuntime("Active", 50);
    EXPECT_EQ(e->state, State::Ambush);
    Until([&] { return shots > 0; }, 3);
    EXPECT_GT(shots, 0);
}

TEST_F(EnemyBehaviorTest, ARagdollDeathFreesItsCoverAndANormalOneLeavesACorpse) {
    CharacterDamage* player = Player({0, 0, -20});
    (void)player;
    Cover* cover = MakeCover({0, 0, 0});
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Stand);
    Seconds(0.5f);
    ASSERT_FALSE(cover->IsFree());
    e->currentCover = &cover->transform();
    auto* damage = e->GetComponent<CharacterDamage>();
    damage->deadBody = TemplateRef{};  // no corpse: it goes limp in place
    damage->Die(nullptr);
    EXPECT_TRUE(cover->IsFree());
    EXPECT_FALSE(e->enabled());

    EnemyBehavior* second = Soldier({5, 0, 0}, Behavior::Stand);
    Seconds(0.5f);
    auto parts = second->gameObject().GetComponentsInChildren<CharacterBodyPartDamage>();
    CharacterBodyPartDamage* head = nullptr;
    for (auto* p : parts)
        if (p->bodyPartName == "head") head = p;
    ASSERT_TRUE(head);
    head->OnHit(1000, head->transform().position(), {}, nullptr);
    Frames(1);
    EXPECT_EQ(Events("HeadShot"), 1) << "a corpse death counts the head shot";
    EXPECT_NE(SceneManager::Find("SoldierCorpse"), nullptr);
}
// A grenadier throws only at an enemy that has stayed put for its set time: while the player moves
// between spots it keeps shooting; once he stays, the grenade comes after that time and lands on him.
TEST_F(EnemyBehaviorTest, AGrenadierFlushesOutAnEnemyWhoStaysPutForItsSetTime) {
    CharacterDamage* player = Player({0, 0, -20});
    player->health = 100000;
    std::string error;
    tmpl = Assets::Load<Template>("templates/EnemyGrenadier", error);
    ASSERT_TRUE(tmpl) << error;
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Aggressive);
    ASSERT_GT(e->flushAfter, 0);
    e->behavior = Behavior::Stand;  // shoots from where it stands: the distance stays as set
    Ref<SceneObject> thrown;
    const auto grenadeOut = [&] {
        for (auto& o : scene->objects())
            if (o->GetComponent<Grenade>()) thrown = o.get();
        return static_cast<bool>(thrown);
    };
    // Four moves, each before the set time runs out: no grenade.
    for (int move = 0; move < 4; ++move) {
        player->transform().SetPosition({move % 2 ? 4.f : -4.f, 0.9f, -20});
        Until(grenadeOut, e->flushAfter - 1);
        ASSERT_FALSE(thrown) << "thrown at a moving enemy, move " << move;
    }
    EXPECT_GT(shots, 0) << "it shot at him meanwhile";
    player->transform().SetPosition({0, 0.9f, -20});
    const float settled = Time::time();
    Until(grenadeOut, e->flushAfter + 3);
    ASSERT_TRUE(thrown) << "no grenade at an enemy who stayed put";
    EXPECT_GE(Time::time() - settled, e->flushAfter) << "not before the set time";
    EXPECT_EQ(e->state, State::Grenade);
    EXPECT_EQ(e->grenadesThrown, 1);
    glm::vec3 last = thrown->transform().position();
    while (thrown) {
        last = thrown->transform().position();
        Frames(1);
    }
    // Lobbed onto him, it lies where it came down instead of rolling on past.
    EXPECT_LT(glm::distance(glm::vec2(last.x, last.z), glm::vec2(0, -20)), 2.0f) << "went off at " << last.x << ", " << last.z;
    EXPECT_GT(100000 - player->health, 0) << "the enemy was in the blast";
    Until([&] { return e->state == State::Attack; }, 3);
    EXPECT_EQ(e->state, State::Attack) << "back to shooting";
    // It carries a few: once they are out it only shoots, however long he stays.
    ASSERT_GT(e->grenadeSupply, 1);
    Until([&] { return e->grenadesThrown == e->grenadeSupply; }, (e->flushAfter + 2) * e->grenadeSupply);
    EXPECT_EQ(e->grenadesThrown, e->grenadeSupply);
    Seconds(3 * e->flushAfter);
    EXPECT_EQ(e->grenadesThrown, e->grenadeSupply) << "thrown past its supply";
}

// Soldiers come into covers and fight from them: a route that ends in a cover, and the first dash of
// a normal and of a defensive soldier to the nearest cover. In it the soldier crouches, stays put
// and keeps shooting.
TEST_F(EnemyBehaviorTest, ASoldierReachesACoverAndFightsFromItCrouched) {
    struct Case {
        const char* what;
        Behavior behavior;
        std::vector<glm::vec3> route;
    } cases[] = {{"route into a cover", Behavior::Stand, {{0, 0, -2}, {3, 0, -4}}},
                 {"normal dash", Behavior::Normal, {{0, 0, 0}}},
                 {"defensive dash", Behavior::Defensive, {{0, 0, 0}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Player({0, 0, -30});
        Cover* near = MakeCover({3, 0, -4});
        Cover* far = MakeCover({-9, 0, -6});  // also free, farther off: the first one the search may return
        EnemyBehavior* e = Soldier({0, 0, 0}, c.behavior, c.route);
        Until([&] { return e->holdingCover; }, 20);
        ASSERT_TRUE(e->holdingCover);
        EXPECT_TRUE(near->HeldBy(e->gameObject()));
        EXPECT_TRUE(far->IsFree());
        EXPECT_EQ(e->currentCover.get(), &near->transform());
        const glm::vec3 at = e->transform().position();
        const int before = shots;
        Seconds(10);
        EXPECT_TRUE(e->holdingCover) << "still in it ten seconds on";
        EXPECT_LT(glm::distance(e->transform().position(), at), 0.5f);
        EXPECT_GT(shots, before + 10) << "shooting from the cover";
        const Animator* animator = e->GetComponent<CharacterAnimation>()->GetAnimator();
        EXPECT_EQ(animator->GetFloat("type"), 1) << "crouched";
        TearDown();
    }
    SetUp();
}

// An aggressive soldier's dash goes round the enemy's flank: to the free cover ahead and off the line
// to the enemy, closer to him, not to the nearest one straight ahead or to one behind.
TEST_F(EnemyBehaviorTest, AnAggressiveSoldierDashesToACoverOnTheEnemysFlank) {
    Player({0, 0, -24});
    Cover* ahead = MakeCover({0.5f, 0, -8});   // nearest, but on the line to the enemy
    Cover* flank = MakeCover({6, 0, -10});     // ahead and to the side
    MakeCover({0, 0, 5});                      // behind
    EnemyBehavior* e = Soldier({0, 0, 0}, Behavior::Aggressive, {{0, 0, 0}});
    e->fragAttackTurn = e->fragAttackFrequency = 100;  // every decision but a charge is a dash
    Until([&] { return e->state == State::Position; }, 60);
    ASSERT_EQ(e->state, State::Position);
    EXPECT_EQ(e->currentCover.get(), &flank->transform());
    EXPECT_EQ(e->flanks, 1);
    Until([&] { return e->holdingCover; }, 8);
    EXPECT_TRUE(flank->HeldBy(e->gameObject()));
    EXPECT_TRUE(ahead->IsFree());
}

}  // namespace
