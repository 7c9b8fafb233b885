// The achievement list: rows read from the lifetime counters, and a claim pays once, for good.
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "menus/AchievementButton.h"
#include "menus/AchievementPanel.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"

namespace {
constexpr const char* kPanel = "/Offers/Canvas/AchievementPanel";
// Builds the scene path of a row, or of something under it: Row(0, "Bar/Fill") ends in
// /List/Content/Row0/Bar/Fill.
std::string Row(int i, const std::string& part = "") {
    return std::string(kPanel) + "/List/Content/Row" + std::to_string(i) + (part.empty() ? "" : "/" + part);
}

class AchievementPanelTest : public MenuSceneFixture {
protected:
    void OpenList() {
        ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/Achievements"));
        Run(1.2);
    }
    AchievementPanel* List() { return Get<AchievementPanel>(kPanel); }
};

// The count in a label stops at the goal while the fill does not: 12 headshots of 10 read 10/10
// with a fill of 1.2. Rows 8, 11 and 18 meet their condition while the label still reads 0/1. Row
// 2 is the reverse: its stored unlocked flag gives 1/1 and a full bar, though no counter meets it.
TEST(AchievementRows, LabelsFillsAndUnlocksFollowTheCounters) {
    struct Case {
        int row;
        // A plain function pointer is enough because the lambdas capture nothing. Each one changes
        // a single value of a new GameData.
        void (*set)(GameData&);
        const char* label;
        float fill;
        // What CountersMeet should answer, which is not the stored unlocked flag of the
        // achievement.
        bool unlocked;
    } cases[] = {
        {0, [](GameData& g) { g.totalHeadShots = 12; }, "get 10 headshots (10/10)", 1.2f, true},
        {0, [](GameData& g) { g.totalHeadShots = 9; }, "get 10 headshots (9/10)", 0.9f, false},
        {3, [](GameData& g) { g.totalEnemyKills = 100; }, "kill 100 enemies (100/100)", 1, true},
        {6, [](GameData& g) { g.levelsUnlocked = 5; }, "reach episode 5 (5/5)", 1, true},
        {29, [](GameData& g) { g.levelsUnlocked = 9; }, "reach episode 10 (9/10)", 0.9f, false},
        {8, [](GameData& g) { g.riffle[0].equipMagzine = 1; }, "customize your akm (0/1)", 0, true},
        {18, [](GameData& g) { g.pistol[0].equipSkin = 2; }, "customize desert eagle pistol (0/1)", 0, true},
        {11, [](GameData& g) { g.sniper[1].unlocked = true; }, "unlock your frist sniper (0/1)", 0, true},
        {2, [](GameData& g) { g.achievements[2].unlocked = true; }, "come next day (1/1)", 1, false},
        {25, [](GameData& g) { g.totalEnemyKills = 100000; }, "kill juggernaut (0/1)", 0, false},
        {28, [](GameData& g) { g.totalRewardedAd = 7; }, "watch 3 rewarded ads (3/3)", 7.f / 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameData g;
        c.set(g);
        EXPECT_EQ(AchievementPanel::Label(g, c.row), c.label);
        EXPECT_NEAR(AchievementPanel::Fill(g, c.row), c.fill, 1e-5);
        EXPECT_EQ(AchievementPanel::CountersMeet(g, c.row), c.unlocked);
    }
}

TEST_F(AchievementPanelTest, AClaimPaysOnceAndStaysClaimedAfterARestart) {
    Game().totalHeadShots = 12;
    Open("MainmenuStreet");
    Run(1);
    OpenList();
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown("/Menu/MenuCanvas"));
    EXPECT_EQ(Get<Text>(Row(0, "Description"))->text, "get 10 headshots (10/10)");
    // Fill gives 1.2 for 12 headshots, but the image on screen shows exactly 1.
    EXPECT_EQ(Get<Image>(Row(0, "Bar/Fill"))->fillAmount, 1);
    EXPECT_TRUE(Get<Button>(Row(0, "Claim"))->interactable);
    EXPECT_TRUE(Shown(Row(0, "Claim/Glow")));
    EXPECT_FALSE(Get<Button>(Row(1, "Claim"))->interactable) << "not unlocked yet";

    // This pointer belongs to the scene now open. After the Restart below the row has to be looked
    // up again, as the later checks do.
    const AchievementButton* row = Get<AchievementButton>(Row(0));
    const int gold = Game().goldCoins, total = Game().totalGoldCoins, platinum = Game().platinumCoin;
    ASSERT_TRUE(Ui::Click(Row(0, "Claim")));
    Frames(2);
    EXPECT_EQ(Game().goldCoins, gold + row->goldreward);
    EXPECT_EQ(Game().totalGoldCoins, total + row->goldreward);
    EXPECT_EQ(Game().platinumCoin, platinum + row->platinumReward);
    EXPECT_FALSE(Shown(Row(0, "Claim")));
    EXPECT_TRUE(Shown(Row(0, "Claimed")));
    EXPECT_EQ(Get<Text>("/Offers/Canvas/TopLine/Gold")->text, std::to_string(gold + row->goldreward));
    EXPECT_TRUE(OffersManager::instance->obj) << "gold flies from the row to the bar";

    // The operation itself, pressed again by any route, pays nothing more.
    Get<AchievementButton>(Row(0))->ClaimReward();
    EXPECT_EQ(Game().goldCoins, gold + row->goldreward);

    Restart("MainmenuStreet");
    Run(1);
    EXPECT_TRUE(Game().achievements[0].claimed);
    // The balance is compared exactly, so a claim lost in saving or paid a second time on loading
    // would both fail here.
    EXPECT_EQ(Game().goldCoins, gold + Get<AchievementButton>(Row(0))->goldreward);
    OpenList();
    EXPECT_FALSE(Shown(Row(0, "Claim")));
    EXPECT_TRUE(Shown(Row(0, "Claimed")));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AchievementPanelTest, TheListScrollsToTheWaitingAchievementButNoFurtherThanTheEnd) {
    Open("MainmenuStreet");
    Run(1);
    // Index 3 scrolls to 600, or 200 for each row. At that rate index 31 would need 6200, but the
    // content ends at 6000.
    for (auto [index, y] : {std::pair{3, 600.f}, {31, 6000.f}}) {
        // Set before the panel is shown, since opening it is what scrolls to the waiting row.
        List()->currentAchievement = index;
        OffersManager::instance->ShowAchievementPanel();
        Run(1.2);
        EXPECT_NEAR(Get<RectTransform>(std::string(kPanel) + "/List/Content")->anchoredPosition.y, y, 0.5f);
    }
}

TEST_F(AchievementPanelTest, BackLeavesForItsSceneAndAMissingSceneOnlyClosesThePanelWithTheReason) {
    Open("MainmenuStreet");
    Run(1);
    OpenList();
    // This scene cannot be loaded, so Back has to leave the player on the menu with exactly one
    // error logged, not on an empty screen.
    List()->backScene = "Main";
    ASSERT_TRUE(Ui::Click(std::string(kPanel) + "/Back"));
    Frames(2);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("/Menu/MenuCanvas"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("scene 'Main' is not in the build list"), std::string::npos) << Errors()[0];

    // Drops the expected error of the first half, so the check for no errors at the end speaks for
    // the second Back alone.
    log.clear();
    OpenList();
    List()->backScene = "MainmenuStreet";
    ASSERT_TRUE(Ui::Click(std::string(kPanel) + "/Back"));
    Run(3);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MainmenuStreet");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
