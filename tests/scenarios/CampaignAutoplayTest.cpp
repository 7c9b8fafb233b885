// The bot plays the campaign from a fresh data folder's boot scene through the menus only, as a player
// does: the first two levels in order, each won, a line each (every build; the whole campaign is the
// bench's), and a campaign stops at the first level the level select says is coming soon. Two runs
// leave the same saves, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "menus/LevelselectionManager.h"
#include "scenarios/CampaignRun.h"
#include "scenarios/CompoundRun.h"

namespace {
struct Line {
    int level = 0;
    std::string scene, result;
    double seconds = 0;
    int tries = 0, stars = 0, lowestHealth = 0, gold = 0;
};

bool Parse(const std::string& text, Line& l) {
    static const std::regex form(R"(level (\d+) (\S+): (won|lost) in ([\d.]+) s, try (\d+), (\d) stars, lowest health (\d+) %, gold (\d+))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return false;
    l = {std::stoi(m[1]), m[2], m[3], std::stod(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8])};
    return true;
}

const JsonValue& Holder(const JsonValue& dump) {
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    if (!holder) throw std::runtime_error("no progress holder in the dump");
    return *holder;
}

TEST(CampaignAutoplayTest, TheFirstTwoLevelsAreWonThroughTheMenus) {
    const CampaignRun& run = CampaignRun::Shared("campaign");
    ASSERT_TRUE(run.exitedCleanly()) << run.Log();
    EXPECT_EQ(run.Log().find("error: the campaign"), std::string::npos) << "every press landed";
    const std::vector<std::string> lines = run.Lines("level ");
    ASSERT_EQ(lines.size(), 2u) << run.Stdout();
    int goldBefore = 0;
    const JsonValue end = run.FinalDump();
    const JsonValue& last = Holder(end)["gameData"];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        Line l;
        ASSERT_TRUE(Parse(lines[i], l));
        EXPECT_EQ(l.level, static_cast<int>(i) + 1) << "the levels in their order";
        EXPECT_EQ(l.scene, LevelselectionManager::SceneOf(l.level));
        EXPECT_EQ(l.result, "won");
        EXPECT_GE(l.seconds, 60);
        EXPECT_GE(l.tries, 1);
        EXPECT_GT(l.lowestHealth, 0);
        EXPECT_GT(l.gold, goldBefore) << "each win pays";
        goldBefore = l.gold;
        EXPECT_EQ(last["objectivesDone"][i].get<int>(), l.stars) << "the line's stars are the level's";
        // Each line is written on that level's result screen, which holds what it says.
        const JsonValue screen = run.LevelDump(l.level);
        EXPECT_EQ(screen["scene"], "MissionCompleteScene");
        EXPECT_EQ(Holder(screen)["gameData"]["goldCoins"].get<int>(), l.gold);
    }
    // It ends back at the menu with the next level open.
    EXPECT_EQ(end["scene"], "MainmenuStreet");
    EXPECT_EQ(last["levelsUnlocked"].get<int>(), static_cast<int>(lines.size()) + 1);
    EXPECT_EQ(last["goldCoins"].get<int>(), goldBefore);
    EXPECT_FALSE(Holder(end)["profileData"]["campaignWalkThrough"].get<bool>()) << "the first visit's hints were followed";
}

// A player who has won levels 1 to 3 finds level 4 not there yet: the campaign ends there, playing nothing.
TEST(CampaignAutoplayTest, ItStopsWhereTheNextLevelIsComingSoon) {
    TempFolder data;
    {
        const std::string before = Files::persistentDataPath();
        Files::SetDataPath(data.path());
        GameData game = SaveLoadManager::FirstRunGameData();
        game.levelsUnlocked = 4;
        ProfileData profile = SaveLoadManager::FirstRunProfileData();
        profile.isFirstLaunch = false;
        profile.campaignWalkThrough = false;  // the first visit's hints are behind him
        ASSERT_TRUE(SaveLoadManager::SaveGameAndProfile(game, profile));
        Files::SetDataPath(before);
    }
    ASSERT_FALSE(LevelselectionManager::IsBuilt(4)) << "the test needs a level that is coming soon";
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " --autoplay --campaign --seconds 120 --dump "
        << (data / "out.json") << " >" << (data / "stdout.txt") << " 2>" << (data / "stderr.txt");
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << ReadLog(data);
    std::ifstream out(data / "stdout.txt");
    std::stringstream printed;
    printed << out.rdbuf();
    EXPECT_EQ(printed.str().find("level "), std::string::npos) << "no level played: " << printed.str();
    const JsonValue end = ReadDump(data);
    EXPECT_EQ(end["scene"], "MainmenuStreet");
    const JsonValue* comingSoon = DumpObject(end, "/Menu/LevelCanvas/LevelSelection/ComingSoonImage");
    ASSERT_TRUE(comingSoon);
    EXPECT_TRUE((*comingSoon)["active"].get<bool>());
    EXPECT_EQ(Holder(end)["gameData"]["levelsUnlocked"].get<int>(), 4);
}

TEST(CampaignAutoplayTest, TwoRunsLeaveByteIdenticalSaves) {
    // The second run first: a process that finds the first one being played by another test plays this one meanwhile.
    const CampaignRun& again = CampaignRun::Shared("campaign-again");
    const CampaignRun& run = CampaignRun::Shared("campaign");
    ASSERT_TRUE(run.exitedCleanly()) << run.Log();
    ASSERT_TRUE(again.exitedCleanly()) << again.Log();
    const auto saves = run.Saves();
    ASSERT_TRUE(saves.count("SavedGameData") && saves.count("ProfileGameData")) << "the records are saved";
    EXPECT_EQ(saves, again.Saves());
    const auto lines = run.Lines("level ");
    EXPECT_EQ(lines, again.Lines("level "));
    for (std::size_t level = 1; level <= lines.size(); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Holder(run.LevelDump(static_cast<int>(level)))["gameData"],
                  Holder(again.LevelDump(static_cast<int>(level)))["gameData"]) << "each result screen the same";
    }
}
}  // namespace
