// The free gift: one rewarded advert watched to the end for each gift, nothing without internet or
// with too little memory, and the counts follow the grant.
#include <gtest/gtest.h>

#include "ads/DisplayAdsController.h"
#include "menus/FreeGift.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"
#include "services/LocalAds.h"

namespace {
constexpr const char* kPanel = "/Offers/Canvas/FreeGift";

class FreeGiftTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        // The advert state is static and outlives a scene, so it is reset before the menu opens
        // and again after the scene is torn down.
        LocalAds::Reset();
        MenuSceneFixture::SetUp();
        Open("MainmenuStreet");
        Run(1);
        ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/FreeGift"));
        Frames(2);
        ASSERT_TRUE(Shown(kPanel));
    }
    void TearDown() override {
        MenuSceneFixture::TearDown();
        LocalAds::Reset();
    }
    static void Gates(bool internet, bool memory) {
        DisplayAdsController::instance->haveinternet = internet;
        DisplayAdsController::instance->memeory_OK = memory;
    }
    // Waits half a second past the advert's configured length in real time, so the reward has been
    // granted by the time this returns.
    void PressAndWatch(const std::string& gift) {
        ASSERT_TRUE(Ui::Click(std::string(kPanel) + "/" + gift));
        RunRealtime(Ads::config().rewardedSeconds + 0.5);
    }
};

TEST_F(FreeGiftTest, EachGiftPaysForAWatchedAdvertAndTheCountShowsIt) {
    Gates(true, true);
    struct Case {
        const char* gift;
        // A pointer to member lets one loop read and check a different counter for each gift.
        int GameData::*field;
        int gain;
        // The path of the label with the new count, or null for the coins, for which no label is
        // checked.
        const char* count;
    } cases[] = {{"Grenade", &GameData::grenade, 1, "Grenade/Count"},
                 {"Adrenaline", &GameData::medKits, 1, "Adrenaline/Count"},
                 {"Molotov", &GameData::fireBottle, 1, "Molotov/Count"},
                 {"Coins", &GameData::goldCoins, 100, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        // Read in each pass, because the gifts before it have already changed the saved data.
        const int before = Game().*c.field;
        PressAndWatch(c.gift);
        EXPECT_EQ(Game().*c.field, before + c.gain);
        if (c.count) {
            EXPECT_EQ(Get<Text>(std::string(kPanel) + "/" + c.count)->text, std::to_string(before + c.gain));
        }
        EXPECT_EQ(OffersManager::instance->lastParticleParent->gameObject().path(),
                  std::string(kPanel) + "/" + c.gift + "/Icon") << "the particles start at the gift";
        Run(1);  // the next advert loads
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(FreeGiftTest, NoInternetOrTooLittleMemoryGivesNothing) {
    // One condition fails at a time while the other holds, so each must be enough to stop the gift
    // by itself.
    for (auto [internet, memory] : {std::pair{false, true}, {true, false}}) {
        SCOPED_TRACE(internet);
        Gates(internet, memory);
        const int grenades = Game().grenade;
        // The full advert time is still waited out, so a gift granted late would be caught as
        // well.
        PressAndWatch("Grenade");
        EXPECT_FALSE(Ads::Showing().has_value());
        EXPECT_EQ(Game().grenade, grenades);
    }
}
}  // namespace
