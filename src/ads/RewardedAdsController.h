#pragma once
// Rewarded video adverts and the reward each pays once watched to the end. The caller sets
// `currentAdCall` just before it shows one. Kept across scene loads; a newer one takes over.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "services/Ads.h"

class RewardedAdsController : public Component,
                              public IAdsInitializationListener,
                              public IAdsLoadListener,
                              public IAdsShowListener {
public:
    static inline RewardedAdsController* instance = nullptr;
    enum class AdCalling {
        buyWeapon = 0, buyCustomization, freeGold, freePlatinum, adernaline, grenades, moltovs,
        energyRefill, DoubleReward, revivePlayer
    };
    std::string androidGameId;
    std::string rewardedPlacementId = "Android_Rewarded";
    int rewardtype = 0;
    AdCalling currentAdCall = AdCalling::buyWeapon;
    Ref<SceneObject> weaponShop;

    void RequestRewardedAds();
    void StartAdRequests() { RequestRewardedAds(); }
    void LoadRewardedAd();
    void ShowRewardedAd();
    void SetWeaponshop(SceneObject* shop) { weaponShop = shop; }
    // Pays the reward of `currentAdCall`.
    void AdReward();

    void OnInitializationComplete() override { LoadRewardedAd(); }
    void OnInitializationFailed(AdsInitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string& placement, AdsLoadError error, const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowComplete(const std::string& placement, AdsShowCompletionState state) override;
    void OnShowFailure(const std::string& placement, AdsShowError error, const std::string& message) override;

    static void Describe(TypeBuilder<RewardedAdsController>& t);

protected:
    void Awake() override;
    void Start() override { RequestRewardedAds(); }
    void OnDestroy() override;
};
