/*
 * Forwards the game's advert calls to one backend, looked up afresh on each call, and reads the
 * advert config from JSON. The banner, interstitial and rewarded functions share the backend's
 * format-keyed calls, filling in the format and a neutral value for arguments that format does not
 * use. The front keeps no advert state of its own, only the backend pointer and the event list, so
 * loaded adverts and initialisation belong to whichever backend is installed.
 */
#include "services/Ads.h"

#include "platform/core/Assets.h"
#include "services/LocalAds.h"

NF_REGISTER(AdsConfig)

void AdsConfig::Describe(TypeBuilder<AdsConfig>& t) {
    t.Field("testMode", &AdsConfig::testMode)
        .Field("androidAppId", &AdsConfig::androidAppId)
        .Field("SmallBannerId", &AdsConfig::SmallBannerId)
        .Field("androidInterstitialId", &AdsConfig::androidInterstitialId)
        .Field("androidRewardedId", &AdsConfig::androidRewardedId)
        .Field("androidGameId", &AdsConfig::androidGameId)
        .Field("rewardedPlacementId", &AdsConfig::rewardedPlacementId)
        .Field("initSeconds", &AdsConfig::initSeconds)
        .Field("loadSeconds", &AdsConfig::loadSeconds)
        .Field("interstitialSeconds", &AdsConfig::interstitialSeconds)
        .Field("rewardedSeconds", &AdsConfig::rewardedSeconds);
}

bool Ads::LoadConfig(const std::string& assetPath, AdsConfig& out, std::string& error) {
    auto j = Assets::ReadJson(assetPath, error);
    if (!j) return false;
    ReadContext ctx;
    ctx.file = Assets::FullPath(assetPath);
    // Read into a local first: a LoadError part way through leaves the caller's config as it was,
    // with the reason in `error`.
    AdsConfig read;
    try {
        Registry::Of<AdsConfig>().Read(&read, *j, ctx, true);
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
    out = read;
    return true;
}

// Because the choice is made per call, switching backends midway leaves adverts loaded in the old
// one out of reach of IsReady and Show.
AdsBackend& Ads::backend() { return backend_ ? *backend_ : LocalAds::Get(); }

void Ads::Initialize(const AdsConfig& config, IAdsInitializationListener* listener) {
    backend().Initialize(config, listener);
}
bool Ads::isInitialized() { return backend().isInitialized(); }
const AdsConfig& Ads::config() { return backend().config(); }

void Ads::LoadBanner(const std::string& placementId, BannerPosition position) {
    backend().Load(AdFormat::Banner, placementId, position, nullptr);
}
bool Ads::ShowBanner(const std::string& placementId) { return backend().SetBannerHidden(placementId, false); }
bool Ads::HideBanner(const std::string& placementId) { return backend().SetBannerHidden(placementId, true); }
bool Ads::SetBannerPosition(const std::string& placementId, BannerPosition position) {
    return backend().SetBannerPosition(placementId, position);
}
bool Ads::DestroyBanner(const std::string& placementId) { return backend().Destroy(AdFormat::Banner, placementId); }
std::optional<BannerInfo> Ads::GetBanner(const std::string& placementId) { return backend().GetBanner(placementId); }

void Ads::LoadInterstitial(const std::string& placementId) {
    // Top is only a filler, as position matters for banners alone; with no listener passed,
    // results arrive through `events`.
    backend().Load(AdFormat::Interstitial, placementId, BannerPosition::Top, nullptr);
}
bool Ads::IsInterstitialLoaded(const std::string& placementId) {
    return backend().IsLoaded(AdFormat::Interstitial, placementId);
}
bool Ads::ShowInterstitial(const std::string& placementId) {
    return backend().Show(AdFormat::Interstitial, placementId, nullptr);
}
bool Ads::DestroyInterstitial(const std::string& placementId) {
    return backend().Destroy(AdFormat::Interstitial, placementId);
}

// Rewarded adverts are the one format whose load listener is passed on; the position is again a
// filler.
void Ads::Load(const std::string& placementId, IAdsLoadListener* listener) {
    backend().Load(AdFormat::Rewarded, placementId, BannerPosition::Top, listener);
}
bool Ads::IsReady(const std::string& placementId) { return backend().IsLoaded(AdFormat::Rewarded, placementId); }
bool Ads::Show(const std::string& placementId, IAdsShowListener* listener) {
    return backend().Show(AdFormat::Rewarded, placementId, listener);
}

std::optional<AdEvent> Ads::Showing() { return backend().Showing(); }
bool Ads::CloseAd() { return backend().CloseAd(); }
