/*
 * Plays cutscenes on a CutscenePlayer and checks the order of its events, what its tracks do to
 * bound objects, and how pausing, seeking, skipping and stopping differ. Events, signals and clip
 * changes all end up as text in one shared list, so a single comparison covers both content and
 * order. Make builds a player from inline JSON, Build adds a small stage bound to its tracks, and
 * time then moves through Frames or direct Advance calls. The last tests load a whole scene from
 * fixture files and check the warnings for names that match nothing.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/cutscene/Cutscene.h"
#include "support/EngineFixture.h"

namespace {
// Filled by components, clip behaviours and listeners alike, which is what makes their relative
// order visible. SetUp empties it.
std::vector<std::string> notes;

// Receives bindings from the fixture scene.
struct CutsceneProbe : Component {
    void Note(const std::string& what) { notes.push_back(what); }
    // Publishes Note under a name, so bindings written as data can call it without knowing the C++
    // type.
    static void Describe(TypeBuilder<CutsceneProbe>& t) { t.Op("Note", &CutsceneProbe::Note); }
};

// A behaviour clip that notes when the playhead enters and leaves it.
struct ClipProbe : CutsceneClipBehaviour {
    // Set from the "fields" object of each clip in the JSON, through the Describe function below,
    // so one behaviour type can tell its clips apart.
    std::string tag;
    void OnClipEnter() override { notes.push_back("enter " + tag); }
    void OnClipExit() override { notes.push_back("exit " + tag); }
    static void Describe(TypeBuilder<ClipProbe>& t) { t.Field("tag", &ClipProbe::tag); }
};
}  // namespace
// The anonymous namespace is closed around these registrations and reopened after them, so the
// macros expand at global scope. The cutscene JSON refers to ClipProbe by this name.
NF_REGISTER(CutsceneProbe)
NF_REGISTER(ClipProbe)
NF_CLIP_BEHAVIOUR(ClipProbe)

namespace {
class CutscenePlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        notes.clear();
        // The log writes into a member of this fixture, so TearDown must detach it before the
        // fixture object is gone.
        Log::SetCapture(&logged);
        scene = &SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
        Assets::ClearCache<CutsceneAsset>();
    }
    // A player on a new object, not playing on its own, recording its events into `notes`.
    CutscenePlayer* Make(const std::string& json) {
        std::string error;
        auto asset = CutsceneAsset::FromJson(JsonValue::parse(json), "test.json", error);
        // An ASSERT can't be used here, because it returns without a value and this helper returns
        // a pointer.
        EXPECT_TRUE(asset) << error;
        SceneObject* o = scene->CreateObject("Director");
        auto* p = o->AddComponent<CutscenePlayer>();
        // Clearing this after AddComponent is still early enough, as automatic play starts in the
        // first frame and none has run yet.
        p->playOnAwake = false;
        p->SetAsset(asset);
        p->played.AddListener([] { notes.push_back("played"); });
        p->stopped.AddListener([] { notes.push_back("stopped"); });
        p->finished.AddListener([] { notes.push_back("finished"); });
        // Notes the signal with the player's current time in rounded hundredths of a second, not
        // the signal's own time. A signal at 0.1 passed by a frame that ends at 0.3 is therefore
        // noted as "b@30".
        p->signalRaised.Subscribe(nullptr, [p](const std::string& s) {
            notes.push_back(s + "@" + std::to_string(static_cast<int>(p->time() * 100 + 0.5f)));
        });
        return p;
    }
    std::vector<std::string> logged;
    Scene* scene = nullptr;
};

// Covers both edges: "a" sits exactly at the start and "z" exactly at the end. Only "z" is
// retroactive, which matters when the player skips.
constexpr const char* kSignals = R"({ "duration": 1, "tracks": [
    { "name": "S", "type": "Signal", "signals": [
        { "time": 0, "name": "a" }, { "time": 0.1, "name": "b" }, { "time": 0.2, "name": "c" },
        { "time": 1, "name": "z", "retroactive": true } ] } ] })";

TEST_F(CutscenePlayerTest, SignalsFireOnceEachAlsoWhenAFrameStepsOverThem) {
    CutscenePlayer* p = Make(kSignals);
    p->Play();
    EXPECT_EQ(notes, (std::vector<std::string>{"played"}));  // nothing fires inside Play
    // The signals come out in time order, although all three are passed in one step.
    Frames(1, 0.3);  // one long frame passes the start, b and c
    EXPECT_EQ(notes, (std::vector<std::string>{"played", "a@30", "b@30", "c@30"}));
    // 45 frames add 0.75 s to the 0.3 s already played and so pass the end at 1. The time is
    // clamped there, which is why z is noted at 100.
    Frames(45);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "b@30"), 1);
    // z at the very end fires before the end events, then the player stops.
    EXPECT_EQ(notes, (std::vector<std::string>{"played", "a@30", "b@30", "c@30", "z@100", "finished", "stopped"}));
    EXPECT_EQ(p->state(), CutsceneState::Stopped);
    // Stopping rewinds, also when the cutscene ends by itself.
    EXPECT_FLOAT_EQ(p->time(), 0);
}

TEST_F(CutscenePlayerTest, BehaviourClipsAreEnteredAndLeftAsThePlayheadMovesAndLeftWhenPlaybackEnds) {
    CutscenePlayer* p = Make(R"({ "duration": 2, "tracks": [
        { "name": "B", "type": "Behaviour", "behaviour": "ClipProbe", "clips": [
            { "start": 0, "end": 0.5, "fields": { "tag": "a" } }, { "start": 0.5, "end": 1, "fields": { "tag": "b" } },
            { "start": 1.5, "end": 2, "fields": { "tag": "c" } } ] } ] })");
    p->Play();
    // The clip at time 0 is entered while Play runs, before the played event. Signals at time 0
    // wait for the first advance instead.
    EXPECT_EQ(notes, (std::vector<std::string>{"enter a", "played"}));
    notes.clear();
    // Six steps of 0.1 s reach about 0.6, past the shared edge at 0.5; the old clip must be left
    // before the new one is entered.
    Frames(6, 0.1);  // straight from a into b
    EXPECT_EQ(notes, (std::vector<std::string>{"exit a", "enter b"}));
    // Now at about 1.2, between the second clip's end at 1 and the third's start at 1.5.
    Frames(6, 0.1);  // out of b, into the gap
    EXPECT_EQ(notes, (std::vector<std::string>{"exit a", "enter b", "exit b"}));
    notes.clear();
    Frames(9, 0.1);  // to the end: c holds there, and is left as playback ends
    // The exit comes between the two end events: "finished" is raised while the clip is still
    // entered, and "stopped" only after it has been left.
    EXPECT_EQ(notes, (std::vector<std::string>{"enter c", "finished", "exit c", "stopped"}));

    notes.clear();
    p->Play();
    // Seeking updates clips at once, without a frame: from 0 to 0.7 leaves a and enters b. Stop
    // then leaves b, so each enter has its exit.
    p->SetTime(0.7f);
    p->Stop();
    EXPECT_EQ(notes, (std::vector<std::string>{"enter a", "played", "exit a", "enter b", "exit b", "stopped"}));
}

TEST_F(CutscenePlayerTest, SignalsAtFrameBoundariesFireExactlyOnce) {
    // 0.1 s steps land exactly on every signal time.
    CutscenePlayer* p = Make(kSignals);
    p->Play();
    for (int i = 0; i < 12; ++i) p->Advance(0.1);
    // The first step reaches 0.1 and raises both a and b. The second reaches 0.2 and raises c but
    // not b again, so a step includes its end and later steps exclude it. Steps beyond the end add
    // nothing, because the player has stopped.
    EXPECT_EQ(notes, (std::vector<std::string>{"played", "a@10", "b@10", "c@20", "z@100", "finished", "stopped"}));
}

TEST_F(CutscenePlayerTest, WrapModesAtTheEnd) {
    CutscenePlayer* hold = Make(kSignals);
    hold->wrapMode = CutsceneWrapMode::Hold;
    hold->Play();
    // Three seconds of steps on a one-second cutscene: the player keeps being advanced long after
    // the end, and the end events must not repeat.
    for (int i = 0; i < 30; ++i) hold->Advance(0.1);
    EXPECT_EQ(hold->state(), CutsceneState::Playing);
    EXPECT_FLOAT_EQ(hold->time(), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "finished"), 1);
    // Hold raises "finished" but stays in the Playing state, so "stopped" must not follow.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "stopped"), 0);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "z@100"), 1);

    notes.clear();
    CutscenePlayer* loop = Make(kSignals);
    loop->wrapMode = CutsceneWrapMode::Loop;
    loop->Play();
    loop->Advance(0.95);
    loop->Advance(0.2);  // across the end: z, then a and b of the next round
    // 0.95 + 0.2 = 1.15, which wraps to 0.15. That is the time noted for z too, because the
    // playhead has already wrapped when the handlers run.
    EXPECT_NEAR(loop->time(), 0.15, 1e-6);
    EXPECT_EQ(notes, (std::vector<std::string>{"played", "a@95", "b@95", "c@95", "z@15", "a@15", "b@15"}));
    loop->Advance(2.0);  // two whole rounds in one step: each signal twice more
    // One "a@15" came from the first wrap and two more from the full rounds. The very first a was
    // noted at 95 and doesn't count here.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "a@15"), 3);
    EXPECT_EQ(loop->state(), CutsceneState::Playing);
}

TEST_F(CutscenePlayerTest, PauseResumeAndStop) {
    CutscenePlayer* p = Make(kSignals);
    p->Play();
    Frames(6);
    float at = p->time();
    // Six frames of 1/60 s make 0.1 s.
    EXPECT_NEAR(at, 0.1, 1e-5);
    p->Pause();
    Frames(30);
    EXPECT_EQ(p->state(), CutsceneState::Paused);
    EXPECT_FLOAT_EQ(p->time(), at);
    p->Play();  // resumes, does not restart
    EXPECT_EQ(p->state(), CutsceneState::Playing);
    Frames(6);
    EXPECT_NEAR(p->time(), 0.2, 1e-5);
    // Resuming from a pause must not raise "played" a second time.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "played"), 1);
    p->Stop();
    // The second Stop finds the player already stopped and must raise nothing.
    p->Stop();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "stopped"), 1);
    // Only reaching the end, by playing or skipping, raises "finished"; an early Stop doesn't.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "finished"), 0);
    EXPECT_FLOAT_EQ(p->time(), 0);
    Frames(60);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "z@100"), 0);  // stopped players do not advance
}

TEST_F(CutscenePlayerTest, TimeFollowsScaledOrUnscaledClock) {
    CutscenePlayer* scaled = Make(kSignals);
    CutscenePlayer* unscaled = Make(kSignals);
    unscaled->timeUpdate = CutsceneTimeUpdate::Unscaled;
    scaled->Play();
    unscaled->Play();
    Time::SetTimeScale(0.01f);  // the game's pause
    // Half a second of real frames: the scaled player moves 0.5 * 0.01 = 0.005 s, the other one
    // the full 0.5 s.
    Frames(30);
    EXPECT_NEAR(scaled->time(), 0.005, 1e-5);
    EXPECT_NEAR(unscaled->time(), 0.5, 1e-5);
}

// The camera moves 10 units per second, so its x divided by 10 is the playhead time. The signal
// "late" is retroactive and "mid" is not, which separates them when skipping.
constexpr const char* kStage = R"({ "duration": 2, "tracks": [
    { "name": "Cam", "type": "Transform", "keys": [ { "time": 0, "position": [0, 0, 0] }, { "time": 2, "position": [20, 0, 0] } ] },
    { "name": "Prop", "type": "Activation", "postPlayback": "Inactive", "clips": [ { "start": 0.5, "end": 1 } ] },
    { "name": "Actor", "type": "Animation", "cues": [ { "time": 0.5, "state": "Wave" }, { "time": 1.5, "state": "Salute" } ] },
    { "name": "S", "type": "Signal", "signals": [ { "time": 1, "name": "mid" }, { "time": 1.9, "name": "late", "retroactive": true } ] } ] })";

struct Stage {
    SceneObject* cam;
    SceneObject* prop;
    Animator* actor;
};

// Expects a player that already has the kStage asset, since bindings are checked against its track
// names. The prop starts inactive, so seeing it active means the track did it. Wave and Salute
// last 3 s, longer than the cutscene, so a state changes because of a cue and not because it ran
// out.
Stage Build(Scene& scene, CutscenePlayer* p) {
    Stage s;
    s.cam = scene.CreateObject("Cam");
    s.prop = scene.CreateObject("Prop");
    s.prop->SetActive(false);
    SceneObject* actor = scene.CreateObject("Actor");
    s.actor = actor->AddComponent<Animator>();
    std::string error;
    s.actor->SetController(AnimatorController::FromJson(
        JsonValue::parse(R"({ "layers": [ { "name": "Base", "states": [ { "name": "Idle", "loop": true },
            { "name": "Wave", "length": 3 }, { "name": "Salute", "length": 3 } ] } ] })"),
        "actor.json", error));
    EXPECT_TRUE(p->SetBinding("Cam", s.cam));
    EXPECT_TRUE(p->SetBinding("Prop", s.prop));
    EXPECT_TRUE(p->SetBinding("Actor", actor));
    return s;
}

TEST_F(CutscenePlayerTest, TracksDriveTheirBoundObjectsAsTimePasses) {
    CutscenePlayer* p = Make(kStage);
    Stage s = Build(*scene, p);
    p->Play();
    // Frame counts add up: 15, 45, 75 and 105 frames are 0.25, 0.75, 1.25 and 1.75 s. At 0.75 s
    // the camera is at 7.5, the prop clip from 0.5 to 1 is on and Wave has been cued; at 1.25 s
    // the prop is off again.
    struct Step {
        int frames;
        float x;
        bool propActive;
        const char* state;
    } steps[] = {{15, 2.5f, false, "Idle"}, {30, 7.5f, true, "Wave"}, {30, 12.5f, false, "Wave"}, {30, 17.5f, false, "Salute"}};
    for (auto& step : steps) {
        Frames(step.frames);
        EXPECT_NEAR(s.cam->transform().localPosition().x, step.x, 1e-3) << p->time();
        EXPECT_EQ(s.prop->activeSelf(), step.propActive) << p->time();
        EXPECT_EQ(s.actor->GetCurrentAnimatorStateInfo(0).name, step.state) << p->time();
    }
    // A name without a track is refused, and the caller learns it from the return value.
    EXPECT_FALSE(p->SetBinding("NoSuchTrack", s.cam));
}

TEST_F(CutscenePlayerTest, SeekingEvaluatesWithoutFiringWhatItPasses) {
    CutscenePlayer* p = Make(kStage);
    Stage s = Build(*scene, p);
    p->Play();
    p->SetTime(0.75f);
    // Transform and activation tracks apply inside SetTime; the animator needs the following frame
    // to show its new state.
    EXPECT_NEAR(s.cam->transform().localPosition().x, 7.5f, 1e-4);
    EXPECT_TRUE(s.prop->activeSelf());
    Frames(1);
    EXPECT_EQ(s.actor->GetCurrentAnimatorStateInfo(0).name, "Wave");  // the state cued before 0.75
    p->SetTime(1.0f);
    Frames(1);  // a cue exactly at the seek target fires when play goes on
    // One frame after the seek the time is 1 + 1/60, about 1.017, which rounds to 102.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "mid@102"), 1);
    p->SetTime(0.25f);
    p->SetTime(1.95f);  // jumps over "late" without raising it
    Frames(3);
    // rfind with position 0 tests only for a prefix, so this rejects any note starting with
    // "late", whatever time follows it.
    for (auto& n : notes) EXPECT_NE(n.rfind("late", 0), 0u) << n;
}

TEST_F(CutscenePlayerTest, SkipEvaluatesTheEndStateAndStopEvaluatesNothing) {
    CutscenePlayer* p = Make(kStage);
    Stage s = Build(*scene, p);
    p->Play();
    Frames(45);  // 0.75 s: prop shown, cam at 7.5
    p->Stop();
    EXPECT_NEAR(s.cam->transform().localPosition().x, 7.5f, 1e-3);  // left where it was
    // The prop was on at 0.75 s, so it is the post-playback setting that switches it off, while
    // the camera has none and stays.
    EXPECT_FALSE(s.prop->activeSelf());                              // post-playback: Inactive
    EXPECT_EQ(notes.back(), "stopped");

    notes.clear();
    p->Play();
    Frames(45);
    // Jumps to time 2 and applies the tracks there at once, which puts the camera at its last key.
    p->Skip();
    EXPECT_NEAR(s.cam->transform().localPosition().x, 20, 1e-4);
    Frames(1);
    EXPECT_EQ(s.actor->GetCurrentAnimatorStateInfo(0).name, "Salute");
    // Only the retroactive signal is raised on the way, then the end events, whatever the wrap mode.
    EXPECT_EQ(notes, (std::vector<std::string>{"played", "late@200", "finished", "stopped"}));
    EXPECT_EQ(p->state(), CutsceneState::Stopped);
}

TEST_F(CutscenePlayerTest, AHandlerThatStopsThePlayerDropsTheRestOfTheFrame) {
    CutscenePlayer* p = Make(kSignals);
    // The recorder added in Make was subscribed first, so "a@30" is noted before this handler
    // stops the player. The signals b and c fall in the same frame and must be dropped.
    p->signalRaised.Subscribe(nullptr, [p](const std::string& s) {
        if (s == "a") p->Stop();
    });
    p->Play();
    Frames(1, 0.3);
    EXPECT_EQ(notes, (std::vector<std::string>{"played", "a@30", "stopped"}));
    EXPECT_EQ(p->state(), CutsceneState::Stopped);
}

TEST_F(CutscenePlayerTest, ActivationRevertsAndDeactivatingStops) {
    CutscenePlayer* p = Make(R"({ "duration": 1, "tracks": [
        { "name": "Prop", "type": "Activation", "postPlayback": "Revert", "clips": [ { "start": 0, "end": 1 } ] } ] })");
    SceneObject* prop = scene->CreateObject("Prop");
    prop->SetActive(false);
    p->SetBinding("Prop", prop);
    p->Play();
    EXPECT_TRUE(prop->activeSelf());  // evaluated at the start time on Play
    Frames(10);
    p->gameObject().SetActive(false);
    EXPECT_EQ(p->state(), CutsceneState::Stopped);
    // Revert restores the flag the prop had before Play, which was off. Deactivating the player's
    // object does all this at once, without another frame.
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(notes.back(), "stopped");
}

TEST_F(CutscenePlayerTest, FixtureSceneBindsByPathAndPlaysOnActivation) {
    Assets::SetRoot(std::string(NINEFOLD_TEST_DIR) + "/fixtures/cutscene");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Stage", error)) << error;
    Scene* stage = SceneManager::ActiveScene();
    SceneObject* intro = stage->FindPath("/Intro");
    auto* p = intro->GetComponent<CutscenePlayer>();
    ASSERT_TRUE(p);
    SceneObject* cam = stage->FindPath("/Cams/CutCam");
    // The binding written in the scene file is resolved by the time the load returns.
    EXPECT_EQ(p->GetBinding("Camera"), cam);
    auto* radio = stage->FindPath("/Radio")->GetComponent<AudioSource>();
    auto* actor = stage->FindPath("/Actor")->GetComponent<Animator>();

    Frames(1);  // playOnAwake starts in the first frame
    EXPECT_EQ(p->state(), CutsceneState::Playing);
    Frames(18);  // 0.3 s: the voice and the wave are cued
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_EQ(actor->GetCurrentAnimatorStateInfo(0).name, "Wave");
    // The tolerance allows for the playhead being a frame or so off the nominal 0.3 s.
    EXPECT_NEAR(cam->transform().localPosition().z, -7, 0.2);
    EXPECT_TRUE(stage->FindPath("/Props")->activeSelf() == false);
    Frames(45);  // past 1 s: props shown, signal "Halfway" through every receiver
    EXPECT_TRUE(stage->FindPath("/Props")->activeSelf());
    // This player wasn't built by Make, so these notes come from bindings in the fixture's files
    // rather than from the listeners used elsewhere.
    EXPECT_EQ(notes, (std::vector<std::string>{"Halfway", "reaction"}));
    EXPECT_NEAR(EulerFromQuat(cam->transform().localRotation()).y, 90, 0.01);

    p->Skip();  // cuts the voice, reverts the props, raises "End" and stops
    EXPECT_FALSE(radio->isPlaying());
    EXPECT_FALSE(stage->FindPath("/Props")->activeSelf());
    EXPECT_EQ(notes, (std::vector<std::string>{"Halfway", "reaction", "End", "stopped"}));

    intro->SetActive(false);
    intro->SetActive(true);  // showing the object again plays it from the start
    Frames(1);
    EXPECT_EQ(p->state(), CutsceneState::Playing);
    // Back near the starting position, which shows a restart and not a resume from where Skip left
    // off.
    EXPECT_NEAR(cam->transform().localPosition().z, -10, 0.2);
    // Fails on any captured line that starts with "error", even when all the checks above passed.
    for (auto& l : logged) EXPECT_NE(l.rfind("error", 0), 0u) << l;
}

TEST_F(CutscenePlayerTest, AuthoredNamesThatMatchNothingAreReported) {
    SceneObject* o = scene->CreateObject("Director");
    auto* p = o->AddComponent<CutscenePlayer>();
    // Added straight to the list, as authored data would be, since SetBinding would refuse the
    // name. The only track in kSignals is "S", and none of its signals is called "Ending".
    p->bindings.push_back({"Camra", nullptr});
    p->signalReactions.push_back({"Ending", {}});
    std::string error;
    p->SetAsset(CutsceneAsset::FromJson(JsonValue::parse(kSignals), "x.json", error));
    p->SetAsset(p->asset.asset);  // the same cutscene is checked once
    int track = 0, signal = 0;
    for (auto& l : logged) {
        // The comparison adds 1 for a matching line and 0 otherwise, so the totals also catch a
        // warning that is repeated.
        track += l.find("has no track Camra") != std::string::npos;
        signal += l.find("has no signal Ending") != std::string::npos;
    }
    EXPECT_EQ(track, 1);
    EXPECT_EQ(signal, 1);
}
}  // namespace
