// The advert controllers over the local stand-in: each reward kind pays what it promises, only a
// rewarded advert watched to the end pays, and a person sees the advert on its full-screen panel.
#include <gtest/gtest.h>

#include "ads/AdPanel.h"
#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"
#include "services/LocalAds.h"

namespace {
class AdvertsTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        LocalAds::Reset();
        MenuSceneFixture::SetUp();
        Run(1);  // the services have started and the first adverts loaded
    }
    void TearDown() override {
        MenuSceneFixture::TearDown();
        LocalAds::Reset();
    }
};

TEST_F(AdvertsTest, EachRewardKindPaysItsGrantAndCountsTheAdvert) {
    using K = RewardedAdsController::AdCalling;
    struct Case {
        K kind;
        int GameData::*field;
        int gain;
    } cases[] = {{K::freeGold, &GameData::goldCoins, 100},      {K::freePlatinum, &GameData::platinumCoin, 10},
                 {K::adernaline, &GameData::medKits, 1},        {K::grenades, &GameData::grenade, 1},
                 {K::moltovs, &GameData::fireBottle, 1},        {K::energyRefill, &GameData::energyBars, 1}};
    RewardedAdsController* r = RewardedAdsController::instance;
    ASSERT_TRUE(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const int before = Game().*c.field, adverts = Game().totalRewardedAd;
        r->currentAdCall = c.kind;
        r->AdReward();
        EXPECT_EQ(Game().*c.field, before + c.gain);
        EXPECT_EQ(SaveLoadManager::LoadGameData().value().*c.field, before + c.gain);
        EXPECT_EQ(Game().totalRewardedAd, adverts + 1);
    }
    // A full energy bar still takes the refill: the grant has no cap.
    EXPECT_EQ(Game().energyBars, 11);
}

TEST_F(AdvertsTest, FreeGoldIsPaidOnlyForAnAdvertWatchedToTheEndAndThePanelShowsMeanwhile) {
    DisplayAdsController::RefreshMemoryGate();
    ASSERT_TRUE(DisplayAdsController::MemoryOK());
    AdPanel* panel = Get<AdPanel>("/Ads");
    const int gold = Game().goldCoins;
    OffersManager::instance->GetFreeGold();
    Frames(3);
    ASSERT_TRUE(panel->panel->activeSelf());
    EXPECT_NE(panel->countdown->text.find("Reward in"), std::string::npos);
    panel->Close();  // skipped half way
    Frames(3);
    EXPECT_FALSE(panel->panel->activeSelf());
    EXPECT_EQ(Game().goldCoins, gold);
    Run(1);  // the next advert has loaded
    OffersManager::instance->GetFreeGold();
    RunRealtime(Ads::config().rewardedSeconds + 0.5);
    EXPECT_EQ(Game().goldCoins, gold + 100);
    EXPECT_FALSE(panel->panel->activeSelf());
}

TEST_F(AdvertsTest, ADeviceShortOfMemoryGetsNoRewardedAdvert) {
    DisplayAdsController::instance->memeory_OK = false;
    OffersManager::instance->GetFreeGold();
    Frames(3);
    EXPECT_FALSE(Ads::Showing().has_value());
}

TEST_F(AdvertsTest, TwoInterstitialRequestsInARowLeaveOne) {
    DisplayAdsController* ads = DisplayAdsController::instance;
    ads->RequestInterstitial();
    ads->RequestInterstitial();
    Run(1);
    EXPECT_TRUE(Ads::IsInterstitialLoaded(ads->androidInterstitialId));
    ads->ShowInterstitialAd();
    Frames(3);
    ASSERT_TRUE(Ads::Showing().has_value());
    EXPECT_EQ(Ads::Showing()->format, AdFormat::Interstitial);
    EXPECT_FALSE(Ads::IsInterstitialLoaded(ads->androidInterstitialId));
}
}  // namespace
