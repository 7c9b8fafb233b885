// The result screen: it shows what the win paid (the tallies, experience only for a new level), the
// rank, counts every line up in turn and leads on through the loading screen.
#include <gtest/gtest.h>

#include <optional>

#include "ads/DisplayAdsController.h"
#include "data/PrefsHandler.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/AchievementPanel.h"
#include "menus/LevelselectionManager.h"
#include "menus/OffersManager.h"
#include "platform/core/SceneLoader.h"
#include "results/CountAnimation.h"
#include "results/MissionCompleteScene.h"
#include "services/LocalAds.h"
#include "support/EngineFixture.h"

namespace {
// Drives the result screen in two steps that mirror the end of a mission: Win() turns the tallies
// held by PrefsHandler into pay in the game data, then Open() loads the scene that shows the
// amounts. The order matters, because the screen pays nothing by itself and a tally set after
// Win() is not in its lines. The tests share the live records of SingltonClass, the static current
// level and the OffersManager made at boot, which stays in place while result scenes are loaded
// over it. Time is stepped by hand, so a check after RunRealtime(1) sees the counters half way.
class MissionCompleteSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        // The adverts' state is reset on both sides of a test, so neither an earlier test's
        // adverts nor this one's leak into the next.
        LocalAds::Reset();
        EngineFixture::SetUp();
        UseFreshDataFolder();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        // Offers hangs in the boot scene but is still found under /Offers once the result scene is
        // loaded; the coin bar, the sniper offer and the achievement list are all reached through
        // it.
        SceneManager::ActiveScene()->CreateObject("Offers")->AddComponent<OffersManager>();
        Frames(1);
        // The level is static and outlives the fixture, which is why TearDown puts it back to 1.
        LevelselectionManager::currentLevel = 2;
    }
    void TearDown() override {
        LevelselectionManager::currentLevel = 1;
        EngineFixture::TearDown();
        LocalAds::Reset();
    }
    // Four kills, one of them by a head shot, as the kill reports leave them.
    static void FourKillsOneHeadshot() {
        // The tallies come to 4 x 15 = 60 gold for the kills, 25 gold for the head shot and 4 x 10
        // + 20 = 60 experience. With the win's bonus of 400 the gold is 400 + 60 + 25 = 485, the
        // figure most tests here count on.
        PrefsHandler& t = *PrefsHandler::instance;
        t.BodyShotTemp = 4 * 15;
        t.HeadshotTemp = 25;
        t.levelXP = 4 * 10 + 20;
    }
    // What the mission's win pays before the result screen opens.
    static void Win(bool newLevel = false) {
        // EarnWin is static and works on the records alone, so the pay can be made before any
        // result screen exists. The newLevel flag decides whether the experience is credited.
        MissionCompleteScene::EarnWin(game(), SingltonClass::Instance->profileData, newLevel);
    }
    // Loads the result scene afresh at each call, and the one frame lets its components start
    // before a test reads them. EXPECT is used because gtest's ASSERT macros return without a
    // value, which a function returning a reference cannot do.
    MissionCompleteScene& Open() {
        std::string error;
        EXPECT_TRUE(SceneLoader::LoadNow("MissionCompleteScene", error)) << error;
        Frames(1);
        return *MissionCompleteScene::instance;
    }
    static GameData& game() { return SingltonClass::Instance->gameData; }
    static std::string Label(const char* path) { return SceneManager::FindPath(path)->GetComponent<Text>()->text; }
    static bool Shown(const char* path) { return SceneManager::FindPath(path)->activeInHierarchy(); }
    // Reads the save back from disk, to tell a stored payment from one that changed only the live
    // record. The static keeps the result alive after the return; the next call overwrites it, so
    // a pointer from an earlier call then shows the newer save. Null means nothing could be
    // loaded.
    static GameData* Saved() {
        static std::optional<GameData> saved;
        saved = SaveLoadManager::LoadGameData();
        return saved ? &*saved : nullptr;
    }
    // Past the rank's celebration and every counter.
    static void CountToTheEnd() { RunRealtime(12); }
};

TEST_F(MissionCompleteSceneTest, AFirstWinPaysTheTalliesAndCreditsTheExperienceOnce) {
    FourKillsOneHeadshot();
    // A copy, not a reference: game() is the live record that Win() changes, and the gains below
    // are measured against these values.
    const GameData before = game();
    Win(true);
    MissionCompleteScene& screen = Open();
    EXPECT_EQ(screen.BonusRewardAmount, 400);
    EXPECT_EQ(screen.BodyShotAmount, 60);
    EXPECT_EQ(screen.HeadshotAmount, 25);
    EXPECT_EQ(screen.TotalRewardAmount, 485);
    EXPECT_EQ(screen.TotalPlatinumAmount, 3);
    EXPECT_EQ(screen.XpAmount, 60);
    EXPECT_EQ(game().xp, before.xp + 60);
    EXPECT_EQ(game().goldCoins, before.goldCoins + 485);
    EXPECT_EQ(game().totalGoldCoins, before.totalGoldCoins + 485);
    EXPECT_EQ(game().platinumCoin, before.platinumCoin + 3);
    // The tallies are emptied when paid, so the next win cannot pay these kills again.
    EXPECT_EQ(PrefsHandler::instance->BodyShotTemp, 0);
    EXPECT_EQ(PrefsHandler::instance->levelXP, 0);
    // The screen shows the pay; showing it again pays nothing more.
    RunRealtime(1);
    // The second showing still reads 485 although the tallies are already zero, so the amounts
    // shown are not worked out from the tallies again.
    EXPECT_EQ(Open().TotalRewardAmount, 485);
    EXPECT_EQ(game().goldCoins, before.goldCoins + 485);
    EXPECT_EQ(game().xp, before.xp + 60);
}

TEST_F(MissionCompleteSceneTest, APayAtTheCapStaysAtTheCap) {
    FourKillsOneHeadshot();
    // Only 100 is left below the cap and the pay is 485, so a plain sum would end 385 above it.
    // Experience starts at the cap itself, where any gain has to be dropped.
    game().goldCoins = game().totalGoldCoins = RecordRanges::kMaxCount - 100;
    game().xp = RecordRanges::kMaxCount;
    Win(true);
    EXPECT_EQ(game().goldCoins, RecordRanges::kMaxCount);
    EXPECT_EQ(game().totalGoldCoins, RecordRanges::kMaxCount);
    EXPECT_EQ(game().xp, RecordRanges::kMaxCount);
}

TEST_F(MissionCompleteSceneTest, AReplayPaysTheSameGoldButNoExperience) {
    FourKillsOneHeadshot();
    const int xp = game().xp;
    const int gold = game().goldCoins;
    // Without the new-level flag the levelXP tally of 60 is set but not credited, and the
    // experience line shows 0.
    Win();
    MissionCompleteScene& screen = Open();
    EXPECT_EQ(screen.XpAmount, 0);
    EXPECT_EQ(game().xp, xp);
    EXPECT_EQ(game().goldCoins, gold + 485);
}

TEST_F(MissionCompleteSceneTest, TheLinesCountUpInTurnAndThenTheButtonsShow) {
    FourKillsOneHeadshot();
    // With weaponVisit false the UpgradeGun panel stays away, as the last check of this test
    // confirms; the double reward test clears it too before clicking a button.
    SingltonClass::Instance->profileData.weaponVisit = false;
    Win(true);
    Open();
    SceneObject* buttons = SceneManager::FindPath("/Canvas/Buttons");
    EXPECT_FALSE(buttons->activeSelf());
    RunRealtime(1);
    // Mid-count: the first lines are done, the total is not.
    EXPECT_EQ(Label("/Canvas/Score/BodyShot/Count"), "60");
    // The doubled gold is 2 x 485 = 970 and is counted after the score lines, so one second in it
    // must not be there yet.
    EXPECT_NE(Label("/Canvas/Double/Gold"), "970");
    RunRealtime(6);
    EXPECT_EQ(Label("/Canvas/Score/Headshot/Count"), "25");
    EXPECT_EQ(Label("/Canvas/Score/TotalReward/Count"), "485");
    EXPECT_EQ(Label("/Canvas/Score/Xp/Count"), "60");
    EXPECT_EQ(Label("/Canvas/Double/Gold"), "970");
    EXPECT_EQ(Label("/Canvas/Double/Platinum"), "6");
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE(SceneManager::FindPath("/Canvas/UpgradeGun")->activeSelf());
}

TEST_F(MissionCompleteSceneTest, ACounterTakesTheTimeItsSpeedGives) {
    struct Case {
        float target;
        // The frames give the speeds: 1200 in 72 frames (1.2 s) is 1000 a second, 300 in 36 (0.6
        // s) is 500 a second, and 2500 in 60 (1 s) is 2500 a second. A target of 0 still needs one
        // frame to report its end.
        int frames;  // at 60 frames a second
    } cases[] = {{1200, 72}, {300, 36}, {2500, 60}, {0, 1}};
    Open();  // the boot scene goes on to the splash by itself; the counters live on the result screen
    for (const Case& c : cases) {
        SceneObject* o = SceneManager::ActiveScene()->CreateObject("Counter");
        auto* counter = o->AddComponent<CountAnimation>();
        counter->TargetValue = c.target;
        counter->StartCounting();
        int frames = 0;
        // The limit of 1000 frames turns a counter that never ends into a failed check instead of
        // a test that hangs.
        while (!counter->endedAnimation && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1) << "target " << c.target;
        EXPECT_FLOAT_EQ(counter->CurrentValue, c.target);
    }
}

TEST_F(MissionCompleteSceneTest, TheRankBarReadsThePercentOfTheRank) {
    struct Case {
        int xp;
        int storedRank;
        // The first two rows have the same 3199 experience and differ only in the stored rank, 8
        // or 9, which moves the bar from 99 to 100 percent under the same title.
        const char* amount;
        const char* title;
    } cases[] = {{3199, 8, "99 %", "General"}, {3199, 9, "100 %", "General"}, {650, 0, "3 %", "Private"}};
    for (const Case& c : cases) {
        game().xp = c.xp;
        SingltonClass::Instance->profileData.playerRank = c.storedRank;
        // File and live profile start from the same rank, so the comparison that ends the loop
        // fails if the screen raises the rank in memory without saving it.
        SaveLoadManager::SaveProfileData(SingltonClass::Instance->profileData);
        Open();
        EXPECT_EQ(Label("/Canvas/Rank/Amount"), c.amount) << c.xp;
        EXPECT_EQ(Label("/Canvas/Rank/Title"), c.title) << c.xp;
        // A raised rank is shown, then put away before the counting.
        EXPECT_TRUE(SceneManager::FindPath("/Canvas/RankUp")->activeSelf());
        Run(3.1);
        EXPECT_FALSE(SceneManager::FindPath("/Canvas/RankUp")->activeSelf());
        EXPECT_EQ(SaveLoadManager::LoadProfileData()->playerRank, SingltonClass::Instance->profileData.playerRank);
    }
}

TEST_F(MissionCompleteSceneTest, RestartChargesAnEnergyBarAndReloadsTheLevelThroughLoading) {
    LevelselectionManager::currentLevel = 1;
    MissionCompleteScene& screen = Open();
    game().energyBars = 0;
    // With no energy bar left, Restart neither leaves the screen nor takes the count below zero.
    screen.Restart();
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MissionCompleteScene");
    EXPECT_EQ(game().energyBars, 0);
    game().energyBars = 3;
    screen.Restart();
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    // The Loading scene is told where to go through this stored name, so it is checked together
    // with the scene change.
    EXPECT_EQ(Prefs::GetString("LoadScene"), "Compound");
    EXPECT_EQ(game().energyBars, 2);
    EXPECT_EQ(SaveLoadManager::LoadGameData()->energyBars, 2);
}

// Every level restarts in the scene the level select starts it in; 9 has no scene yet.
TEST_F(MissionCompleteSceneTest, EachLevelRestartsInTheSceneItIsPlayedIn) {
    const std::pair<int, const char*> table[] = {{1, "Compound"}, {2, "Streets"},    {3, "Sugarbar"},
                                                 {4, "Subway"},   {5, "SEA_PORT"},   {6, "Sugarbar"},
                                                 {7, "Timesquare"}, {8, "CityStreets"}, {9, ""}};
    // A level without a scene gives an empty name, not the scene of some other level.
    for (const auto& [level, scene] : table) EXPECT_EQ(MissionCompleteScene::SceneOfLevel(level), scene) << level;
}

TEST_F(MissionCompleteSceneTest, NextAsksForTheLevelSelectAndHeadsForTheMenu) {
    Open().Next();
    Frames(1);
    // The flag stays in the game data across the scene change, where the menu can find it.
    EXPECT_TRUE(game().playNextLevel);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    EXPECT_EQ(Prefs::GetString("LoadScene"), "MainmenuStreet");
}

TEST_F(MissionCompleteSceneTest, TheDoubleRewardIsPaidOnceForAWatchedAdvertAndTheBarShowsIt) {
    FourKillsOneHeadshot();
    SingltonClass::Instance->profileData.weaponVisit = false;
    Win();
    MissionCompleteScene& screen = Open();
    DisplayAdsController::instance->haveinternet = false;
    ASSERT_TRUE(Ui::Click("/Canvas/Double/Button"));
    RunRealtime(Ads::config().rewardedSeconds + 0.5);
    // Taken after Win(), so the first 485 is already in it and the advert adds a second 485, 970
    // in all.
    const int gold = game().goldCoins;
    EXPECT_EQ(game().totalRewardedAd, 0) << "no advert without the network";
    // A click that brought no advert must leave the button usable, or the player could not try
    // again once the network is back.
    EXPECT_TRUE(screen.DoubleRewardBtn->interactable);

    DisplayAdsController::instance->haveinternet = true;
    DisplayAdsController::instance->memeory_OK = true;
    ASSERT_TRUE(Ui::Click("/Canvas/Double/Button"));
    RunRealtime(Ads::config().rewardedSeconds + 0.5);
    EXPECT_EQ(game().goldCoins, gold + 485);
    EXPECT_EQ(game().totalRewardedAd, 1);
    EXPECT_FALSE(screen.DoubleRewardBtn->interactable);
    EXPECT_EQ(Saved()->goldCoins, gold + 485);
    EXPECT_EQ(Label("/Offers/Canvas/TopLine/Gold"), std::to_string(gold + 485));
    ASSERT_TRUE(OffersManager::instance->obj) << "coins fly from the doubled counters";
    EXPECT_EQ(OffersManager::instance->obj->transform().parent()->gameObject().path(), "/Canvas/Double/Platinum");
    // Called directly, past the button that is now disabled, to show that the award itself refuses
    // a second payment.
    screen.AwardDoubleReward();
    EXPECT_EQ(game().goldCoins, gold + 485);
}

TEST_F(MissionCompleteSceneTest, TheObjectivesLinePaysWhatTheWinMetOnce) {
    FourKillsOneHeadshot();
    PrefsHandler::instance->ObjectiveRewardTemp = 1000;
    const int gold = game().goldCoins;
    Win();
    MissionCompleteScene& screen = Open();
    EXPECT_EQ(screen.ObjectiveAmount, 1000);
    // The objectives' 1000 joins the usual 485 in the total, and its tally is emptied by the same
    // win.
    EXPECT_EQ(screen.TotalRewardAmount, 1485);
    EXPECT_EQ(game().goldCoins, gold + 1485);
    EXPECT_EQ(PrefsHandler::instance->ObjectiveRewardTemp, 0);
    CountToTheEnd();
    EXPECT_EQ(Label("/Canvas/Score/Objective/Count"), "1000");
    EXPECT_EQ(Label("/Canvas/Score/TotalReward/Count"), "1485");
    Open();
    EXPECT_EQ(game().goldCoins, gold + 1485) << "a second showing pays the objectives no more";
}

// Counters a mission raised past a target unlock their achievement with the win's pay; the screen's
// notice names it and opens the list at it, and the list's back returns to this screen.
TEST_F(MissionCompleteSceneTest, AnAchievementEarnedInTheMissionIsAnnouncedAndOpensTheListAtIt) {
    // Two past the target of 10, yet the notice below reads 10/10: the progress shown stops at the
    // target.
    game().totalHeadShots = 12;
    Win();
    Open();
    EXPECT_TRUE(game().achievements[0].unlocked);
    EXPECT_FALSE(Shown("/Canvas/Achievement")) << "not before the counting is done";
    CountToTheEnd();
    ASSERT_TRUE(Shown("/Canvas/Achievement"));
    EXPECT_EQ(Label("/Canvas/Achievement/Name"), "SHARPSHOOTER I");
    EXPECT_EQ(Label("/Canvas/Achievement/Label"), "get 10 headshots (10/10)");

    const char* list = "/Offers/Canvas/AchievementPanel";
    // The weapon offer is dismissed before the notice is used; this test leaves weaponVisit as it
    // was, so the panel is up.
    ASSERT_TRUE(Ui::Click("/Canvas/UpgradeGun/Later"));
    Frames(1);
    ASSERT_TRUE(Ui::Click("/Canvas/Achievement/View"));
    Run(1.2);
    EXPECT_TRUE(Shown(list));
    EXPECT_EQ(SceneManager::FindPath(list)->GetComponent<AchievementPanel>()->currentAchievement, 0);
    EXPECT_TRUE(SceneManager::FindPath("/Offers/Canvas/AchievementPanel/List/Content/Row0/Claim")
                    ->GetComponent<Button>()->interactable);
    ASSERT_TRUE(Ui::Click(std::string(list) + "/Back"));
    Run(1);
    EXPECT_FALSE(Shown(list));
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MissionCompleteScene");
    EXPECT_FALSE(Shown("/Canvas/Achievement"));
}

TEST_F(MissionCompleteSceneTest, ThePayItselfCanEarnAnAchievementAndNothingWaitingShowsNoNotice) {
    struct Case {
        int totalGold;
        int achievement;  // -1: none waits
    } cases[] = {{9600, 1}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalGold);
        FourKillsOneHeadshot();
        // 9600 + 485 = 10085 carries the total far enough for achievement 1, while 0 + 485 earns
        // nothing. The achievements are cleared for each case, or the one unlocked by the first
        // would still be waiting in the second.
        game().totalGoldCoins = c.totalGold;
        for (auto& a : game().achievements) a = {};
        Win();
        Open();
        CountToTheEnd();
        EXPECT_EQ(AchievementPanel::FirstUnclaimed(game()), c.achievement);
        EXPECT_EQ(Shown("/Canvas/Achievement"), c.achievement >= 0);
    }
}

TEST_F(MissionCompleteSceneTest, TheButtonsBringTheSniperOfferOnLevelFourWhileItsSniperIsNotOwned) {
    struct Case {
        int level;
        bool owned;
        bool offer;
    } cases[] = {{4, false, true}, {4, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelselectionManager::currentLevel = c.level;
        game().sniper[1].unlocked = c.owned;
        // The panel belongs to Offers and not to the result scene, so without this an offer shown
        // in one case would still be up in the next.
        OffersManager::instance->sniperPanel->SetActive(false);
        Open().ShowButtons();
        EXPECT_TRUE(Shown("/Canvas/Buttons"));
        EXPECT_EQ(OffersManager::instance->sniperPanel->activeSelf(), c.offer);
    }
}
}  // namespace
