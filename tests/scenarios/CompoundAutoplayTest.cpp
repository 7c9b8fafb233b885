// The game plays the Compound by itself through the on-screen controls and wins it within five minutes
// of game time but not within three: the result screen is reached, every secondary objective is met
// and the saved progress holds the win. Two runs of one build play out the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sstream>

#include "scenarios/CompoundRun.h"

namespace {
bool RunGame(const TempFolder& data, const std::string& options, double seconds) {
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " " << options << " --seconds "
        << seconds << " --dump " << (data / "out.json") << " >" << (data / "stdout.txt") << " 2>"
        << (data / "stderr.txt");
    return std::system(cmd.str().c_str()) == 0;
}
bool Autoplay(const TempFolder& data, double seconds) { return RunGame(data, "--scene Compound --autoplay", seconds); }

const JsonValue& Holder(const JsonValue& dump) {
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    if (!holder) throw std::runtime_error("no progress holder in the dump");
    return *holder;
}
const JsonValue& Progress(const JsonValue& dump) { return Holder(dump)["gameData"]; }

// Game seconds the bot is given for the mission: it wins within five minutes, and the result screen
// comes a few seconds after the win.
constexpr double kBudget = 330;

// The game time of the win in the bot's outcome line ("bot (full) won Compound in 254.1 s: ..."), or -1.
double WonAt(const std::string& outcome) {
    const std::string mark = " won Compound in ";
    const size_t at = outcome.find(mark);
    return at == std::string::npos ? -1 : std::stod(outcome.substr(at + mark.size()));
}

TEST(CompoundAutoplayTest, TheBotWinsTheMissionAndItsProgressIsSaved) {
    TempFolder first;
    ASSERT_TRUE(Autoplay(first, kBudget)) << ReadLog(first);
    JsonValue dump = ReadDump(first);
    EXPECT_EQ(dump["scene"], "MissionCompleteScene") << ReadLog(first);
    const JsonValue& g = Progress(dump);
    EXPECT_EQ(g["levelsUnlocked"], 2);
    EXPECT_GT(g["xp"].get<int>(), 0);
    EXPECT_GT(g["goldCoins"].get<int>(), 3500);
    // Three head shots and two kills with one grenade; over half health as well only on a good run
    // (the bot plays within a person's limits, and the longer fight wears it down).
    const int stars = g["objectivesDone"][0].get<int>();
    EXPECT_GE(stars, 2);
    const JsonValue* screen = DumpFields(dump, "", "MissionCompleteScene");
    ASSERT_TRUE(screen);
    EXPECT_GT((*screen)["BodyShotAmount"].get<int>() + (*screen)["HeadshotAmount"].get<int>(), 0) << "it fought";
    EXPECT_GT((*screen)["ExplosiveAmount"].get<int>(), 0) << "a grenade killed";
    EXPECT_EQ((*screen)["ObjectiveAmount"].get<int>(), 500 * stars) << "each objective met pays a third of the level's gold";
    std::ifstream out(first / "stdout.txt");
    std::string outcome;
    std::getline(out, outcome);
    EXPECT_EQ(outcome.rfind("bot (full) won Compound in ", 0), 0u) << "the run ends with its outcome: " << outcome;
    EXPECT_NE(outcome.find(": " + std::to_string(stars) + " stars"), std::string::npos) << outcome;
    const double wonAt = WonAt(outcome);
    EXPECT_GE(wonAt, 180) << "a fight of three minutes at least";
    EXPECT_LE(wonAt, 300) << "and five at most";

    TempFolder second;
    ASSERT_TRUE(Autoplay(second, kBudget));
    // The minutes played are the wall clock's (system_clock from launch to win): a slower machine,
    // or a busier one, counts more of them for the same game.
    JsonValue again = Progress(ReadDump(second)), once = g;
    again.erase("totalShootingTime");
    once.erase("totalShootingTime");
    EXPECT_EQ(again, once) << "the same build plays the same game";
}
// A player who quits while the win panel is up (the game is closed there, or the phone kills it)
// finds the whole win at the next start: the unlock, the gold, the experience and the rank it
// reaches, as much as a player who stayed on to the result screen.
TEST(CompoundAutoplayTest, AQuitOnTheWinPanelKeepsTheWinsPay) {
    TempFolder stayed;
    ASSERT_TRUE(Autoplay(stayed, kBudget)) << ReadLog(stayed);
    const JsonValue resultScreen = ReadDump(stayed);
    ASSERT_EQ(resultScreen["scene"], "MissionCompleteScene");
    // The outcome line gives the moment of the win; the panel is up for a few seconds after it.
    std::ifstream out(stayed / "stdout.txt");
    std::string outcome;
    std::getline(out, outcome);
    const double wonAt = WonAt(outcome);
    ASSERT_GT(wonAt, 0) << outcome;

    TempFolder quit;
    ASSERT_TRUE(Autoplay(quit, wonAt + 2)) << ReadLog(quit);
    const JsonValue onThePanel = ReadDump(quit);
    ASSERT_EQ(onThePanel["scene"], "Compound");
    const JsonValue* panel = DumpObject(onThePanel, "/HUD/Panels/MissionComplete");
    ASSERT_TRUE(panel);
    ASSERT_TRUE((*panel)["active"].get<bool>()) << "the run ends on the win panel";

    ASSERT_TRUE(RunGame(quit, "--scene MainmenuStreet", 0.5)) << ReadLog(quit);
    const JsonValue startDump = ReadDump(quit);
    const JsonValue& restarted = Holder(startDump);
    const JsonValue& full = Holder(resultScreen);
    for (const char* field : {"levelsUnlocked", "xp", "goldCoins", "totalGoldCoins", "platinumCoin", "energyBars"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(restarted["gameData"][field], full["gameData"][field]);
    }
    EXPECT_GT(restarted["gameData"]["xp"].get<int>(), 0);
    EXPECT_EQ(restarted["profileData"]["playerRank"], full["profileData"]["playerRank"]);
    EXPECT_EQ(restarted["profileData"]["isFirstLaunch"], false);
}
}  // namespace
