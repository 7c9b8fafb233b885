// The game plays the Compound by itself through the on-screen controls and wins it within five minutes
// of game time but not within three: the result screen is reached, every secondary objective is met
// and the saved progress holds the win. Two runs of one build play out the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "scenarios/CompoundRun.h"

namespace {
bool Autoplay(const TempFolder& data, double seconds) {
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string()
        << " --scene Compound --autoplay --seconds " << seconds << " --dump " << (data / "out.json") << " 2>"
        << (data / "stderr.txt");
    return std::system(cmd.str().c_str()) == 0;
}

const JsonValue& Progress(const JsonValue& dump) {
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    if (!holder) throw std::runtime_error("no progress holder in the dump");
    return (*holder)["gameData"];
}

TEST(CompoundAutoplayTest, TheBotWinsTheMissionAndItsProgressIsSaved) {
    TempFolder early;
    ASSERT_TRUE(Autoplay(early, 180)) << ReadLog(early);
    EXPECT_EQ(ReadDump(early)["scene"], "Compound") << "still fighting after three minutes";
    TempFolder first;
    ASSERT_TRUE(Autoplay(first, 300)) << ReadLog(first);
    JsonValue dump = ReadDump(first);
    EXPECT_EQ(dump["scene"], "MissionCompleteScene") << ReadLog(first);
    const JsonValue& g = Progress(dump);
    EXPECT_EQ(g["levelsUnlocked"], 2);
    EXPECT_GT(g["xp"].get<int>(), 0);
    EXPECT_GT(g["goldCoins"].get<int>(), 3500);
    EXPECT_EQ(g["objectivesDone"][0].get<int>(), 3) << "three head shots, two kills with one grenade, over half health";
    const JsonValue* screen = DumpFields(dump, "", "MissionCompleteScene");
    ASSERT_TRUE(screen);
    EXPECT_GT((*screen)["BodyShotAmount"].get<int>() + (*screen)["HeadshotAmount"].get<int>(), 0) << "it fought";
    EXPECT_GT((*screen)["ExplosiveAmount"].get<int>(), 0) << "a grenade killed";
    EXPECT_EQ((*screen)["ObjectiveAmount"].get<int>(), 1500) << "all three objectives pay the level's listed gold";

    TempFolder second;
    ASSERT_TRUE(Autoplay(second, 300));
    EXPECT_EQ(Progress(ReadDump(second)), g) << "the same build plays the same game";
}
}  // namespace
