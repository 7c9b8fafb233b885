// The drone on open ground: it wakes after a second, flies at the player, bursts and sidesteps, and
// keeps its height except to climb over what stands in its way.
#include "FlyerFixture.h"
#include "mission/ObjectiveTarget.h"
#include "npc/DroneBehavior.h"

namespace {
using State = DroneBehavior::State;

class DroneBehaviorTest : public FlyerFixture {
protected:
    DroneBehavior* Drone(glm::vec3 at) { return Spawn<DroneBehavior>(drone, at); }
};

TEST_F(DroneBehaviorTest, WaitsASecondThenClosesInOnAnIdlePlayerAndBursts) {
    Player({0, 0, 30});
    DroneBehavior* d = Drone({0, 3, 0});
    ASSERT_NE(d, nullptr);
    // Stops a tenth of a second before the drone wakes; that tenth returns in the closing time
    // below.
    Run(0.9f);
    EXPECT_EQ(d->state, State::None);
    EXPECT_EQ(d->transform().position(), glm::vec3(0, 3, 0)) << "still before it wakes";
    const float closing = Until([&] { return d->state == State::Attack; }, 15);
    ASSERT_EQ(d->state, State::Attack) << "never attacked";
    EXPECT_LT(d->PlayerDistance(), d->minAttackDistance);
    // The lower bound shows that it stopped soon after coming into range instead of flying on.
    EXPECT_GT(d->PlayerDistance(), d->minAttackDistance - 0.5f) << "stops closing in once within range";
    // 0.1 s until it wakes, then 30 - 10 = 20 m at its speed.
    EXPECT_NEAR(closing, 0.1f + (30 - 10) / d->speed, 0.5f) << "straight at the player at its speed";
    EXPECT_NEAR(d->transform().position().y, 3, 0.05f) << "kept its height over open ground";
    Run(1);
    EXPECT_GE(shots, 3) << "fires through its gun while bursting";
}

TEST_F(DroneBehaviorTest, BurstsThreeSecondsThenSidestepsASecondRightThenLeft) {
    // 9 m is already inside the attack distance, so the burst starts without a long approach.
    Player({0, 0, 9});
    DroneBehavior* d = Drone({0, 3, 0});
    Until([&] { return d->state == State::Attack; }, 3);
    ASSERT_EQ(d->state, State::Attack);
    const float burst = Until([&] { return d->state == State::Position; }, 5);
    EXPECT_NEAR(burst, 3, 0.05f);
    // Taken as the sidestep starts, because the drone's own right can turn while it moves.
    const glm::vec3 right = d->transform().right();
    const glm::vec3 before = d->transform().position();
    const int fired = shots;
    const float step = Until([&] { return d->state != State::Position; }, 3);
    EXPECT_NEAR(step, 1, 0.05f);
    EXPECT_EQ(d->state, State::Ready) << "then ready for the next burst";
    // One shot of slack for the frame in which the burst gives way to the sidestep.
    EXPECT_LE(shots - fired, 1) << "no fire while sidestepping";
    const glm::vec3 moved = d->transform().position() - before;
    EXPECT_NEAR(glm::dot(moved, right), d->speed * 1, 0.3f) << "a second to the right at its speed";
    // Read after the sidestep: 2 once it has gone right, 1 once it has gone left.
    EXPECT_EQ(d->dodgeDirection, 2);
    Until([&] { return d->state == State::Position; }, 5);
    const glm::vec3 second = d->transform().position();
    Until([&] { return d->state != State::Position; }, 3);
    // A negative projection on its right means left. Only half the distance is asked for, as this
    // right is read at the end of the move.
    EXPECT_LT(glm::dot(d->transform().position() - second, d->transform().right()), -0.5f * d->speed) << "then left";
    EXPECT_EQ(d->dodgeDirection, 1);
    EXPECT_EQ(d->GetComponent<CharacterDamage>()->health, 30) << "its own bullets leave it whole";
}

TEST_F(DroneBehaviorTest, AWallBesideTheSidestepSendsItTheOtherWayAtOnce) {
    Player({0, 0, 9});
    DroneBehavior* d = Drone({0, 3, 0});
    // The near face is at x = 3 - 0.25 = 2.75, and the wall reaches from the ground to 6, past the
    // drone's height of 3.
    Wall({3, 3, 0}, {0.5f, 6, 8});  // 3 to its right, within the side ray
    Until([&] { return d->state == State::Position; }, 6);
    ASSERT_EQ(d->state, State::Position);
    // An unblocked sidestep lasts a second, so being back in Attack after two frames means it was
    // cut short.
    Frames(2);
    EXPECT_EQ(d->state, State::Attack) << "the next burst started at once";
    EXPECT_EQ(d->dodgeDirection, 2);
    EXPECT_LT(d->transform().position().x, 0.2f) << "barely moved towards the wall";
}

TEST_F(DroneBehaviorTest, APlayerWhoBacksAwayPastTheMarginIsChasedAgain) {
    struct Case {
        float to;
        bool chases;
    };
    // The attack distance is 10: backing off to 11.5 stays within the margin, 13 goes beyond it.
    for (const Case c : {Case{11.5f, false}, Case{13, true}}) {
        SCOPED_TRACE(c.to);
        CharacterDamage* player = Player({0, 0, 9});
        DroneBehavior* d = Drone({0, 3, 0});
        Until([&] { return d->state == State::Attack; }, 3);
        ASSERT_EQ(d->state, State::Attack);
        Frames(3);
        player->transform().SetPosition({0, 0.9f, c.to});
        // When no chase follows, this simply waits out the 1.2 s, so both cases get the same time
        // to react.
        Until([&] { return d->state == State::Move; }, 1.2f);
        EXPECT_EQ(d->state == State::Move, c.chases);
        EXPECT_EQ(d->attackRunning(), !c.chases);
        // Both go before the next case, so that its drone meets only its own player; the frame
        // after lets the removal take effect.
        Destroy(&player->gameObject());
        Destroy(&d->gameObject());
        Frames(1);
    }
}

TEST_F(DroneBehaviorTest, ClimbsOverAWallThenSinksBackToItsHeightButNeverBelow) {
    Player({0, 0, 40});
    DroneBehavior* d = Drone({0, 5, 0});
    Wall({0, 3.5f, 8}, {20, 7, 0.5f});  // top at 7, 2 above the drone
    // Blocked, it climbs on the spot; a wall close ahead again (it sinks while nothing is below) blocks it again.
    float highest = 0, lowestPast = 100, firstBlock = -1;
    glm::vec3 last = d->transform().position();
    bool wasBlocked = false;
    // The time limit ends the loop even if the drone never gets past the wall.
    while (d->state != State::Attack && Time::time() < 30) {
        Frames(1);
        const glm::vec3 p = d->transform().position();
        if (!d->allowForward) {
            if (firstBlock < 0) firstBlock = p.z;
            // Skips the first blocked frame, which may still hold some forward flight from before
            // the block.
            if (wasBlocked) {
                EXPECT_NEAR(p.z, last.z, 1e-3f) << "no forward flight while blocked";
                // The rise in one frame times 60 is the rise per second.
                EXPECT_NEAR((p.y - last.y) * 60, d->speed, 0.05f) << "climbs at its speed";
            }
        }
        wasBlocked = !d->allowForward;
        highest = std::max(highest, p.y);
        // The wall's back face is at z = 8.25, so from 8.5 on the drone is clear of it.
        if (p.z > 8.5f) lowestPast = std::min(lowestPast, p.y);
        last = p;
    }
    // The front face is at 8 - 0.25 = 7.75, so the first block is expected near z = 1.75.
    EXPECT_NEAR(firstBlock, 7.75f - 6, 0.1f) << "stopped 6 short of the wall's face";
    EXPECT_GT(highest, 7) << "climbed over the top";
    EXPECT_LT(lowestPast, 6) << "sank back past the wall";
    EXPECT_GE(lowestPast, 5 - 0.01f) << "never below its start height";
    EXPECT_NEAR(d->transform().position().y, 5, 0.15f) << "back at its height";
    EXPECT_EQ(d->state, State::Attack);
}

TEST_F(DroneBehaviorTest, ShotDownItCountsAsADestroyedDroneHidesItsMarkerAndFalls) {
    Player({0, 0, 30});
    DroneBehavior* d = Drone({0, 3, 0});
    std::vector<std::string> destroyed;
    hub->OnTargetDestroyed.AddListener([&](std::string name) { destroyed.push_back(name); });
    // Held from before the death, so the marker can still be checked afterwards.
    SceneObject* marker = d->hudIndicator.get();
    ASSERT_NE(marker, nullptr);
    auto* health = d->GetComponent<CharacterDamage>();
    Frames(2);
    // Leaves exactly 1 health, so the next hit of 5 is the one that kills.
    health->OnHit(health->health - 1, {}, {}, nullptr, nullptr);
    EXPECT_TRUE(destroyed.empty()) << "a hit changes nothing";
    health->OnHit(5, {}, {}, nullptr, nullptr);
    EXPECT_FALSE(marker->activeSelf()) << "its marker goes with it";
    // Read before another frame runs, while the drone's damage component is still at hand.
    const Ref<SceneObject> wreck = health->deadBodyInstance;
    Frames(1);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"drone"}));
    EXPECT_EQ(Events("EnemyDeath"), 1);
    ASSERT_TRUE(wreck);
    Run(1.5f);
    ASSERT_TRUE(wreck);
    EXPECT_LT(wreck->transform().position().y, 1) << "the wreck drops to the ground";
}

TEST_F(DroneBehaviorTest, AWaveSpawnsItWithItsIdOnItsHealth) {
    Player({0, 0, 20});
    EnemyGenerator* wave = Wave("templates/Drone", drone, {2, 4, 0});
    SceneObject* copy = wave->enemyInstance.get();
    ASSERT_NE(copy, nullptr);
    auto* d = copy->GetComponent<DroneBehavior>();
    EXPECT_EQ(d->characterID, wave->characterID);
    EXPECT_EQ(copy->GetComponent<CharacterDamage>()->characterID, wave->characterID);
    EXPECT_EQ(copy->GetComponent<CharacterDamage>()->health, 30) << "keeps its own health";
    // One second to wake and 1.5 s of flight: from 20 m away it is still closing in, hence Move
    // and not Attack.
    Run(2.5f);
    EXPECT_EQ(d->state, State::Move) << "woke and found the player";
    EXPECT_NEAR(d->transform().position().y, 4, 0.05f);
}
}  // namespace
