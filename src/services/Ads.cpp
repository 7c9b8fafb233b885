#include "services/Ads.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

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

namespace {
const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "advert";
}

// Listeners are held weakly; only Objects can be.
template <class I>
Ref<I> Hold(I* listener) {
    Ref<I> r(listener);
    if (listener && !r) Log::Error("An advert listener must be a component or another engine object");
    return r;
}

enum class Phase { Loading, Loaded, Failed };

struct Slot {
    Phase phase = Phase::Loading;
    std::uint64_t token = 0;
    BannerPosition position = BannerPosition::Top;
    bool hidden = false;
    Ref<IAdsLoadListener> loadListener;
};

struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    std::uint64_t token = 0;
    bool opened = false;
    Ref<IAdsShowListener> listener;
};

struct Delivery {
    double due;
    std::uint64_t seq;
    std::int64_t frame;  // queued in this frame: delivered in a later one
    std::function<void()> fn;
};

class AdsService final : public EngineSystem {
public:
    static AdsService& Get() {
        static AdsService service;
        static const bool added = (Engine::AddSystem(&service), true);
        (void)added;
        return service;
    }

    AdsConfig config;
    bool initialized = false;
    bool initializing = false;
    std::map<std::pair<AdFormat, std::string>, Slot> slots;
    std::optional<ShowingAd> showing;
    std::optional<AdsShowOutcome> forcedShow;
    std::optional<AdsLoadError> forcedLoad;
    std::uint64_t lastToken = 0;

    void After(double seconds, std::function<void()> fn) {
        queue_.push_back({Time::unscaledTimeAsDouble() + std::max(0.0, seconds), ++seq_, Time::frameCount(),
                          std::move(fn)});
    }

    void BeginFrame() override {
        double now = Time::unscaledTimeAsDouble() + 1e-9;
        std::int64_t frame = Time::frameCount();
        std::vector<Delivery> due;
        std::erase_if(queue_, [&](Delivery& d) {
            if (d.due > now || d.frame >= frame) return false;
            due.push_back(std::move(d));
            return true;
        });
        std::sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& d : due) d.fn();
    }

    void Clear() {
        *this = AdsService();  // keeps the registration: that lives in Get()
    }

    // Result of a finished load; the slot may have been replaced or destroyed meanwhile.
    void FinishLoad(AdFormat format, const std::string& id, std::uint64_t token, std::optional<AdsLoadError> error,
                    const std::string& why) {
        auto it = slots.find({format, id});
        if (it == slots.end() || it->second.token != token) return;
        Slot& slot = it->second;
        slot.phase = error ? Phase::Failed : Phase::Loaded;
        Ref<IAdsLoadListener> listener = slot.loadListener;
        Raise({error ? AdEventKind::FailedToLoad : AdEventKind::Loaded, format, id, why});
        if (IAdsLoadListener* l = listener.get()) {
            if (error) l->OnAdFailedToLoad(id, *error, why);
            else l->OnAdLoaded(id);
        }
    }

    void StartLoad(AdFormat format, const std::string& id, BannerPosition position, IAdsLoadListener* listener) {
        Slot slot;
        slot.token = ++lastToken;
        slot.position = position;
        slot.loadListener = Hold(listener);
        std::uint64_t token = slot.token;
        slots[{format, id}] = slot;
        std::optional<AdsLoadError> error;
        std::string why;
        if (!initialized) {
            error = AdsLoadError::NotInitialized;
            why = "the advert service is not initialised";
        } else if (!KnownPlacement(format, id)) {
            error = AdsLoadError::InvalidArgument;
            why = "no " + std::string(FormatName(format)) + " placement " + id + " in the advert config";
        } else if (forcedLoad) {
            error = *forcedLoad;
            why = "forced failure";
            forcedLoad.reset();
        }
        double delay = error && *error != AdsLoadError::NoFill ? 0.0 : config.loadSeconds;
        After(delay, [this, format, id, token, error, why] {
            std::optional<AdsLoadError> result = error;
            std::string message = why;
            if (!result && Device::internetReachability() == NetworkReachability::NotReachable) {
                result = AdsLoadError::NetworkError;
                message = "no network";
            }
            FinishLoad(format, id, token, result, message);
        });
    }

    bool KnownPlacement(AdFormat format, const std::string& id) const {
        if (id.empty()) return false;
        switch (format) {
            case AdFormat::Banner: return id == config.SmallBannerId;
            case AdFormat::Interstitial: return id == config.androidInterstitialId;
            case AdFormat::Rewarded: return id == config.rewardedPlacementId || id == config.androidRewardedId;
        }
        return false;
    }

    bool StartShow(AdFormat format, const std::string& id, IAdsShowListener* listener) {
        Ref<IAdsShowListener> held = Hold(listener);
        auto fail = [&](AdsShowError e, const std::string& why) {
            After(0, [this, format, id, held, e, why] {
                Raise({AdEventKind::FailedToShow, format, id, why});
                if (IAdsShowListener* l = held.get()) l->OnShowFailure(id, e, why);
            });
            return false;
        };
        if (!initialized) return fail(AdsShowError::NotInitialized, "the advert service is not initialised");
        if (showing) return fail(AdsShowError::AlreadyShowing, "another advert is showing");
        auto it = slots.find({format, id});
        if (it == slots.end() || it->second.phase != Phase::Loaded) return fail(AdsShowError::NotReady, "not loaded");
        slots.erase(it);
        AdsShowOutcome outcome = forcedShow.value_or(AdsShowOutcome::Completed);
        forcedShow.reset();
        if (outcome == AdsShowOutcome::Failed) return fail(AdsShowError::Internal, "the advert failed to play");
        showing = ShowingAd{format, id, ++lastToken, false, held};
        std::uint64_t token = showing->token;
        After(0, [this, token] { Open(token); });
        double length = format == AdFormat::Rewarded ? config.rewardedSeconds : config.interstitialSeconds;
        bool skip = outcome == AdsShowOutcome::Skipped;
        After(skip ? length / 2 : length, [this, token, skip] {
            Close(token, skip ? AdsShowCompletionState::Skipped : AdsShowCompletionState::Completed);
        });
        return true;
    }

    void Open(std::uint64_t token) {
        if (!showing || showing->token != token || showing->opened) return;
        showing->opened = true;
        ShowingAd ad = *showing;
        Raise({AdEventKind::Opening, ad.format, ad.id, {}});
        if (IAdsShowListener* l = ad.listener.get()) l->OnShowStart(ad.id);
    }

    void Close(std::uint64_t token, AdsShowCompletionState state) {
        if (!showing || showing->token != token) return;
        Open(token);  // a close queued right behind the opening still reports both, in order
        ShowingAd ad = *showing;
        showing.reset();
        AdEvent e{AdEventKind::Closed, ad.format, ad.id, {}};
        if (ad.format == AdFormat::Rewarded) e.completion = state;
        Raise(e);
        if (IAdsShowListener* l = ad.listener.get()) l->OnShowComplete(ad.id, state);
    }

    void Raise(const AdEvent& e) {
        static const char* kinds[] = {"initialised", "failed to initialise", "loaded", "failed to load",
                                      "opening", "failed to show", "closed"};
        std::string line = std::string("Advert ") + FormatName(e.format) + " " + e.placementId + ": " +
                           kinds[static_cast<int>(e.kind)];
        if (e.kind == AdEventKind::Initialized || e.kind == AdEventKind::InitializationFailed)
            line = std::string("Advert service: ") + kinds[static_cast<int>(e.kind)];
        if (e.kind == AdEventKind::Closed && e.format == AdFormat::Rewarded)
            line += e.completion == AdsShowCompletionState::Completed ? ", reward earned" : ", skipped";
        if (!e.message.empty()) line += " (" + e.message + ")";
        if (config.testMode) line += " [test]";
        Log::Info(line);
        Ads::events.Invoke(e);
    }

private:
    std::vector<Delivery> queue_;
    std::uint64_t seq_ = 0;
};
}  // namespace

bool Ads::LoadConfig(const std::string& assetPath, AdsConfig& out, std::string& error) {
    auto j = Assets::ReadJson(assetPath, error);
    if (!j) return false;
    ReadContext ctx;
    ctx.file = Assets::FullPath(assetPath);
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

void Ads::Initialize(const AdsConfig& config, IAdsInitializationListener* listener) {
    AdsService& s = AdsService::Get();
    Ref<IAdsInitializationListener> held = Hold(listener);
    if (!s.initialized && !s.initializing) {
        s.config = config;
        s.initializing = true;
    }
    bool valid = !s.config.androidAppId.empty() || !s.config.androidGameId.empty();
    double delay = s.initialized ? 0.0 : s.config.initSeconds;
    s.After(delay, [&s, held, valid] {
        if (!s.initializing && !s.initialized) return;  // reset meanwhile
        s.initializing = false;
        s.initialized = valid;
        AdEvent e{valid ? AdEventKind::Initialized : AdEventKind::InitializationFailed, AdFormat::Banner, {},
                  valid ? "" : "no app or game id in the advert config"};
        s.Raise(e);
        if (IAdsInitializationListener* l = held.get()) {
            if (valid) l->OnInitializationComplete();
            else l->OnInitializationFailed(AdsInitializationError::InvalidArgument, e.message);
        }
    });
}

bool Ads::isInitialized() { return AdsService::Get().initialized; }
const AdsConfig& Ads::config() { return AdsService::Get().config; }

void Ads::LoadBanner(const std::string& placementId, BannerPosition position) {
    AdsService::Get().StartLoad(AdFormat::Banner, placementId, position, nullptr);
}

namespace {
Slot* FindSlot(AdFormat format, const std::string& id) {
    auto& slots = AdsService::Get().slots;
    auto it = slots.find({format, id});
    return it == slots.end() ? nullptr : &it->second;
}
}  // namespace

bool Ads::ShowBanner(const std::string& placementId) {
    Slot* s = FindSlot(AdFormat::Banner, placementId);
    if (s) s->hidden = false;
    return s != nullptr;
}

bool Ads::HideBanner(const std::string& placementId) {
    Slot* s = FindSlot(AdFormat::Banner, placementId);
    if (s) s->hidden = true;
    return s != nullptr;
}

bool Ads::SetBannerPosition(const std::string& placementId, BannerPosition position) {
    Slot* s = FindSlot(AdFormat::Banner, placementId);
    if (s) s->position = position;
    return s != nullptr;
}

bool Ads::DestroyBanner(const std::string& placementId) {
    return AdsService::Get().slots.erase({AdFormat::Banner, placementId}) > 0;
}

std::optional<BannerInfo> Ads::GetBanner(const std::string& placementId) {
    Slot* s = FindSlot(AdFormat::Banner, placementId);
    if (!s) return std::nullopt;
    bool loaded = s->phase == Phase::Loaded;
    return BannerInfo{loaded, loaded && !s->hidden, s->position};
}

void Ads::LoadInterstitial(const std::string& placementId) {
    AdsService::Get().StartLoad(AdFormat::Interstitial, placementId, BannerPosition::Top, nullptr);
}

bool Ads::IsInterstitialLoaded(const std::string& placementId) {
    Slot* s = FindSlot(AdFormat::Interstitial, placementId);
    return s && s->phase == Phase::Loaded;
}

bool Ads::ShowInterstitial(const std::string& placementId) {
    return AdsService::Get().StartShow(AdFormat::Interstitial, placementId, nullptr);
}

bool Ads::DestroyInterstitial(const std::string& placementId) {
    return AdsService::Get().slots.erase({AdFormat::Interstitial, placementId}) > 0;
}

void Ads::Load(const std::string& placementId, IAdsLoadListener* listener) {
    AdsService::Get().StartLoad(AdFormat::Rewarded, placementId, BannerPosition::Top, listener);
}

bool Ads::IsReady(const std::string& placementId) {
    Slot* s = FindSlot(AdFormat::Rewarded, placementId);
    return s && s->phase == Phase::Loaded;
}

bool Ads::Show(const std::string& placementId, IAdsShowListener* listener) {
    return AdsService::Get().StartShow(AdFormat::Rewarded, placementId, listener);
}

std::optional<AdEvent> Ads::Showing() {
    auto& showing = AdsService::Get().showing;
    if (!showing) return std::nullopt;
    return AdEvent{AdEventKind::Opening, showing->format, showing->id, {}};
}

bool Ads::CloseAd() {
    AdsService& s = AdsService::Get();
    if (!s.showing) return false;
    std::uint64_t token = s.showing->token;
    bool rewarded = s.showing->format == AdFormat::Rewarded;
    // The close button ends a rewarded video before its time: no reward.
    s.After(0, [&s, token, rewarded] {
        s.Close(token, rewarded ? AdsShowCompletionState::Skipped : AdsShowCompletionState::Completed);
    });
    return true;
}

void Ads::ForceNextShowOutcome(AdsShowOutcome outcome) { AdsService::Get().forcedShow = outcome; }
void Ads::ForceNextLoadFailure(AdsLoadError error) { AdsService::Get().forcedLoad = error; }
void Ads::Reset() { AdsService::Get().Clear(); }
