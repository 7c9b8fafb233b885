#include "ads/DisplayAdsController.h"

#include "platform/device/Device.h"
#include "services/Ads.h"

NF_REGISTER(DisplayAdsController)

void DisplayAdsController::Describe(TypeBuilder<DisplayAdsController>& t) {
    using D = DisplayAdsController;
    t.Field("androidAppId", &D::androidAppId)
        .Field("SmallBannerId", &D::SmallBannerId)
        .Field("androidInterstitialId", &D::androidInterstitialId)
        .Field("androidRewardedId", &D::androidRewardedId)
        .State("haveinternet", &D::haveinternet)
        .State("memeory_OK", &D::memeory_OK)
        .Op("RequestInterstitial", &D::RequestInterstitial)
        .Op("ShowInterstitialAd", &D::ShowInterstitialAd)
        .Op("DestroyInterstitialAd", &D::DestroyInterstitialAd);
}

void DisplayAdsController::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
    haveinternet = Device::internetReachability() != NetworkReachability::NotReachable;
}

void DisplayAdsController::Start() {
    if (instance != this) return;
    AdsConfig config;
    config.androidAppId = androidAppId;
    config.SmallBannerId = SmallBannerId;
    config.androidInterstitialId = androidInterstitialId;
    config.androidRewardedId = androidRewardedId;
    Ads::Initialize(config);
}

void DisplayAdsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DisplayAdsController::RequestInterstitial() {
    if (!haveinternet) return;
    Ads::DestroyInterstitial(androidInterstitialId);
    Ads::LoadInterstitial(androidInterstitialId);
}

void DisplayAdsController::ShowInterstitialAd() {
    if (!haveinternet) return;
    if (Ads::IsInterstitialLoaded(androidInterstitialId))
        Ads::ShowInterstitial(androidInterstitialId);
    else
        RequestInterstitial();
}

void DisplayAdsController::DestroyInterstitialAd() { Ads::DestroyInterstitial(androidInterstitialId); }
