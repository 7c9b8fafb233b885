// Level 5 is played with the AWM: the level select's PLAY refuses it without the rifle and opens the
// offer, whose buttons sell it for gold earned or unlock it for an advert; with it, PLAY starts the port
// with the AWM as the primary weapon.
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"
#include "platform/core/Prefs.h"

namespace {
constexpr const char* kLevels = "/Menu/LevelCanvas/LevelSelection/Levels/Content";
constexpr const char* kPlay = "/Menu/LevelCanvas/LevelSelection/Play";
constexpr const char* kOffer = "/Offers/Canvas/SniperPanel";

class SniperMissionTest : public MenuSceneFixture {
protected:
    // A player who has won levels 1 to 4, on the level select with level 5 picked.
    void PickLevelFive(int gold) {
        Game().levelsUnlocked = 5;
        Game().energyBars = 10;
        Game().goldCoins = gold;
        Profile().campaignWalkThrough = false;
        Prefs::DeleteKey("LoadScene");
        Open("MainmenuStreet");
        Run(1);
        At("/Menu/LevelCanvas")->SetActive(true);
        Frames(2);
        ASSERT_TRUE(Ui::Click(std::string(kLevels) + "/Level5"));
        Frames(1);
    }
    void PressPlay() {
        ASSERT_TRUE(Ui::Click(kPlay));
        Frames(1);
    }
    // PLAY refused: the offer's button buys (or unlocks) the rifle, saved at once; the offer closed,
    // PLAY starts the port with the AWM as the primary weapon and charges its bar.
    void BuyAndPlay(const char* button, int goldAfter) {
        PressPlay();
        ASSERT_TRUE(Shown(kOffer));
        ASSERT_TRUE(Ui::Click(std::string(kOffer) + "/" + button));
        Frames(1);
        EXPECT_TRUE(Game().sniper[1].unlocked);
        EXPECT_EQ(Game().goldCoins, goldAfter);
        EXPECT_TRUE(SaveLoadManager::LoadGameData()->sniper[1].unlocked) << "saved at once";
        EXPECT_TRUE(Shown(std::string(kOffer) + "/Purchased"));
        ASSERT_TRUE(Ui::Click(std::string(kOffer) + "/Close"));
        Frames(1);
        PressPlay();
        EXPECT_EQ(Prefs::GetString("LoadScene"), "SEA_PORT");
        EXPECT_EQ(Game().energyBars, 9);
        EXPECT_EQ(WeaponLoadout::primaryWeaponType, 2);
        EXPECT_EQ(WeaponLoadout::primaryWeaponIndex, 1);
    }
};

TEST_F(SniperMissionTest, WithoutTheRiflePlayOpensTheOfferAndChargesNothing) {
    PickLevelFive(500);
    PressPlay();
    EXPECT_TRUE(Shown(kOffer));
    EXPECT_EQ(Prefs::GetString("LoadScene"), "");
    EXPECT_EQ(Game().energyBars, 10);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MainmenuStreet");
    // Short of the price: it says so and sells nothing.
    ASSERT_TRUE(Ui::Click(std::string(kOffer) + "/Gold"));
    Frames(1);
    EXPECT_TRUE(Shown(std::string(kOffer) + "/NotEnough"));
    EXPECT_FALSE(Game().sniper[1].unlocked);
    EXPECT_EQ(Game().goldCoins, 500);
}

TEST_F(SniperMissionTest, GoldEarnedInTheFirstFourLevelsBuysTheRifleAndPlayStartsThePortWithIt) {
    PickLevelFive(14000);
    BuyAndPlay("Gold", 2000);
}

TEST_F(SniperMissionTest, OneRewardedAdvertUnlocksTheRifleAndPlayStartsThePortWithIt) {
    PickLevelFive(500);
    BuyAndPlay("WatchAd", 500);
    EXPECT_EQ(Game().sniper[1].weaponPurchaseWatchedAd, 1);
}

}  // namespace
