#pragma once
// Banner and interstitial adverts, and the two gates (network, device memory) that decide whether an
// advert or an analytics event is attempted at all. The first instance stays across scene loads.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class DisplayAdsController : public Component {
public:
    static inline DisplayAdsController* instance = nullptr;
    std::string androidAppId;
    std::string SmallBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    bool haveinternet = false;
    // Off until a scene has asked the memory advisor, so low-memory devices never see an advert.
    bool memeory_OK = false;

    // A fresh interstitial replaces any earlier one.
    void RequestInterstitial();
    // Shows the loaded interstitial, or asks for one when none is loaded (nothing shows this time).
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    // TODO: banners, the service's notifications and their event lists, RewardEarned.

    static void Describe(TypeBuilder<DisplayAdsController>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
