/*
 * Simulates an advert service on timers: a request changes the state at once and queues its
 * result, and BeginFrame delivers that result in a later frame, so no listener is called from
 * inside the request itself. A load fills a slot keyed by format and placement, a show uses that
 * slot up, and the opening and closing follow as separate deliveries. Queued work can outlive the
 * load or show it belongs to, so both carry tokens that are compared on delivery. All state sits
 * in one Books value, which a reset replaces whole.
 */
#include "services/LocalAds.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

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
    // For a listener that is not an engine object the reference stays empty: the error is logged,
    // the request still runs, and its callbacks are dropped.
    Ref<I> r(listener);
    if (listener && !r) Log::Error("An advert listener must be a component or another engine object");
    return r;
}

// A failed load keeps its slot, so GetBanner still answers for it, as not loaded, until the
// placement is loaded again or destroyed.
enum class Phase { Loading, Loaded, Failed };

// One placement's latest load. The token tells that load from earlier ones under the same key;
// position and hidden are read back only for banners.
struct Slot {
    Phase phase = Phase::Loading;
    std::uint64_t token = 0;
    BannerPosition position = BannerPosition::Top;
    bool hidden = false;
    Ref<IAdsLoadListener> loadListener;
};

// The one advert on screen, kept apart from the slots because Show has already erased its slot.
// opened makes Open report the start once.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    std::uint64_t token = 0;
    bool opened = false;
    Ref<IAdsShowListener> listener;
};

// A queued callback. seq breaks ties between equal due times, so work queued first runs first.
struct Delivery {
    double due;
    std::uint64_t seq;
    std::int64_t frame;  // queued in this frame: delivered in a later one
    std::function<void()> fn;
};

// Everything the service knows; a reset starts it afresh.
struct Books {
    AdsConfig config;
    bool initialized = false;
    bool initializing = false;
    std::map<std::pair<AdFormat, std::string>, Slot> slots;
    std::optional<ShowingAd> showing;
    // The two forced results wait here until a request gets far enough to use them, and are then
    // cleared.
    std::optional<AdsShowOutcome> forcedShow;
    std::optional<AdsLoadError> forcedLoad;
    // Shared by loads and shows; each takes the next number.
    std::uint64_t lastToken = 0;
    std::vector<Delivery> queue;
    std::uint64_t seq = 0;
};

class AdsService final : public AdsBackend, public EngineSystem {
public:
    static AdsService& Get() { return RegisteredSystem<AdsService>(); }

    Books b;

    // ---- the back end ------------------------------------------------------------------------------
    void Initialize(const AdsConfig& config, IAdsInitializationListener* listener) override {
        Ref<IAdsInitializationListener> held = Hold(listener);
        // Only the first call's config is taken. Later calls keep it and just get their own
        // result, without delay once the service is initialised.
        if (!b.initialized && !b.initializing) {
            b.config = config;
            b.initializing = true;
        }
        bool valid = !b.config.androidAppId.empty() || !b.config.androidGameId.empty();
        double delay = b.initialized ? 0.0 : b.config.initSeconds;
        After(delay, [this, held, valid] {
            if (!b.initializing && !b.initialized) return;  // reset meanwhile
            b.initializing = false;
            b.initialized = valid;
            // The format is only a filler here; Raise words the two initialisation events without
            // it.
            AdEvent e{valid ? AdEventKind::Initialized : AdEventKind::InitializationFailed, AdFormat::Banner, {},
                      valid ? "" : "no app or game id in the advert config"};
            Raise(e);
            if (IAdsInitializationListener* l = held.get()) {
                if (valid) l->OnInitializationComplete();
                else l->OnInitializationFailed(AdsInitializationError::InvalidArgument, e.message);
            }
        });
    }

    bool isInitialized() override { return b.initialized; }
    const AdsConfig& config() override { return b.config; }

    void Load(AdFormat format, const std::string& id, BannerPosition position, IAdsLoadListener* listener) override {
        Slot slot;
        slot.token = ++b.lastToken;
        slot.position = position;
        slot.loadListener = Hold(listener);
        std::uint64_t token = slot.token;
        // Replaces any slot under this key, even a loaded one, so IsLoaded turns false until the
        // new load finishes. A banner also loses its hidden flag. The replaced load's listener
        // hears nothing more, because its token no longer matches.
        b.slots[{format, id}] = slot;
        std::optional<AdsLoadError> error;
        std::string why;
        if (!b.initialized) {
            error = AdsLoadError::NotInitialized;
            why = "the advert service is not initialised";
        } else if (!KnownPlacement(format, id)) {
            error = AdsLoadError::InvalidArgument;
            why = "no " + std::string(FormatName(format)) + " placement " + id + " in the advert config";
        } else if (b.forcedLoad) {
            // Reached only by a load that would otherwise be accepted, so a load before
            // initialisation or for an unknown placement leaves the forced failure for the next
            // one.
            error = *b.forcedLoad;
            why = "forced failure";
            b.forcedLoad.reset();
        }
        // Errors in the request itself are reported without delay. NoFill takes the full load
        // time, as a successful load does: with loadSeconds at 2, a forced NoFill arrives after 2
        // seconds and an unknown placement in the next frame.
        double delay = error && *error != AdsLoadError::NoFill ? 0.0 : b.config.loadSeconds;
        After(delay, [this, format, id, token, error, why] {
            std::optional<AdsLoadError> result = error;
            std::string message = why;
            // The network is checked when the load ends, not when it starts, so a connection lost
            // in between fails the load. An error already chosen takes precedence.
            if (!result && Device::internetReachability() == NetworkReachability::NotReachable) {
                result = AdsLoadError::NetworkError;
                message = "no network";
            }
            FinishLoad(format, id, token, result, message);
        });
    }

    bool IsLoaded(AdFormat format, const std::string& id) override {
        Slot* s = FindSlot(format, id);
        return s && s->phase == Phase::Loaded;
    }

    // A load still pending for the slot ends silently, since FinishLoad no longer finds it. An
    // advert already showing is not affected.
    bool Destroy(AdFormat format, const std::string& id) override { return b.slots.erase({format, id}) > 0; }

    bool Show(AdFormat format, const std::string& id, IAdsShowListener* listener) override {
        Ref<IAdsShowListener> held = Hold(listener);
        // Show returns false at once, while the event and the listener's failure call follow
        // through the queue.
        auto fail = [&](AdsShowError e, const std::string& why) {
            After(0, [this, format, id, held, e, why] {
                Raise({AdEventKind::FailedToShow, format, id, why});
                if (IAdsShowListener* l = held.get()) l->OnShowFailure(id, e, why);
            });
            return false;
        };
        if (!b.initialized) return fail(AdsShowError::NotInitialized, "the advert service is not initialised");
        if (b.showing) return fail(AdsShowError::AlreadyShowing, "another advert is showing");
        auto it = b.slots.find({format, id});
        if (it == b.slots.end() || it->second.phase != Phase::Loaded) return fail(AdsShowError::NotReady, "not loaded");
        // One load pays for one show. The slot is used up even when the forced outcome below is a
        // failure, so the placement must be loaded again.
        b.slots.erase(it);
        // A forced outcome is consumed only here, after the checks above, so a rejected show
        // leaves it for the next.
        AdsShowOutcome outcome = b.forcedShow.value_or(AdsShowOutcome::Completed);
        b.forcedShow.reset();
        if (outcome == AdsShowOutcome::Failed) return fail(AdsShowError::Internal, "the advert failed to play");
        b.showing = ShowingAd{format, id, ++b.lastToken, false, held};
        std::uint64_t token = b.showing->token;
        // Queued before the close, so the lower seq puts the opening first even when the advert's
        // length is zero.
        After(0, [this, token] { Open(token); });
        double length = format == AdFormat::Rewarded ? b.config.rewardedSeconds : b.config.interstitialSeconds;
        bool skip = outcome == AdsShowOutcome::Skipped;
        // A skipped advert closes half way: 30 configured seconds end after 15. If CloseAd ended
        // it sooner, this delivery finds no matching token and does nothing.
        After(skip ? length / 2 : length, [this, token, skip] {
            Close(token, skip ? AdsShowCompletionState::Skipped : AdsShowCompletionState::Completed);
        });
        return true;
    }

    std::optional<BannerInfo> GetBanner(const std::string& id) override {
        Slot* s = FindSlot(AdFormat::Banner, id);
        if (!s) return std::nullopt;
        bool loaded = s->phase == Phase::Loaded;
        // A banner counts as visible only when loaded and not hidden; hiding it during loading is
        // remembered and applies once it has loaded.
        return BannerInfo{loaded, loaded && !s->hidden, s->position};
    }

    bool SetBannerHidden(const std::string& id, bool hidden) override {
        Slot* s = FindSlot(AdFormat::Banner, id);
        if (s) s->hidden = hidden;
        return s != nullptr;
    }

    bool SetBannerPosition(const std::string& id, BannerPosition position) override {
        Slot* s = FindSlot(AdFormat::Banner, id);
        if (s) s->position = position;
        return s != nullptr;
    }

    std::optional<AdEvent> Showing() override {
        if (!b.showing) return std::nullopt;
        return AdEvent{AdEventKind::Opening, b.showing->format, b.showing->id, {}};
    }

    bool CloseAd() override {
        if (!b.showing) return false;
        // The advert stays in showing until the close is delivered, so a Show before then still
        // fails with AlreadyShowing.
        std::uint64_t token = b.showing->token;
        bool rewarded = b.showing->format == AdFormat::Rewarded;
        // The close button ends a rewarded video before its time: no reward.
        After(0, [this, token, rewarded] {
            Close(token, rewarded ? AdsShowCompletionState::Skipped : AdsShowCompletionState::Completed);
        });
        return true;
    }

    // ---- delivery ----------------------------------------------------------------------------------
    void BeginFrame() override {
        // The small margin lets a delivery due at this very moment through despite rounding.
        double now = Time::unscaledTimeAsDouble() + 1e-9;
        std::int64_t frame = Time::frameCount();
        // Due work is moved out of the queue before any of it runs, because callbacks may call
        // Load or Show, which append to the queue. A reset from a callback empties the queue but
        // not this batch, hence the state checks in the callbacks.
        std::vector<Delivery> due;
        std::erase_if(b.queue, [&](Delivery& d) {
            if (d.due > now || d.frame >= frame) return false;
            due.push_back(std::move(d));
            return true;
        });
        std::sort(due.begin(), due.end(), [](const Delivery& x, const Delivery& y) {
            return x.due != y.due ? x.due < y.due : x.seq < y.seq;
        });
        for (auto& d : due) d.fn();
    }

private:
    void After(double seconds, std::function<void()> fn) {
        // Negative delays count as zero. Unscaled time keeps adverts running while game time is
        // slowed or paused.
        b.queue.push_back({Time::unscaledTimeAsDouble() + std::max(0.0, seconds), ++b.seq, Time::frameCount(),
                           std::move(fn)});
    }

    Slot* FindSlot(AdFormat format, const std::string& id) {
        auto it = b.slots.find({format, id});
        return it == b.slots.end() ? nullptr : &it->second;
    }

    bool KnownPlacement(AdFormat format, const std::string& id) const {
        // Rejected first, because an unset id in the config is empty too and would match.
        if (id.empty()) return false;
        switch (format) {
            case AdFormat::Banner: return id == b.config.SmallBannerId;
            case AdFormat::Interstitial: return id == b.config.androidInterstitialId;
            case AdFormat::Rewarded: return id == b.config.rewardedPlacementId || id == b.config.androidRewardedId;
        }
        return false;
    }

    // Result of a finished load; the slot may have been replaced or destroyed meanwhile.
    void FinishLoad(AdFormat format, const std::string& id, std::uint64_t token, std::optional<AdsLoadError> error,
                    const std::string& why) {
        auto it = b.slots.find({format, id});
        if (it == b.slots.end() || it->second.token != token) return;
        Slot& slot = it->second;
        slot.phase = error ? Phase::Failed : Phase::Loaded;
        // Copied before Raise, since an event handler may destroy or reload this placement and
        // take the slot with it.
        Ref<IAdsLoadListener> listener = slot.loadListener;
        Raise({error ? AdEventKind::FailedToLoad : AdEventKind::Loaded, format, id, why});
        if (IAdsLoadListener* l = listener.get()) {
            if (error) l->OnAdFailedToLoad(id, *error, why);
            else l->OnAdLoaded(id);
        }
    }

    void Open(std::uint64_t token) {
        // Close calls this as well, so an advert whose opening has already been reported must not
        // report it twice.
        if (!b.showing || b.showing->token != token || b.showing->opened) return;
        b.showing->opened = true;
        ShowingAd ad = *b.showing;
        Raise({AdEventKind::Opening, ad.format, ad.id, {}});
        if (IAdsShowListener* l = ad.listener.get()) l->OnShowStart(ad.id);
    }

    void Close(std::uint64_t token, AdsShowCompletionState state) {
        if (!b.showing || b.showing->token != token) return;
        Open(token);  // a close queued right behind the opening still reports both, in order
        ShowingAd ad = *b.showing;
        // Cleared before the event and the callback, so that either of them can show the next
        // advert straight away.
        b.showing.reset();
        AdEvent e{AdEventKind::Closed, ad.format, ad.id, {}};
        // Only rewarded adverts carry a completion state in the event; the listener is given it
        // for every format.
        if (ad.format == AdFormat::Rewarded) e.completion = state;
        Raise(e);
        if (IAdsShowListener* l = ad.listener.get()) l->OnShowComplete(ad.id, state);
    }

    void Raise(const AdEvent& e) {
        // Indexed by the numeric value of AdEventKind, so the order here must follow that enum.
        static const char* kinds[] = {"initialised", "failed to initialise", "loaded", "failed to load",
                                      "opening", "failed to show", "closed"};
        std::string line = std::string("Advert ") + FormatName(e.format) + " " + e.placementId + ": " +
                           kinds[static_cast<int>(e.kind)];
        if (e.kind == AdEventKind::Initialized || e.kind == AdEventKind::InitializationFailed)
            line = std::string("Advert service: ") + kinds[static_cast<int>(e.kind)];
        if (e.kind == AdEventKind::Closed && e.format == AdFormat::Rewarded)
            line += e.completion == AdsShowCompletionState::Completed ? ", reward earned" : ", skipped";
        if (!e.message.empty()) line += " (" + e.message + ")";
        if (b.config.testMode) line += " [test]";
        Log::Info(line);
        Ads::events.Invoke(e);
    }
};
}  // namespace

AdsBackend& LocalAds::Get() { return AdsService::Get(); }
void LocalAds::ForceNextShowOutcome(AdsShowOutcome outcome) { AdsService::Get().b.forcedShow = outcome; }
void LocalAds::ForceNextLoadFailure(AdsLoadError error) { AdsService::Get().b.forcedLoad = error; }
// Dropping the queue with the rest means results still waiting in it never reach their listeners.
void LocalAds::Reset() { AdsService::Get().b = Books(); }

namespace {
// Every run starts with the stand-in behind the front, and nothing loaded, showing or forced.
void ResetAdverts() {
    Ads::SetBackend(nullptr);
    LocalAds::Reset();
}
}  // namespace
NF_ON_ENGINE_RESET(ResetAdverts)
