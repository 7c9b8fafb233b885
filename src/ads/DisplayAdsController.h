#pragma once
// Banner and interstitial adverts, and the two gates (network, device memory) that decide whether an
// advert or an analytics event is attempted at all. The first instance stays across scene loads.
#include <string>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "services/Ads.h"

class DisplayAdsController : public Component, public IAdsInitializationListener {
public:
    static inline DisplayAdsController* instance = nullptr;
    // The reward RewardEarned pays; only the two currency kinds pay anything here.
    enum class AdCalling { buyWeapon = 0, buyCustomization = 1, freeGold = 2, freePlatinum = 3 };
    AdCalling currentAdCall = AdCalling::buyWeapon;
    std::string androidAppId;
    std::string SmallBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    EventList<> OnAdLoadedEvent;
    EventList<> OnAdFailedToLoadEvent;
    EventList<> OnAdOpeningEvent;
    EventList<> OnAdFailedToShowEvent;
    EventList<> OnUserEarnedRewardEvent;
    EventList<> OnAdClosedEvent;
    bool haveinternet = false;
    // Off until a scene has asked the memory advisor, so low-memory devices never see an advert.
    bool memeory_OK = false;
    Ref<SceneObject> Loading;

    // The gates as scene components refresh them: OK opens the memory gate, critical closes it,
    // approaching leaves it; `internet` also re-reads reachability. No-ops without a controller.
    static void RefreshMemoryGate(bool internet = false);
    static bool MemoryOK() { return instance && instance->memeory_OK; }
    static bool LiveInternet();

    void RequestSmallBannerAd();
    void ShowSmallBannerBottom();
    void ShowSmallBannerTopLeft();
    void ShowSmallBanner();
    void HideSmallBanner();
    void DestroyBannerAd();
    // A fresh interstitial replaces any earlier one.
    void RequestInterstitial();
    // Shows the loaded interstitial, or asks for one when none is loaded (nothing shows this time).
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RewardEarned();

    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsInitializationError, const std::string&) override {}

    static void Describe(TypeBuilder<DisplayAdsController>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAdEvent(const AdEvent& e);
};
