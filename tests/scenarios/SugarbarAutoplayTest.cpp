// The game plays the third level by itself, as a player who has won the first two: the street's
// soldiers, the jeep's squad, the gun post and the plaza's last stand, in three to five minutes of game
// time, meeting all three secondary objectives (two drones, four head shots, three barrel kills) and
// coming out of it hurt; the saved progress unlocks the fourth level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "scenarios/CompoundRun.h"

namespace {
// Levels 1 and 2 won: level 3 open, the tutorial behind the player.
bool WonTwoLevels(const TempFolder& data) {
    const std::string before = Files::persistentDataPath();
    Files::SetDataPath(data.path());
    GameData game = SaveLoadManager::FirstRunGameData();
    game.levelsUnlocked = 3;
    ProfileData profile = SaveLoadManager::FirstRunProfileData();
    profile.isFirstLaunch = false;
    const bool saved = SaveLoadManager::SaveGameAndProfile(game, profile);
    Files::SetDataPath(before);
    return saved;
}

// The figure after `key` in the summary line.
double Figure(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size()));
}

TEST(SugarbarAutoplayTest, TheBotWinsTheSugarbarMeetingEveryObjectiveAndLevelFourIsUnlocked) {
    TempFolder data;
    ASSERT_TRUE(WonTwoLevels(data));
    std::ostringstream cmd;
    cmd << "NF_BOT_TRACE=1 " << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string()
        << " --scene Sugarbar --autoplay --seconds 330 --dump " << (data / "out.json") << " 2>" << (data / "stderr.txt");
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << ReadLog(data);
    const std::string log = ReadLog(data);
    JsonValue dump = ReadDump(data);
    EXPECT_EQ(dump["scene"], "MissionCompleteScene") << log;
    EXPECT_EQ(log.find("error"), std::string::npos) << "no missing pool, template, sound or binding";
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    ASSERT_TRUE(holder);
    const JsonValue& g = (*holder)["gameData"];
    EXPECT_EQ(g["levelsUnlocked"], 4);
    EXPECT_EQ(g["objectivesDone"][2], 3) << "two drones, four head shots, three barrel kills";
    EXPECT_GE(g["totalDroneDestroy"].get<int>(), 2);
    const std::size_t at = log.rfind("bot summary: game time ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = log.substr(at, log.find('\n', at) - at);
    const double time = Figure(line, "game time ");
    EXPECT_GE(time, 180) << line;
    EXPECT_LE(time, 300) << line;
    EXPECT_LT(Figure(line, "lowest health "), 60) << "a fight that hurts: " << line;
    EXPECT_GE(Figure(line, "barrel "), 3) << line;
}
}  // namespace
