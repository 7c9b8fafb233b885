// The game plays the port by itself, as a player reaches it: one who has won levels 1 to 4 buys the
// AWM with the gold they earned through the level select's offer, and the bot wins the port with it
// within three to five minutes of game time, meeting all three secondary objectives (the long-gun
// kills among them), and the saved progress unlocks level 6.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "scenarios/CompoundRun.h"

namespace {
// About what levels 1 to 4 won with their secondary objectives leave a player, after the second
// rifle the loadout levels want (DEVELOPERS.md has the figures).
constexpr int kGoldAfterFourLevels = 12500;
constexpr int kAwmPrice = 12000;
constexpr const char* kOffer = "/Offers/Canvas/SniperPanel";

class SeaPortAutoplayTest : public MenuSceneFixture {
protected:
    // On the level select, PLAY on level 5 opens the offer; its gold button buys the rifle.
    void BuyTheAwm() {
        Game().levelsUnlocked = 5;
        Game().goldCoins = kGoldAfterFourLevels;
        Profile().isFirstLaunch = false;
        Profile().campaignWalkThrough = false;
        ASSERT_TRUE(SaveLoadManager::SaveProfileData(Profile()));
        Open("MainmenuStreet");
        Run(1);
        At("/Menu/LevelCanvas")->SetActive(true);
        Frames(2);
        ASSERT_TRUE(Ui::Click("/Menu/LevelCanvas/LevelSelection/Levels/Content/Level5"));
        Frames(1);
        ASSERT_TRUE(Ui::Click("/Menu/LevelCanvas/LevelSelection/Play"));
        Frames(1);
        ASSERT_TRUE(Ui::Click(std::string(kOffer) + "/Gold"));
        Frames(1);
        ASSERT_TRUE(SaveLoadManager::LoadGameData()->sniper[1].unlocked);
        std::printf("gold before the AWM %d, after %d\n", kGoldAfterFourLevels, Game().goldCoins);
    }
    bool Autoplay(double seconds) {
        const TempFolder& data = dataFolder();
        std::ostringstream cmd;
        cmd << "NF_BOT_TRACE=1 " << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string()
            << " --scene SEA_PORT --autoplay --seconds " << seconds << " --dump " << (data / "out.json") << " 2>>"
            << (data / "stderr.txt");
        return std::system(cmd.str().c_str()) == 0;
    }
};

TEST_F(SeaPortAutoplayTest, ThePlayerBuysTheAwmWithTheGoldEarnedAndTheBotWinsThePortWithIt) {
    BuyTheAwm();
    EXPECT_EQ(Game().goldCoins, kGoldAfterFourLevels - kAwmPrice);
    const TempFolder& data = dataFolder();
    ASSERT_TRUE(Autoplay(330)) << ReadLog(data);
    JsonValue dump = ReadDump(data);
    const std::string log = ReadLog(data);
    EXPECT_EQ(dump["scene"], "MissionCompleteScene") << log;
    const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
    ASSERT_TRUE(holder);
    const JsonValue& g = (*holder)["gameData"];
    EXPECT_EQ(g["levelsUnlocked"], 6);
    EXPECT_EQ(g["objectivesDone"][4], 3) << "eight kills with the long gun, a multi-kill, five head shots";
    // The run logs no error: no missing pool, template, sound or binding.
    EXPECT_EQ(log.find("error:"), std::string::npos) << log.substr(log.find("error:") == std::string::npos ? 0 : log.find("error:"), 300);
    const std::size_t summary = log.rfind("bot summary: game time ");
    ASSERT_NE(summary, std::string::npos);
    const std::string line = log.substr(summary, log.find('\n', summary) - summary);
    // Fought with the rifle it bought, through the scope.
    EXPECT_NE(line.find("sniper "), std::string::npos) << line;
    EXPECT_NE(log.find(" scope hp="), std::string::npos) << "the bot looked through the scope";
    const double time = std::stod(line.substr(std::string("bot summary: game time ").size()));
    EXPECT_GE(time, 180) << line;
    EXPECT_LE(time, 300) << line;
}
}  // namespace
