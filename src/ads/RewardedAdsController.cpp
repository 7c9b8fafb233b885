/*
 * Pays the player for watching rewarded adverts and keeps one advert loaded for the next request.
 * Start initializes the ad service with this object as the listener, and the completion callback
 * loads the first advert. From then on each finished show of the rewarded placement requests the
 * next one. Callers store what the player asked for in `currentAdCall` before showing, because the
 * completion callback carries a placement and a state but not the purpose. AdReward later reads
 * that field to choose between changing the shared game data itself and handing the purchase to a
 * menu or the mission.
 */
#include "ads/RewardedAdsController.h"

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/EnergybarHandler.h"
#include "menus/FreeGift.h"
#include "menus/OffersManager.h"
#include "menus/SniperUnlock.h"
#include "menus/WeaponShop.h"
#include "mission/GameplayManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

// Entry n names the enumerator with value n, so this list has to keep the order of AdCalling.
template <>
struct EnumNames<RewardedAdsController::AdCalling> {
    static constexpr std::array names{"buyWeapon", "buyCustomization", "freeGold", "freePlatinum", "adernaline",
                                      "grenades", "moltovs", "energyRefill", "DoubleReward", "revivePlayer"};
};

NF_REGISTER(RewardedAdsController)

namespace {
// The enumerator's value is the index, so the table must follow the order of AdsLoadError and
// cover each of its values; there is no range check.
const char* LoadErrorName(AdsLoadError e) {
    constexpr const char* names[] = {"UNKNOWN", "NOT_INITIALIZED", "INVALID_ARGUMENT", "NO_FILL", "NETWORK_ERROR"};
    return names[static_cast<int>(e)];
}
const char* ShowErrorName(AdsShowError e) {
    constexpr const char* names[] = {"UNKNOWN", "NOT_INITIALIZED", "NOT_READY", "ALREADY_SHOWING", "INTERNAL_ERROR"};
    return names[static_cast<int>(e)];
}
}  // namespace

void RewardedAdsController::Describe(TypeBuilder<RewardedAdsController>& t) {
    using R = RewardedAdsController;
    t.Field("androidGameId", &R::androidGameId)
        .Field("rewardedPlacementId", &R::rewardedPlacementId)
        .Field("rewardtype", &R::rewardtype)
        .State("currentAdCall", &R::currentAdCall)
        .State("weaponShop", &R::weaponShop)
        .Op("RequestRewardedAds", &R::RequestRewardedAds)
        .Op("StartAdRequests", &R::StartAdRequests)
        .Op("ShowRewardedAd", &R::ShowRewardedAd)
        .Op("AdReward", &R::AdReward);
}

void RewardedAdsController::Awake() {
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void RewardedAdsController::OnDestroy() {
    // A newer controller may already have taken over `instance`, and the older one's destruction
    // must not clear it.
    if (instance == this) instance = nullptr;
}

void RewardedAdsController::RequestRewardedAds() {
    AdsConfig config;
    std::string error;
    // A failed load is logged and initialization goes on with whatever `config` holds.
    if (!Ads::LoadConfig("config/ads", config, error)) Log::Error(error);
    // An id set on the component wins over the one from the config file; the winner is then copied
    // back, so the field shows the id in use.
    if (!androidGameId.empty()) config.androidGameId = androidGameId;
    androidGameId = config.androidGameId;
    // Set after loading, so the config file cannot switch test mode on.
    config.testMode = false;
    Ads::Initialize(config, this);
}

void RewardedAdsController::LoadRewardedAd() { Ads::Load(rewardedPlacementId, this); }

void RewardedAdsController::ShowRewardedAd() { Ads::Show(rewardedPlacementId, this); }

// Only logs. The next load request comes from a later show ending or failing, or from initializing
// again.
void RewardedAdsController::OnAdFailedToLoad(const std::string& placement, AdsLoadError error,
                                             const std::string& message) {
    Log::Info("Error loading Ad Unit " + placement + ": " + LoadErrorName(error) + " - " + message);
}

void RewardedAdsController::OnShowFailure(const std::string& placement, AdsShowError error,
                                          const std::string& message) {
    Log::Info("Error showing Ad Unit " + placement + ": " + ShowErrorName(error) + " - " + message);
    // A failed show may leave the loaded advert unused, so a new one is requested only when none
    // is ready.
    if (placement == rewardedPlacementId && !Ads::IsReady(placement)) LoadRewardedAd();
}

// The next advert is loaded after every show, skipped ones too: a show uses up the loaded advert, and
// without a new one no rewarded advert could be offered again for the rest of the run.
void RewardedAdsController::OnShowComplete(const std::string& placement, AdsShowCompletionState state) {
    if (placement != rewardedPlacementId) return;
    // A skipped advert pays nothing but still reaches the reload below.
    if (state == AdsShowCompletionState::Completed) {
        Log::Info("Rewarded advert completed");
        AdReward();
    }
    LoadRewardedAd();
}

void RewardedAdsController::AdReward() {
    if (!SingltonClass::Instance) return;
    GameData& g = SingltonClass::Instance->gameData;
    OffersManager* offers = OffersManager::instance;
    WeaponShop* shop = weaponShop ? weaponShop->GetComponent<WeaponShop>() : nullptr;
    // Captures the data by reference, so each call saves the values as they stand after the change
    // just made.
    auto save = [&g] { SaveLoadManager::SaveGameData(g); };
    switch (currentAdCall) {
        case AdCalling::buyWeapon:
            // An open sniper panel takes the purchase ahead of the shop, as both can exist at
            // once.
            if (offers && offers->sniperPanel && offers->sniperPanel->activeInHierarchy()) {
                if (auto* sniper = offers->sniperPanel->GetComponent<SniperUnlock>()) sniper->BuyWeaponWithAds();
            } else if (shop) {
                shop->BuyWeaponWithAds();
            }
            break;
        case AdCalling::buyCustomization:
            if (shop) shop->BuyCustomizationWithAds();
            break;
        case AdCalling::freeGold:
            RecordRanges::Grant(g.goldCoins, 100);
            RecordRanges::Grant(g.totalGoldCoins, 100);
            save();
            if (offers) offers->UpdateCurrency(), offers->ShowGoldParticles();
            break;
        case AdCalling::freePlatinum:
            RecordRanges::Grant(g.platinumCoin, 10);
            save();
            if (offers) offers->UpdateCurrency(), offers->ShowPlatinumParticles();
            break;
        case AdCalling::adernaline:
        case AdCalling::grenades:
        case AdCalling::moltovs: {
            int& count = currentAdCall == AdCalling::adernaline ? g.medKits
                         : currentAdCall == AdCalling::grenades  ? g.grenade
                                                                 : g.fireBottle;
            count += 1;
            save();
            // The particle index counts from the first consumable: adernaline is 4 and gives 0,
            // grenades give 1, moltovs give 2.
            if (offers) offers->ShowConsumableParticles(static_cast<int>(currentAdCall) - 4);
            // `&&` binds tighter than `?:`, so both pointers are checked before the component is
            // looked up.
            if (FreeGift* gift = offers && offers->freeGift ? offers->freeGift->GetComponent<FreeGift>() : nullptr)
                gift->UpdateCounts();
            if (shop) shop->UpdatePlatinumAndGoldText();
            break;
        }
        case AdCalling::energyRefill:
            RecordRanges::Grant(g.energyBars, 1);
            save();
            if (offers)
                if (auto* energy = offers->GetComponent<EnergybarHandler>()) energy->UpdateAllEnergy();
            break;
        case AdCalling::DoubleReward:
            // By name: the result screen is a scene of its own, not a dependency of the adverts.
            for (Component* c : SceneManager::LiveComponents())
                if (c && c->typeName() == "MissionCompleteScene") {
                    // The first match is enough; the `break` after it leaves the loop, not the
                    // switch.
                    c->CallOperation("AwardDoubleReward");
                    break;
                }
            break;
        case AdCalling::revivePlayer:
            if (GameplayManager::Instance) GameplayManager::Instance->RevivePanelFalse();
            break;
    }
    // Reached from every case, even when the menu that should react was absent, because the cases
    // break instead of returning.
    RecordRanges::Grant(g.totalRewardedAd, 1);
}
