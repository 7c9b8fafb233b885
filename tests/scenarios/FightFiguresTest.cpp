// The game's bot fights the shipped missions in process while a watch adds up the fight: soldiers take
// covers on their way in and fight from them (half of them at some moment, three at once), flank, and
// the Compound's grenadiers flush the player out of his cover; in the Streets the allies earn their
// share of the kills. Each run prints its figures.
#include <gtest/gtest.h>

#include "mission/AutoPlayer.h"
#include "mission/MissionSceneFixture.h"
#include "platform/core/SceneManager.h"
#include "scenarios/FightWatch.h"

namespace {
std::string ActiveSceneName() {
    const Scene* s = SceneManager::ActiveScene();
    return s ? s->name() : "";
}

class BotFight : public MissionSceneFixture {
protected:
    BotFight(const char* scene, int level) : MissionSceneFixture({scene, level}) {}

    // Plays until the result screen or `seconds` of game time.
    FightWatch::Figures Fight(double seconds) {
        AutoPlayer::Launch();
        FightWatch* watch = FightWatch::Launch();
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end && ActiveSceneName() != "MissionCompleteScene")
            Engine::Step(Engine::kHeadlessFrame);
        EXPECT_EQ(ActiveSceneName(), "MissionCompleteScene") << "the bot wins";
        return watch->figures();
    }
};

class CompoundFight : public BotFight {
protected:
    CompoundFight() : BotFight("Compound", 1) {}
};

class StreetsFight : public BotFight {
protected:
    StreetsFight() : BotFight("Streets", 2) {}
};

TEST_F(CompoundFight, SoldiersHoldCoversThreeAtOnceFlankAndThrow) {
    const FightWatch::Figures f = Fight(330);
    std::cout << "Compound: " << f << "\n";
    ASSERT_GT(f.soldiers, 0);
    EXPECT_GE(2 * f.heldCover, f.soldiers) << f;
    EXPECT_GE(f.mostInCover, 3) << f;
    EXPECT_GT(f.flanks, 0) << f;
    EXPECT_GE(f.grenades, 3) << f;
}

TEST_F(StreetsFight, AlliesEarnTheirShare) {
    const FightWatch::Figures f = Fight(330);
    std::cout << "Streets: " << f << "\n";
    ASSERT_GT(f.kills, 0);
    EXPECT_GT(f.allyShots, 0) << f;
    EXPECT_GE(f.AllyShare(), 15) << f;
}
}  // namespace
