/*
 * Drives the Ads front over the local advert service on the headless clock and checks which
 * results come back, when and in what order. A listener component and a subscriber to Ads::events
 * write into one shared journal through Note, which fails the test if a result arrives while Call
 * is still running a request. The usual path is to initialise, clear the journal, make a request,
 * step frames past the configured delay and compare the journal. The last test installs a
 * recording backend instead and compares the calls that reached it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "services/LocalAds.h"
#include "support/EngineFixture.h"

namespace {
// Shared by the listener and the event subscriber, so the order between the two kinds of callback
// can be checked as well. It outlives a test, hence the clearing in SetUp.
std::vector<std::string> journal;
bool insideCall = false;  // set around calls into the service; callbacks must never see it

// A delivery from inside a call is reported as a failure but still recorded, so the journal
// comparison that follows shows the whole sequence.
void Note(const std::string& what) {
    EXPECT_FALSE(insideCall) << what << " was delivered from inside a call";
    journal.push_back(what);
}

// A component rather than a plain object, so that a test can destroy it while a load is under way.
// The texts are matched word for word by the tests, with error codes written as their enum
// numbers.
struct Listener : Component, IAdsInitializationListener, IAdsLoadListener, IAdsShowListener {
    void OnInitializationComplete() override { Note("init"); }
    void OnInitializationFailed(AdsInitializationError, const std::string& m) override { Note("init failed: " + m); }
    void OnAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, AdsLoadError e, const std::string&) override {
        Note("load failed " + id + " " + std::to_string(static_cast<int>(e)));
    }
    void OnShowStart(const std::string& id) override { Note("start " + id); }
    void OnShowComplete(const std::string& id, AdsShowCompletionState s) override {
        Note(std::string(s == AdsShowCompletionState::Completed ? "reward " : "no reward ") + id);
    }
    void OnShowFailure(const std::string& id, AdsShowError e, const std::string&) override {
        Note("show failed " + id + " " + std::to_string(static_cast<int>(e)));
    }
};

class AdsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LocalAds::Reset();
        journal.clear();
        // The capture points into this fixture, so TearDown has to take it away before the fixture
        // is gone.
        Log::SetCapture(&logged);
        scene = &SceneManager::CreateScene("Test");
        listener = scene->CreateObject("Ads")->AddComponent<Listener>();
        Ads::events.Subscribe(nullptr, [](const AdEvent& e) {
            // Indexed by the numeric value of the event's kind, so the names must stay in the
            // order of AdEventKind.
            static const char* kinds[] = {"Initialized", "InitializationFailed", "Loaded", "FailedToLoad",
                                          "Opening", "FailedToShow", "Closed"};
            Note(std::string("event ") + kinds[static_cast<int>(e.kind)] + " " + e.placementId);
        });
        std::string error;
        ASSERT_TRUE(Ads::LoadConfig("config/ads", config, error)) << error;
    }
    void TearDown() override {
        Ads::SetBackend(nullptr);
        // Subscribers go before the resets below: one test's handler holds references to local
        // variables that no longer exist by now.
        Ads::events.Clear();
        LocalAds::Reset();
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
    }
    // Runs one request with the flag up, so a callback made before the request returns is caught
    // by Note. The result is kept in a variable, so `fn` must return a value; requests that return
    // nothing are written as `request, 0`.
    template <class Fn>
    auto Call(Fn fn) {
        insideCall = true;
        auto r = fn();
        insideCall = false;
        return r;
    }
    // Brings the service to its ready state: steps just past the configured delay, then drops the
    // initialisation entries so that a test sees only its own.
    void Initialized() {
        Call([&] { return Ads::Initialize(config, listener), 0; });
        Seconds(config.initSeconds + 0.05);
        journal.clear();
    }
    std::vector<std::string> logged;
    Scene* scene = nullptr;
    Listener* listener = nullptr;
    // The waits are computed from these delays, so they follow the asset when it changes. Some
    // tests stop short of a delay, such as loadSeconds - 0.1, so the delays must stay longer than
    // those margins.
    AdsConfig config;
};

TEST_F(AdsTest, ConfigNamesThePlacements) {
    EXPECT_EQ(config.rewardedPlacementId, "Android_Rewarded");
    EXPECT_FALSE(config.SmallBannerId.empty());
    EXPECT_FALSE(config.androidInterstitialId.empty());
    EXPECT_TRUE(config.testMode);

    AdsConfig other;
    std::string error;
    // A missing config is reported by the return value and a filled error text.
    EXPECT_FALSE(Ads::LoadConfig("config/none_such", other, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AdsTest, InitialisationCompletesLaterFromTheFrameLoop) {
    Call([&] { return Ads::Initialize(config, listener), 0; });
    EXPECT_FALSE(Ads::isInitialized());
    EXPECT_TRUE(journal.empty());
    Seconds(config.initSeconds + 0.05);
    EXPECT_TRUE(Ads::isInitialized());
    // The general event comes first, then the listener's callback. Initialisation concerns no
    // placement, so the id is empty and the entry ends in a space.
    EXPECT_EQ(journal, (std::vector<std::string>{"event Initialized ", "init"}));

    LocalAds::Reset();
    journal.clear();
    AdsConfig empty;
    // Both ids are cleared explicitly, so the failure does not depend on what a default AdsConfig
    // holds.
    empty.androidAppId.clear();
    empty.androidGameId.clear();
    Ads::Initialize(empty, listener);
    Seconds(1);
    EXPECT_FALSE(Ads::isInitialized());
    ASSERT_EQ(journal.size(), 2u);
    // A prefix test: rfind from position 0 can match only at the start, which leaves the wording
    // of the message free.
    EXPECT_EQ(journal[1].rfind("init failed", 0), 0u);
}

TEST_F(AdsTest, InterstitialLoadsAfterADelayAndShowsUntilClosed) {
    Initialized();
    const std::string id = config.androidInterstitialId;
    Call([&] { return Ads::LoadInterstitial(id), 0; });
    // Stops 0.1 s before the load is due; the 0.15 s further down then ends 0.05 s after it, which
    // pins the delay from both sides.
    Seconds(config.loadSeconds - 0.1);
    EXPECT_FALSE(Ads::IsInterstitialLoaded(id));
    EXPECT_TRUE(journal.empty());
    Seconds(0.15);
    EXPECT_TRUE(Ads::IsInterstitialLoaded(id));
    EXPECT_EQ(journal, (std::vector<std::string>{"event Loaded " + id}));

    journal.clear();
    EXPECT_TRUE(Call([&] { return Ads::ShowInterstitial(id); }));
    EXPECT_TRUE(journal.empty());  // the opening arrives with the next frame
    EXPECT_FALSE(Ads::IsInterstitialLoaded(id));  // a shown advert is used up
    ASSERT_TRUE(Ads::Showing());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"event Opening " + id}));
    // One frame into the advert, this stops about 0.2 s before its end, with only the opening
    // recorded. The next 0.3 s carry it past the end.
    Seconds(config.interstitialSeconds - 0.2);
    EXPECT_EQ(journal.size(), 1u);
    Seconds(0.3);
    EXPECT_EQ(journal, (std::vector<std::string>{"event Opening " + id, "event Closed " + id}));
    EXPECT_FALSE(Ads::Showing());

    // Showing with nothing loaded fails, also later and from the frame loop.
    journal.clear();
    EXPECT_FALSE(Call([&] { return Ads::ShowInterstitial(id); }));
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"event FailedToShow " + id}));
}

TEST_F(AdsTest, CloseButtonAndGamePauseDoNotStretchTheInterstitial) {
    Initialized();
    const std::string id = config.androidInterstitialId;
    Ads::LoadInterstitial(id);
    Seconds(config.loadSeconds + 0.05);
    Time::SetTimeScale(0.01f);  // the game is paused behind the advert; its clock is real time
    ASSERT_TRUE(Ads::ShowInterstitial(id));
    Frames(2);
    // Closing is a request too: it is accepted at once, but the advert still counts as showing
    // until the next frame delivers the close. With nothing left to close, the last call returns
    // false.
    EXPECT_TRUE(Call([] { return Ads::CloseAd(); }));
    EXPECT_TRUE(Ads::Showing());
    Frames(1);
    EXPECT_FALSE(Ads::Showing());
    EXPECT_EQ(journal.back(), "event Closed " + id);
    EXPECT_FALSE(Ads::CloseAd());
}

TEST_F(AdsTest, ASecondRequestReplacesTheFirst) {
    Initialized();
    const std::string id = config.androidInterstitialId;
    Ads::LoadInterstitial(id);
    Seconds(0.2);
    Ads::LoadInterstitial(id);
    // Counted from the second request, so 0.3 s past the time the first one was due. Had the first
    // survived, its result would be in the journal as well.
    Seconds(config.loadSeconds + 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"event Loaded " + id}));  // one advert, one result
    EXPECT_TRUE(Ads::DestroyInterstitial(id));
    EXPECT_FALSE(Ads::IsInterstitialLoaded(id));
}

TEST_F(AdsTest, RewardedVideoPaysOnlyWhenWatchedThrough) {
    Initialized();
    const std::string id = "Android_Rewarded";
    // The Closed event comes whether or not the video was watched through; the completion state
    // given to the listener alone tells a reward from none. A failed show gives neither an opening
    // nor a close.
    struct Case {
        std::optional<AdsShowOutcome> forced;
        bool closeEarly;
        std::vector<std::string> expected;
    } cases[] = {
        {std::nullopt, false, {"event Opening " + id, "start " + id, "event Closed " + id, "reward " + id}},
        {AdsShowOutcome::Skipped, false, {"event Opening " + id, "start " + id, "event Closed " + id, "no reward " + id}},
        {std::nullopt, true, {"event Opening " + id, "start " + id, "event Closed " + id, "no reward " + id}},
        {AdsShowOutcome::Failed, false, {"event FailedToShow " + id, "show failed " + id + " 4"}},
    };
    for (auto& c : cases) {
        // A show uses up the loaded video, even a show that fails, so each case loads a new one.
        Call([&] { return Ads::Load(id, listener), 0; });
        Seconds(config.loadSeconds + 0.05);
        EXPECT_TRUE(Ads::IsReady(id));
        journal.clear();
        // Must be set before the show it is meant for.
        if (c.forced) LocalAds::ForceNextShowOutcome(*c.forced);
        Call([&] { return Ads::Show(id, listener); });
        EXPECT_FALSE(Ads::IsReady(id));
        // Gives the opening time to arrive, so an early close ends an advert that has really
        // started.
        Frames(2);
        if (c.closeEarly) Call([] { return Ads::CloseAd(); });
        // Waits the full length even after an early close, so that a reward paid late would turn
        // up in the journal.
        Seconds(config.rewardedSeconds + 0.1);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(Ads::Showing());
    }
}

TEST_F(AdsTest, LoadFailuresReachTheListener) {
    struct Case {
        const char* what;
        bool initialise;
        std::string placement;
        std::optional<AdsLoadError> forced;
        NetworkReachability net;
        AdsLoadError expected;
    } cases[] = {
        {"before initialisation", false, "Android_Rewarded", std::nullopt, NetworkReachability::ViaLocalArea,
         AdsLoadError::NotInitialized},
        {"unknown placement", true, "Rewarded_Typo", std::nullopt, NetworkReachability::ViaLocalArea,
         AdsLoadError::InvalidArgument},
        {"no network", true, "Android_Rewarded", std::nullopt, NetworkReachability::NotReachable,
         AdsLoadError::NetworkError},
        {"no fill", true, "Android_Rewarded", AdsLoadError::NoFill, NetworkReachability::ViaLocalArea,
         AdsLoadError::NoFill},
    };
    for (auto& c : cases) {
        // Returns the service to its uninitialised state, which the first case needs and which
        // keeps one case's setup out of the next.
        LocalAds::Reset();
        if (c.initialise) Initialized();
        journal.clear();
        // Set after initialisation, so that the missing network meets the load and not the start
        // of the service.
        Device::SetHeadlessReachability(c.net);
        if (c.forced) LocalAds::ForceNextLoadFailure(*c.forced);
        Call([&] { return Ads::Load(c.placement, listener), 0; });
        Seconds(config.loadSeconds + 0.05);
        // One event and then one listener call. The assertion also guards the access to the second
        // entry below.
        ASSERT_EQ(journal.size(), 2u) << c.what;
        EXPECT_EQ(journal[1], "load failed " + c.placement + " " + std::to_string(static_cast<int>(c.expected)))
            << c.what;
        EXPECT_FALSE(Ads::IsReady(c.placement)) << c.what;
    }
}

TEST_F(AdsTest, BannersShowOnceLoadedAndCanBeHiddenMovedAndDestroyed) {
    Initialized();
    const std::string id = config.SmallBannerId;
    Ads::LoadBanner(id, BannerPosition::TopLeft);
    // The banner's record exists as soon as it is requested, but stays invisible until the load is
    // done, when it shows without a ShowBanner call.
    ASSERT_TRUE(Ads::GetBanner(id));
    EXPECT_FALSE(Ads::GetBanner(id)->visible);
    Seconds(config.loadSeconds + 0.05);
    EXPECT_TRUE(Ads::GetBanner(id)->visible);
    EXPECT_EQ(Ads::GetBanner(id)->position, BannerPosition::TopLeft);
    EXPECT_TRUE(Ads::HideBanner(id));
    EXPECT_FALSE(Ads::GetBanner(id)->visible);
    // Moved while hidden: the new position is kept and applies when the banner is shown again.
    EXPECT_TRUE(Ads::SetBannerPosition(id, BannerPosition::Bottom));
    EXPECT_TRUE(Ads::ShowBanner(id));
    EXPECT_TRUE(Ads::GetBanner(id)->visible);
    EXPECT_EQ(Ads::GetBanner(id)->position, BannerPosition::Bottom);

    // Destroyed while loading: its result never arrives.
    EXPECT_TRUE(Ads::DestroyBanner(id));
    Ads::LoadBanner(id, BannerPosition::Top);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(Ads::DestroyBanner(id));
    Seconds(config.loadSeconds + 0.1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Ads::GetBanner(id));
    EXPECT_FALSE(Ads::ShowBanner(id));
}

TEST_F(AdsTest, ListenersDestroyedMeanwhileAreNotCalledAndCallsFromCallbacksWaitAFrame) {
    Initialized();
    const std::string id = "Android_Rewarded";
    Ads::Load(id, listener);
    // The load itself goes on after its listener is destroyed; only the callback to it is dropped.
    Destroy(listener);
    Seconds(config.loadSeconds + 0.05);
    EXPECT_EQ(journal, (std::vector<std::string>{"event Loaded " + id}));  // the event, but no listener

    // A show started from inside a delivered event gets its own results on a later frame.
    journal.clear();
    // -1 means not seen yet. The test on showFrame also keeps the handler from starting a second
    // show.
    std::int64_t showFrame = -1, openFrame = -1;
    Ads::events.Subscribe(nullptr, [&](const AdEvent& e) {
        if (e.kind == AdEventKind::Loaded && showFrame < 0) {
            showFrame = Time::frameCount();
            EXPECT_TRUE(Ads::Show(e.placementId));
        }
        if (e.kind == AdEventKind::Opening) openFrame = Time::frameCount();
    });
    Ads::Load(id);
    Seconds(config.loadSeconds + 0.1);
    // Strictly later: an opening delivered in the same frame as the Show call would fail here, and
    // so would one that never came.
    EXPECT_GT(openFrame, showFrame);
    EXPECT_GE(showFrame, 0);
}
// A service that only notes what reached it, to see the front hand every call through.
struct RecordingAds : AdsBackend {
    std::vector<std::string> calls;
    AdsConfig settings;
    // Entries read as call, format number, id. LoadBanner("b", BannerPosition::Bottom) becomes
    // "load1 0 b": position 1, format 0.
    void Note(const std::string& what, AdFormat f, const std::string& id) {
        calls.push_back(what + " " + std::to_string(static_cast<int>(f)) + " " + id);
    }
    void Initialize(const AdsConfig& c, IAdsInitializationListener*) override {
        // Keeps its own copy, so that config() has something to return a reference to.
        settings = c;
        calls.push_back("init");
    }
    bool isInitialized() override { return true; }
    const AdsConfig& config() override { return settings; }
    void Load(AdFormat f, const std::string& id, BannerPosition p, IAdsLoadListener*) override {
        Note("load" + std::to_string(static_cast<int>(p)), f, id);
    }
    // The comma records the call first and then yields the fixed answer.
    bool IsLoaded(AdFormat f, const std::string& id) override { return Note("loaded?", f, id), true; }
    bool Destroy(AdFormat f, const std::string& id) override { return Note("destroy", f, id), true; }
    bool Show(AdFormat f, const std::string& id, IAdsShowListener*) override { return Note("show", f, id), true; }
    std::optional<BannerInfo> GetBanner(const std::string& id) override {
        Note("banner?", AdFormat::Banner, id);
        return BannerInfo{};
    }
    bool SetBannerHidden(const std::string& id, bool hidden) override {
        return Note(hidden ? "hide" : "unhide", AdFormat::Banner, id), true;
    }
    bool SetBannerPosition(const std::string& id, BannerPosition p) override {
        return Note("move" + std::to_string(static_cast<int>(p)), AdFormat::Banner, id), true;
    }
    std::optional<AdEvent> Showing() override { return calls.push_back("showing?"), std::nullopt; }
    bool CloseAd() override { return calls.push_back("close"), true; }
};

TEST_F(AdsTest, TheFrontHandsEveryCallToTheInstalledService) {
    RecordingAds other;
    // The front now uses an object local to this test, so it has to be taken out again before the
    // test ends.
    Ads::SetBackend(&other);
    Ads::Initialize(config);
    EXPECT_TRUE(Ads::isInitialized());
    EXPECT_EQ(Ads::config().SmallBannerId, config.SmallBannerId);
    Ads::LoadBanner("b", BannerPosition::Bottom);
    Ads::HideBanner("b");
    Ads::ShowBanner("b");
    Ads::SetBannerPosition("b", BannerPosition::Center);
    Ads::GetBanner("b");
    Ads::DestroyBanner("b");
    Ads::LoadInterstitial("i");
    Ads::IsInterstitialLoaded("i");
    Ads::ShowInterstitial("i");
    Ads::DestroyInterstitial("i");
    Ads::Load("r");
    Ads::IsReady("r");
    Ads::Show("r");
    Ads::Showing();
    Ads::CloseAd();
    // The order matters as much as the content. isInitialized and config are answered without an
    // entry, so they are checked by their results above. Interstitial and rewarded loads take no
    // position and arrive with 0.
    EXPECT_EQ(other.calls, (std::vector<std::string>{
                               "init", "load1 0 b", "hide 0 b", "unhide 0 b", "move6 0 b", "banner? 0 b",
                               "destroy 0 b", "load0 1 i", "loaded? 1 i", "show 1 i", "destroy 1 i", "load0 2 r",
                               "loaded? 2 r", "show 2 r", "showing?", "close"}));

    // Back to the stand-in, which never saw any of it.
    Ads::SetBackend(nullptr);
    // Initialize went to the recording backend alone, so the local service is still uninitialised
    // and knows no banner "b".
    EXPECT_FALSE(Ads::isInitialized());
    EXPECT_FALSE(Ads::GetBanner("b"));
}
}  // namespace
