// The weapon shop scene: purchases with gold, platinum and adverts at the catalogue's prices, saved at
// once; a purchase without the money changes nothing and says why; upgrades in order; packs.
#include <gtest/gtest.h>

#include "data/JsonClassData.h"
#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"
#include "menus/WeaponShop.h"
#include "platform/core/Json.h"

namespace {
// The tests call the shop's methods directly and compare three places: the game data in memory,
// the save read back, and what the canvas shows.
class WeaponShopTest : public MenuSceneFixture {
protected:
    WeaponShop& OpenShop() {
        Open("Weapon");
        Run(1);  // the first model has settled
        return *Get<WeaponShop>("/Shop");
    }
    // Expected prices and counts come from the loaded catalogue, so changing its numbers does not
    // break the tests.
    static const WeaponData& Catalogue(int type, int i) { return *JsonClassData::instance->GetWeapon(type, i); }
};

TEST_F(WeaponShopTest, GoldEqualToThePriceBuysTheWeaponAndTheSaveHasItAtOnce) {
    WeaponShop& shop = OpenShop();
    const int price = Catalogue(WeaponShop::riffle, 1).purchaseWithGold;
    // With a price of 0 the purchase would succeed without showing that any gold is taken.
    ASSERT_GT(price, 0);
    Game().goldCoins = price;
    shop.ShowActiveRiffle(1);
    shop.BuyWeaponWithGold();
    EXPECT_TRUE(Game().riffle[1].unlocked);
    EXPECT_EQ(Game().goldCoins, 0);
    // The save is read while the shop is still open, so the purchase itself must have written it.
    const GameData saved = *SaveLoadManager::LoadGameData();
    EXPECT_TRUE(saved.riffle[1].unlocked);
    EXPECT_EQ(saved.goldCoins, 0);
    // The first gold purchase ends the shop's walkthrough.
    EXPECT_FALSE(SaveLoadManager::LoadProfileData()->weaponVisit);
    EXPECT_TRUE(Shown("/Shop/Canvas/Buy/Customize"));
    EXPECT_FALSE(Shown("/Shop/Canvas/Buy/Gold"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WeaponShopTest, APurchaseWithoutTheMoneyChangesNothingAndSaysWhy) {
    WeaponShop& shop = OpenShop();
    shop.ShowActivePistol(1);
    Run(1);
    // The whole record is compared as text, so a change to any field that is written out shows up,
    // not only to the coins.
    const std::string before = Json::ToJson(Game());
    shop.BuyWeaponWithGold();
    shop.BuyWeaponWithPlatinum();
    shop.BuyMedKits(0);  // med kits cost platinum, and there is none
    EXPECT_EQ(Json::ToJson(Game()), before);
    // The message belongs to the last of the three refused purchases. The med kits' platinum price
    // is kept in the field called PurchaseWithGold.
    EXPECT_EQ(Get<Text>("/Shop/Canvas/Message")->text,
              "Not enough platinum: this costs " + std::to_string(JsonClassData::instance->gameJsonData.medKits.PurchaseWithGold[0]) +
                  ", you have 0.");
    EXPECT_TRUE(OffersManager::instance->offersData->activeSelf());
    EXPECT_NE(OffersManager::instance->reasonText->text.find("Not enough"), std::string::npos);
}

TEST_F(WeaponShopTest, TappingAnotherWeaponWhileTheModelMovesInDoesNothing) {
    WeaponShop& shop = OpenShop();
    shop.ShowActiveRiffle(2);
    // At 0.3 seconds the model is still moving in and the tap on 3 is ignored; after 0.3 + 0.4 =
    // 0.7 seconds the same tap is accepted.
    Run(0.3);
    shop.ShowActiveRiffle(3);
    EXPECT_EQ(shop.currentWeaponNo, 2);
    Run(0.4);
    shop.ShowActiveRiffle(3);
    EXPECT_EQ(shop.currentWeaponNo, 3);
    EXPECT_EQ(Get<Text>("/Shop/Canvas/NameParent/Name")->text, "UMP");
}

TEST_F(WeaponShopTest, AWeaponUnlocksOnItsLastAdvertAndTheCountIsKept) {
    WeaponShop& shop = OpenShop();
    shop.ShowActiveRiffle(1);
    const int needed = Catalogue(WeaponShop::riffle, 1).purchaseWithAds;
    // Starting at 1 leaves the count one advert short: if 3 are needed, this watches 2. The method
    // is called directly, so the resting button does not hold the loop up.
    for (int i = 1; i < needed; ++i) shop.BuyWeaponWithAds();
    EXPECT_FALSE(Game().riffle[1].unlocked);
    EXPECT_EQ(SaveLoadManager::LoadGameData()->riffle[1].weaponPurchaseWatchedAd, needed - 1);
    // Both advert buttons rest during the cool-down.
    EXPECT_FALSE(shop.watchAdButton->interactable);
    shop.BuyWeaponWithAds();
    EXPECT_TRUE(Game().riffle[1].unlocked);
    EXPECT_TRUE(SaveLoadManager::LoadGameData()->riffle[1].unlocked);
}

TEST_F(WeaponShopTest, UpgradesAreBoughtInOrderAndAnAdvertRaisesTheOwnedLevelByOne) {
    WeaponShop& shop = OpenShop();
    Game().goldCoins = 100000;
    // Level 1 is owned and level 3 is asked for below, which skips level 2; the gold is plentiful,
    // so only the order can be the reason for a refusal.
    Game().riffle[0].muzzle = 1;
    shop.ShowCustomizePanel();
    shop.ShowMuzzlePanel();
    shop.ShowActiveMuzzle(3);
    const int gold = Game().goldCoins;
    shop.BuyCustomizationWithGold();
    EXPECT_EQ(Game().riffle[0].muzzle, 1);
    EXPECT_EQ(Game().goldCoins, gold);
    EXPECT_TRUE(Shown("/Shop/Canvas/Customize/BuyPrevious"));
    // The number of adverts is read from entry 3, the level on show, yet the level they give is 2,
    // the next one after the owned level.
    const int ads = Catalogue(WeaponShop::riffle, 0).muzzleUpgradeWithAds[3];
    for (int i = 0; i < ads; ++i) shop.BuyCustomizationWithAds();
    EXPECT_EQ(Game().riffle[0].muzzle, 2);
    // The next level in order is bought at its catalogue price and can then be equipped.
    shop.ShowActiveMuzzle(3);
    shop.BuyCustomizationWithGold();
    EXPECT_EQ(Game().riffle[0].muzzle, 3);
    EXPECT_EQ(Game().goldCoins, gold - Catalogue(WeaponShop::riffle, 0).muzzleUpgradeWithGold[3]);
    shop.EquipFunction();
    // Owning and equipping are stored apart: buying raised muzzle to 3, and only the equip call is
    // expected to put 3 in equipMuzzle and save it.
    EXPECT_EQ(SaveLoadManager::LoadGameData()->riffle[0].equipMuzzle, 3);
    EXPECT_TRUE(Shown("/Shop/Canvas/Customize/Equipped"));
}

TEST_F(WeaponShopTest, PacksAddTheirCountAndTheFirstGrenadePackUnlocksItsAchievement) {
    WeaponShop& shop = OpenShop();
    const GFM& packs = JsonClassData::instance->gameJsonData.GandF;
    // The gold covers exactly two packs, so the second purchase must bring it to 0.
    Game().goldCoins = packs.PurchaseWithGold[1] * 2;
    // The starting count is remembered because a new game may already hold grenades.
    const int grenades = Game().grenade;
    shop.BuyGrenades(1);
    EXPECT_EQ(Game().grenade, grenades + packs.count[1]);
    EXPECT_TRUE(Game().achievements[31].unlocked);
    shop.BuyGrenades(1);
    EXPECT_EQ(Game().grenade, grenades + 2 * packs.count[1]);
    EXPECT_EQ(Game().goldCoins, 0);
    EXPECT_TRUE(SaveLoadManager::LoadGameData()->achievements[31].unlocked);
    EXPECT_EQ(Get<Text>("/Shop/Canvas/Counters/Grenades")->text, std::to_string(grenades + 2 * packs.count[1]));
    EXPECT_EQ(Get<Text>("/Shop/Canvas/Grenades/Pack1/Count")->text, std::to_string(packs.count[1]) + "x");
}
}  // namespace
