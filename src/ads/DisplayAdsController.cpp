/*
 * Runs banner and interstitial adverts through the Ads service and passes their events on to the
 * event lists of one surviving controller. Awake picks that controller, Start settles the advert
 * ids and initialises Ads, and the completion callback requests the first banner. Some methods
 * test the stored haveinternet flag and others ask the device at the moment of the call, so the
 * two can disagree until the flag is refreshed. RewardEarned is separate from the event path: it
 * pays into the shared game data according to currentAdCall.
 */
#include "ads/DisplayAdsController.h"

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/MemoryAdvisor.h"

template <>
struct EnumNames<DisplayAdsController::AdCalling> {
    // Listed in the order of the enumerator values, 0 to 3; a new AdCalling value needs its name
    // at the same position.
    static constexpr std::array names{"buyWeapon", "buyCustomization", "freeGold", "freePlatinum"};
};

NF_REGISTER(DisplayAdsController)

void DisplayAdsController::Describe(TypeBuilder<DisplayAdsController>& t) {
    using D = DisplayAdsController;
    t.State("currentAdCall", &D::currentAdCall)
        .Field("androidAppId", &D::androidAppId)
        .Field("SmallBannerId", &D::SmallBannerId)
        .Field("androidInterstitialId", &D::androidInterstitialId)
        .Field("androidRewardedId", &D::androidRewardedId)
        .Field("OnAdLoadedEvent", &D::OnAdLoadedEvent)
        .Field("OnAdFailedToLoadEvent", &D::OnAdFailedToLoadEvent)
        .Field("OnAdOpeningEvent", &D::OnAdOpeningEvent)
        .Field("OnAdFailedToShowEvent", &D::OnAdFailedToShowEvent)
        .Field("OnUserEarnedRewardEvent", &D::OnUserEarnedRewardEvent)
        .Field("OnAdClosedEvent", &D::OnAdClosedEvent)
        .State("haveinternet", &D::haveinternet)
        .State("memeory_OK", &D::memeory_OK)
        .Field("Loading", &D::Loading)
        .Op("RequestSmallBannerAd", &D::RequestSmallBannerAd)
        .Op("ShowSmallBannerBottom", &D::ShowSmallBannerBottom)
        .Op("ShowSmallBannerTopLeft", &D::ShowSmallBannerTopLeft)
        .Op("ShowSmallBanner", &D::ShowSmallBanner)
        .Op("HideSmallBanner", &D::HideSmallBanner)
        .Op("DestroyBannerAd", &D::DestroyBannerAd)
        .Op("RequestInterstitial", &D::RequestInterstitial)
        .Op("ShowInterstitialAd", &D::ShowInterstitialAd)
        .Op("DestroyInterstitialAd", &D::DestroyInterstitialAd)
        .Op("RewardEarned", &D::RewardEarned);
}

bool DisplayAdsController::LiveInternet() {
    return Device::internetReachability() != NetworkReachability::NotReachable;
}

void DisplayAdsController::RefreshMemoryGate(bool internet) {
    if (!instance) return;
    switch (MemoryAdvisor::GetMemoryState()) {
        case MemoryState::OK: instance->memeory_OK = true; break;
        case MemoryState::Critical: instance->memeory_OK = false; break;
        // The last decisive reading holds: OK then Approaching stays open, while Critical then
        // Approaching stays closed until the next OK.
        case MemoryState::Approaching: break;
    }
    if (internet) instance->haveinternet = LiveInternet();
}

void DisplayAdsController::Awake() {
    // A later copy removes its whole game object and returns before it can replace the instance.
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
    haveinternet = LiveInternet();
}

void DisplayAdsController::Start() {
    // Keeps a rejected duplicate from subscribing and initialising the adverts a second time.
    if (instance != this) return;
    // Subscribed before Ads::Initialize, so events raised during initialisation are heard too.
    Ads::events.Subscribe(this, [this](const AdEvent& e) { OnAdEvent(e); });
    AdsConfig config;
    std::string error;
    // A failed load is only logged; setup goes on with whatever config holds, plus the ids set on
    // the component.
    if (!Ads::LoadConfig("config/ads", config, error)) Log::Error(error);
    // A non-empty id on the component wins over the config file. The merged ids are then copied
    // back, because the later calls read these fields and not config.
    if (!androidAppId.empty()) config.androidAppId = androidAppId;
    if (!SmallBannerId.empty()) config.SmallBannerId = SmallBannerId;
    if (!androidInterstitialId.empty()) config.androidInterstitialId = androidInterstitialId;
    if (!androidRewardedId.empty()) config.androidRewardedId = androidRewardedId;
    androidAppId = config.androidAppId;
    SmallBannerId = config.SmallBannerId;
    androidInterstitialId = config.androidInterstitialId;
    androidRewardedId = config.androidRewardedId;
    Ads::Initialize(config, this);
}

void DisplayAdsController::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the surviving controller.
    if (instance == this) instance = nullptr;
}

void DisplayAdsController::OnInitializationComplete() {
    Log::Info("Initialization complete.");
    RequestSmallBannerAd();
}

void DisplayAdsController::OnAdEvent(const AdEvent& e) {
    // Rewarded adverts never reach the event lists below.
    if (e.format == AdFormat::Rewarded) return;
    switch (e.kind) {
        case AdEventKind::Loaded: OnAdLoadedEvent.Invoke(); break;
        case AdEventKind::FailedToLoad: OnAdFailedToLoadEvent.Invoke(); break;
        case AdEventKind::Opening: OnAdOpeningEvent.Invoke(); break;
        case AdEventKind::FailedToShow:
            if (e.format == AdFormat::Interstitial) Log::Info("Interstitial ad failed to show.");
            OnAdFailedToShowEvent.Invoke();
            break;
        case AdEventKind::Closed:
            // The next interstitial is requested before the listeners run, so a replacement is
            // already under way when they react.
            if (e.format == AdFormat::Interstitial) RequestInterstitial();
            OnAdClosedEvent.Invoke();
            break;
        default: break;
    }
}

void DisplayAdsController::RequestSmallBannerAd() {
    // Uses the flag stored by Awake or by RefreshMemoryGate(true), not a fresh reading.
    if (!haveinternet) return;
    Ads::DestroyBanner(SmallBannerId);
    Ads::LoadBanner(SmallBannerId, BannerPosition::TopLeft);
}

void DisplayAdsController::ShowSmallBannerBottom() {
    if (!LiveInternet()) return;
    Ads::SetBannerPosition(SmallBannerId, BannerPosition::Bottom);
    Ads::ShowBanner(SmallBannerId);
}

void DisplayAdsController::ShowSmallBannerTopLeft() {
    if (!LiveInternet()) return;
    Ads::SetBannerPosition(SmallBannerId, BannerPosition::TopLeft);
    Ads::ShowBanner(SmallBannerId);
}

void DisplayAdsController::ShowSmallBanner() {
    if (haveinternet) Ads::ShowBanner(SmallBannerId);
}

void DisplayAdsController::HideSmallBanner() {
    if (LiveInternet()) Ads::HideBanner(SmallBannerId);
}

void DisplayAdsController::DestroyBannerAd() { Ads::DestroyBanner(SmallBannerId); }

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

// The caller must set currentAdCall beforehand. Without the game data nothing is paid; without an
// OffersManager the grant still happens and only the display is skipped.
void DisplayAdsController::RewardEarned() {
    if (!SingltonClass::Instance) return;
    GameData& g = SingltonClass::Instance->gameData;
    OffersManager* offers = OffersManager::instance;
    if (currentAdCall == AdCalling::freePlatinum) {
        RecordRanges::Grant(g.platinumCoin, 10);
        if (offers) offers->ShowPlatinumParticles();
    } else if (currentAdCall == AdCalling::freeGold) {
        // Gold goes to both the balance and the running total, 100 each; platinum has a single
        // field here.
        RecordRanges::Grant(g.goldCoins, 100);
        RecordRanges::Grant(g.totalGoldCoins, 100);
        if (offers) offers->ShowGoldParticles();
    }
    // Comes after the grants, so the refresh can see the new amounts.
    if (offers) offers->UpdateCurrency();
    // Counts for all four kinds, including buyWeapon and buyCustomization, which pay no currency.
    RecordRanges::Grant(g.totalRewardedAd, 1);
}
