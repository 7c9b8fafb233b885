/*
 * Sells the rifle at sniper[1] for gold, platinum or one advert, and switches the panel to its
 * bought state. Both coin buttons reach Buy, which checks ownership and balance before it touches
 * the shared game data; the advert route has no price and no balance check. Each route that
 * unlocks the rifle saves the game data first and then calls ShowPurchased, so the panel changes
 * after the save call.
 */
#include "menus/SniperUnlock.h"

#include <string>

#include "ads/DisplayAdsController.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "platform/ui/Ui.h"

NF_REGISTER(SniperUnlock)

void SniperUnlock::Describe(TypeBuilder<SniperUnlock>& t) {
    using S = SniperUnlock;
    t.Field("goldPrice", &S::goldPrice)
        .Field("platinumPrice", &S::platinumPrice)
        .Field("watchedAdText", &S::watchedAdText)
        .Field("weaponAdTime", &S::weaponAdTime)
        .Field("watchAdButton", &S::watchAdButton)
        .Field("goldButton", &S::goldButton)
        .Field("platinumButton", &S::platinumButton)
        .Field("notEnoughCoins", &S::notEnoughCoins)
        .Field("purchased", &S::purchased)
        .Op("BuyWeaponWithGold", &S::BuyWeaponWithGold)
        .Op("BuyWeaponWithPlatinum", &S::BuyWeaponWithPlatinum)
        .Op("ShowAdToBuyWeapon", &S::ShowAdToBuyWeapon)
        .Op("BuyWeaponWithAds", &S::BuyWeaponWithAds);
}

void SniperUnlock::OnEnable() {
    if (SingltonClass::Instance && watchedAdText)
        watchedAdText->SetText(std::to_string(SingltonClass::Instance->gameData.sniper[1].weaponPurchaseWatchedAd));
    if (weaponAdTime) weaponAdTime->SetActive(false);
    if (watchAdButton) watchAdButton->SetInteractable(true);
}

void SniperUnlock::Start() { DisplayAdsController::RefreshMemoryGate(); }

void SniperUnlock::ShowPurchased() {
    for (auto* o : {&goldButton, &platinumButton}) if (*o) (*o)->SetActive(false);
    if (watchAdButton) watchAdButton->gameObject().SetActive(false);
    if (purchased) purchased->SetActive(true);
}

void SniperUnlock::Buy(bool platinum) {
    if (!SingltonClass::Instance) return;
    GameData& g = SingltonClass::Instance->gameData;
    // A second tap after the purchase stops here, so the price is taken once.
    if (g.sniper[1].unlocked) return;
    // A reference, not a copy: the subtraction below has to reach the balance in the game data
    // that is then saved.
    int& money = platinum ? g.platinumCoin : g.goldCoins;
    const int price = platinum ? platinumPrice : goldPrice;
    // A balance equal to the price is enough: 500 coins against a price of 500 buys the rifle and
    // leaves 0.
    if (money < price) {
        if (notEnoughCoins) notEnoughCoins->SetActive(true);
        return;
    }
    g.sniper[1].unlocked = true;
    money -= price;
    SaveLoadManager::SaveGameData(g);
    ShowPurchased();
}

void SniperUnlock::ShowAdToBuyWeapon() {
    BuyWeaponWithAds();
    if (auto* ads = DisplayAdsController::instance; ads && ads->haveinternet && ads->memeory_OK) ads->ShowInterstitialAd();
}

// Saved at once: an unlock that a crash could take back would be a lost purchase.
void SniperUnlock::BuyWeaponWithAds() {
    if (!SingltonClass::Instance) return;
    GameData& g = SingltonClass::Instance->gameData;
    RecordRanges::Grant(g.sniper[1].weaponPurchaseWatchedAd, 1);
    g.sniper[1].unlocked = true;
    SaveLoadManager::SaveGameData(g);
    ShowPurchased();
}
