#pragma once
// Banner, interstitial and rewarded adverts: the front game code calls. The service behind it is an
// AdsBackend; on desktop and in tests that is the local stand-in (services/LocalAds.h): no network,
// no real adverts, the same life cycle as a real service. Everything is keyed by placement id;
// identifiers come from assets/config/ads.json (Ads::LoadConfig). Times are real (unscaled) seconds
// from the config:
//   Initialize      -> initialised after initSeconds
//   Load*           -> loaded (or failed: not initialised, unknown placement, no network) after loadSeconds
//   ShowInterstitial-> opening, then closed after interstitialSeconds or at CloseAd()
//   Show (rewarded) -> started, then completed after rewardedSeconds; CloseAd() before then skips it
// A banner shows itself once loaded unless hidden. Showing consumes the loaded advert; load again for
// the next one. Loading a placement again replaces what it held: the old advert's pending results are
// dropped. One full-screen advert shows at a time.
// Delivery: every result reaches `events` and the listeners from the frame loop (at the start of a
// frame, never inside the call that caused it, at the earliest the frame after), on the main thread.
// Listeners must be Objects (components); a destroyed listener is simply not called. Each event is
// also logged as one line.
#include <optional>
#include <string>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdsInitializationError { Unknown, InvalidArgument };
enum class AdsLoadError { Unknown, NotInitialized, InvalidArgument, NoFill, NetworkError };
enum class AdsShowError { Unknown, NotInitialized, NotReady, AlreadyShowing, Internal };
enum class AdsShowCompletionState { Completed, Skipped, Unknown };

enum class AdEventKind { Initialized, InitializationFailed, Loaded, FailedToLoad, Opening, FailedToShow, Closed };

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Banner;
    std::string placementId;
    std::string message;  // failures: why
    // Closed rewarded adverts: whether the reward was earned.
    AdsShowCompletionState completion = AdsShowCompletionState::Unknown;
};

struct AdsConfig {
    bool testMode = false;
    std::string androidAppId;           // display service
    std::string SmallBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;      // a rewarded placement of the display service
    std::string androidGameId;          // rewarded-video service
    std::string rewardedPlacementId = "Android_Rewarded";
    float initSeconds = 0.25f;
    float loadSeconds = 0.5f;
    float interstitialSeconds = 3;
    float rewardedSeconds = 5;
    static void Describe(TypeBuilder<AdsConfig>& t);
};

class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

class IAdsLoadListener {
public:
    virtual ~IAdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdsLoadError error, const std::string& message) = 0;
};

class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, AdsShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& placementId, AdsShowError error, const std::string& message) = 0;
};

struct BannerInfo {
    bool loaded = false;
    bool visible = false;  // loaded and not hidden
    BannerPosition position = BannerPosition::Top;
};

// The service behind the front. Every result must be delivered as the front promises: from the frame
// loop, never inside the call, to `Ads::events` and then to the listener if it is still alive.
class AdsBackend {
public:
    virtual ~AdsBackend() = default;
    virtual void Initialize(const AdsConfig& config, IAdsInitializationListener* listener) = 0;
    virtual bool isInitialized() = 0;
    virtual const AdsConfig& config() = 0;
    // `position` matters for banners only, `listener` for rewarded adverts only.
    virtual void Load(AdFormat format, const std::string& placementId, BannerPosition position,
                      IAdsLoadListener* listener) = 0;
    virtual bool IsLoaded(AdFormat format, const std::string& placementId) = 0;
    virtual bool Destroy(AdFormat format, const std::string& placementId) = 0;
    // Interstitials and rewarded adverts.
    virtual bool Show(AdFormat format, const std::string& placementId, IAdsShowListener* listener) = 0;
    virtual std::optional<BannerInfo> GetBanner(const std::string& placementId) = 0;
    virtual bool SetBannerHidden(const std::string& placementId, bool hidden) = 0;
    virtual bool SetBannerPosition(const std::string& placementId, BannerPosition position) = 0;
    virtual std::optional<AdEvent> Showing() = 0;
    virtual bool CloseAd() = 0;
};

class Ads {
public:
    // "config/ads" -> assets/config/ads.json; unknown keys are errors. False with `error` on failure.
    static bool LoadConfig(const std::string& assetPath, AdsConfig& out, std::string& error);
    // A config without any app or game id fails initialisation. Initialising again keeps the first
    // config and reports completion again to the new listener.
    static void Initialize(const AdsConfig& config, IAdsInitializationListener* listener = nullptr);
    static bool isInitialized();
    static const AdsConfig& config();

    // ---- banners ----
    static void LoadBanner(const std::string& placementId, BannerPosition position);
    static bool ShowBanner(const std::string& placementId);  // false when there is no such banner
    static bool HideBanner(const std::string& placementId);
    static bool SetBannerPosition(const std::string& placementId, BannerPosition position);
    static bool DestroyBanner(const std::string& placementId);
    static std::optional<BannerInfo> GetBanner(const std::string& placementId);

    // ---- interstitials ----
    static void LoadInterstitial(const std::string& placementId);
    static bool IsInterstitialLoaded(const std::string& placementId);
    // False (and FailedToShow follows) when nothing is loaded there or another advert is showing.
    static bool ShowInterstitial(const std::string& placementId);
    static bool DestroyInterstitial(const std::string& placementId);

    // ---- rewarded video ----
    static void Load(const std::string& placementId, IAdsLoadListener* listener = nullptr);
    static bool IsReady(const std::string& placementId);
    static bool Show(const std::string& placementId, IAdsShowListener* listener = nullptr);

    // The full-screen advert showing now, if any; CloseAd closes it as its close button would.
    static std::optional<AdEvent> Showing();
    static bool CloseAd();

    static inline Notification<const AdEvent&> events;

    // The service calls go to; null puts the local stand-in back. The caller keeps it alive meanwhile.
    static void SetBackend(AdsBackend* backend) { backend_ = backend; }
    static AdsBackend& backend();

private:
    static inline AdsBackend* backend_ = nullptr;
};
