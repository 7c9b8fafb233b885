// The game plays the second level by itself, after winning the first in the same data folder: it
// commands its allies, kicks the door, takes the rifle, holds the last stand, plants the bomb and wins
// within five minutes of game time but not within three, meeting its secondary objectives, and the
// saved progress unlocks the third level. The run is shared with the Compound's checks.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/CampaignRun.h"
#include "scenarios/CompoundRun.h"

namespace {
TEST(StreetsAutoplayTest, TheBotWinsStreetsWithItsAlliesAndLevelThreeIsUnlocked) {
    const CampaignRun& run = CampaignRun::Missions();
    ASSERT_TRUE(run.exitedCleanly()) << run.Log();
    ASSERT_EQ(run.LevelDump(1)["scene"], "MissionCompleteScene") << "level 2 is open";
    JsonValue dump = run.LevelDump(2);
    EXPECT_EQ(dump["scene"], "MissionCompleteScene") << run.Log();
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    ASSERT_TRUE(holder);
    const JsonValue& g = (*holder)["gameData"];
    EXPECT_EQ(g["levelsUnlocked"], 3);
    // Four head shots and over 40 % health; two kills with one blast needs a grenade, and the bot has
    // thrown all it had in the Compound.
    EXPECT_GE(g["objectivesDone"][1].get<int>(), 2) << "four head shots, over 40 % health";
    // The trace closes each mission with its summary; the Streets one is the second.
    const std::string log = run.Log();
    const std::size_t first = log.find("bot summary: game time ");
    ASSERT_NE(first, std::string::npos);
    const std::size_t summary = log.find("bot summary: game time ", first + 1);
    ASSERT_NE(summary, std::string::npos);
    const std::string line = log.substr(summary, log.find('\n', summary) - summary);
    EXPECT_NE(line.find("; by whom: "), std::string::npos) << line;
    EXPECT_NE(line.find("player "), std::string::npos) << line;
    // The summary starts with the game time of the mission's end: three to five minutes of fighting.
    const double time = std::stod(line.substr(std::string("bot summary: game time ").size()));
    EXPECT_GE(time, 180) << line;
    EXPECT_LE(time, 300) << line;
}
}  // namespace
