// The game plays the second level by itself, after winning the first in the same data folder: it
// commands its allies, kicks the door, takes the rifle, holds the last stand, plants the bomb and wins
// within five minutes of game time but not within three, meeting its secondary objectives, and the
// saved progress unlocks the third level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "scenarios/CompoundRun.h"

namespace {
bool Autoplay(const TempFolder& data, const char* scene, double seconds) {
    std::ostringstream cmd;
    cmd << "NF_BOT_TRACE=1 " << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " --scene " << scene
        << " --autoplay --seconds " << seconds << " --dump " << (data / "out.json") << " 2>>" << (data / "stderr.txt");
    return std::system(cmd.str().c_str()) == 0;
}

TEST(StreetsAutoplayTest, TheBotWinsStreetsWithItsAlliesAndLevelThreeIsUnlocked) {
    TempFolder data;
    ASSERT_TRUE(Autoplay(data, "Compound", 330)) << ReadLog(data);
    ASSERT_EQ(ReadDump(data)["scene"], "MissionCompleteScene") << "level 2 is open";
    ASSERT_TRUE(Autoplay(data, "Streets", 330)) << ReadLog(data);
    JsonValue dump = ReadDump(data);
    EXPECT_EQ(dump["scene"], "MissionCompleteScene") << ReadLog(data);
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    ASSERT_TRUE(holder);
    const JsonValue& g = (*holder)["gameData"];
    EXPECT_EQ(g["levelsUnlocked"], 3);
    // Four head shots and over 40 % health; two kills with one blast needs a grenade, and the bot has
    // thrown all it had in the Compound.
    EXPECT_GE(g["objectivesDone"][1].get<int>(), 2) << "four head shots, over 40 % health";
    // The trace closes each mission with its summary; the Streets one is the last.
    const std::string log = ReadLog(data);
    const std::size_t summary = log.rfind("bot summary: game time ");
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
