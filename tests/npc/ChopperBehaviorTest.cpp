// The chopper: on a route it enters without firing, then laps its points firing and slower; without
// one it closes in and alternates bursts and hovers; at health 10 it calls its downfall and stops.
#include <vector>

#include "FlyerFixture.h"
#include "npc/ChopperBehavior.h"

namespace {
using State = ChopperBehavior::State;

// Tests set speed and route right after spawning, before the first frame steps the chopper.
// `shots` carries over between cases of one test unless it is reset.
class ChopperBehaviorTest : public FlyerFixture {
protected:
    ChopperBehavior* Chopper(glm::vec3 at) { return Spawn<ChopperBehavior>(chopper, at); }
    // Points become children in the order given, so a point's place in the list is the
    // currentWaypoint index the tests see.
    Transform* Route(const std::vector<glm::vec3>& points) {
        SceneObject* r = scene->CreateObject("Route");
        for (const glm::vec3& p : points) scene->CreateObject("Point", &r->transform())->transform().SetPosition(p);
        return &r->transform();
    }
};

// Point 0 serves only as the way in: after point 3 the lap returns to 1, giving 0, 1, 2, 3, 1, 2,
// 3. An entry speed of 6 drops to 2 for the lap, while 3 stays 3.
TEST_F(ChopperBehaviorTest, OnARouteItEntersWithoutFiringThenLapsFromTheSecondPointFiringAndSlower) {
    struct Case {
        float speed, lapSpeed;
    };
    for (const Case c : {Case{6, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.speed);
        CharacterDamage* player = Player({0, 0, 0});
        ChopperBehavior* h = Chopper({0, 12, -30});
        h->speed = c.speed;
        h->movementWaypoint = Route({{0, 12, -20}, {6, 12, 0}, {0, 12, 6}, {-6, 12, 0}});
        std::vector<int> visited;
        int shotsOnTheWayIn = -1;
        // A limit in game time, so a chopper that gets stuck ends the loop and fails on the
        // visited list instead of hanging the test.
        const float end = Time::time() + 60;
        while (visited.size() < 7 && Time::time() < end) {
            Frames(1);
            // A negative index means no point is chosen yet. Only changes are recorded, since the
            // same index is seen for many frames.
            if (h->currentWaypoint >= 0 && (visited.empty() || visited.back() != h->currentWaypoint)) {
                // Latched the first time point 1 becomes the target; the second lap keeps the old
                // value. If point 1 never comes up it stays -1 and the check for 0 fails.
                if (h->currentWaypoint == 1) shotsOnTheWayIn = shotsOnTheWayIn < 0 ? shots : shotsOnTheWayIn;
                visited.push_back(h->currentWaypoint);
            }
            EXPECT_NE(h->state, State::Attack) << "a route chopper never starts a burst";
        }
        EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 1, 2, 3}));
        EXPECT_EQ(shotsOnTheWayIn, 0) << "no fire on the way in";
        EXPECT_GT(shots, 20) << "fires all along its lap";
        EXPECT_EQ(h->speed, c.lapSpeed);
        EXPECT_EQ(h->state, State::Waypoint);
        Destroy(&player->gameObject());
        Destroy(&h->gameObject());
        Frames(1);
        shots = 0;
    }
}

TEST_F(ChopperBehaviorTest, FliesAlongItsRouteAtItsSpeedWithoutOvershooting) {
    Player({0, 0, 0});
    ChopperBehavior* h = Chopper({0, 12, -30});
    h->speed = 3;
    // The first leg is 10 long and two seconds at speed 3 cover 6, so the measurement ends before
    // the turn towards x 20.
    h->movementWaypoint = Route({{0, 12, -20}, {20, 12, -20}});
    Until([&] { return h->state == State::Waypoint; }, 3);
    const glm::vec3 start = h->transform().position();
    Run(2);
    EXPECT_NEAR(glm::distance(h->transform().position(), start), 3 * 2, 0.1f);
    EXPECT_NEAR(h->transform().position().x, 0, 0.01f) << "straight at the point";
}

TEST_F(ChopperBehaviorTest, WithoutARouteItClosesInThenBurstsSixSecondsAndHoversTwo) {
    Player({0, 0, 40});
    ChopperBehavior* h = Chopper({0, 12, 0});
    Until([&] { return h->state == State::Attack; }, 30);
    ASSERT_EQ(h->state, State::Attack);
    EXPECT_LT(h->PlayerDistance(), h->minAttackDistance);
    EXPECT_NEAR(h->transform().position().y, 12, 0.01f);
    const int before = shots;
    // Until returns the time it waited. The previous wait stopped as Attack began, so this one
    // measures the whole burst, and the next one the whole hover.
    EXPECT_NEAR(Until([&] { return h->state == State::Position; }, 8), 6, 0.05f);
    EXPECT_GT(shots - before, 20);
    const glm::vec3 hover = h->transform().position();
    EXPECT_NEAR(Until([&] { return h->state != State::Position; }, 4), 2, 0.05f);
    // Compared exactly, without a tolerance: the hover may not drift at all.
    EXPECT_EQ(h->transform().position(), hover) << "a chopper hovers where a drone sidesteps";
    EXPECT_EQ(h->dodgeDirection, 2);
    EXPECT_EQ(h->GetComponent<CharacterDamage>()->health, 400) << "its own bullets leave it whole";
}

TEST_F(ChopperBehaviorTest, HealthDownToTenRaisesItsDownfallOnceAndStopsIt) {
    Player({0, 0, 0});
    ChopperBehavior* h = Chopper({0, 12, -30});
    h->movementWaypoint = Route({{0, 12, -20}, {10, 12, 0}});
    int downfalls = 0;
    h->deathEvent.AddListener([&] { ++downfalls; });
    auto* health = h->GetComponent<CharacterDamage>();
    Until([&] { return h->state == State::Waypoint; }, 3);
    // Leaves 11, one above the threshold; the single point of damage further down brings it to
    // exactly 10, which must already count.
    health->OnHit(health->health - 11, {}, {}, nullptr, nullptr);
    Frames(3);
    EXPECT_EQ(downfalls, 0) << "11 left flies on";
    EXPECT_TRUE(h->enabled());
    health->OnHit(1, {}, {}, nullptr, nullptr);
    Frames(1);
    EXPECT_EQ(downfalls, 1);
    EXPECT_FALSE(h->enabled());
    const int fired = shots;
    Run(2);  // the crash the event starts is the template's (ChopperDownfallTest)
    EXPECT_EQ(downfalls, 1) << "once";
    EXPECT_LE(shots - fired, 1) << "stopped for good";
}

// The route must arrive as the same Transform, not a copy, and the wave's id must reach both the
// behavior and the damage component.
TEST_F(ChopperBehaviorTest, AWaveHandsItItsRouteAndId) {
    Player({0, 0, 0});
    Transform* route = Route({{0, 12, -20}, {10, 12, 0}});
    EnemyGenerator* wave = Wave("templates/Chopper", chopper, {0, 12, -30}, route);
    SceneObject* copy = wave->enemyInstance.get();
    ASSERT_NE(copy, nullptr);
    auto* h = copy->GetComponent<ChopperBehavior>();
    EXPECT_EQ(h->movementWaypoint.get(), route);
    EXPECT_EQ(h->characterID, wave->characterID);
    EXPECT_EQ(copy->GetComponent<CharacterDamage>()->characterID, wave->characterID);
    EXPECT_EQ(copy->GetComponent<CharacterDamage>()->health, 400) << "keeps its own health";
    // Long enough to start flying, while the entry point 10 away is still the target, so the index
    // is 0.
    Run(1.5f);
    EXPECT_EQ(h->state, State::Waypoint);
    EXPECT_EQ(h->currentWaypoint, 0);
}
}  // namespace
