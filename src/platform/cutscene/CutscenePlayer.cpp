/*
 * Plays a cutscene on the objects bound to its tracks. After each update CutsceneSystem gives its
 * active players the frame's time through Advance, which moves `time_`, applies the state for that
 * time with EvaluatePoses and then fires the cues passed on the way with FireCues; LoopAround and
 * ReachEnd take over at the end. Cues run game code that may stop, seek or destroy the player, so
 * calls that change playback raise `epoch_`, and loops compare it before they go on. Stop, Skip
 * and a normal end all finish in EndPlayback.
 */
#include "platform/cutscene/CutscenePlayer.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/cutscene/CutsceneClipBehaviour.h"

NF_REGISTER(CutsceneBinding)
NF_REGISTER(CutsceneSignalReaction)
NF_REGISTER(CutscenePlayer)

namespace {
// A frame that spans many loops of a very short cutscene still ends.
constexpr int kMaxWrapsPerFrame = 64;
// Times count as reached within a microsecond, so frame sums that miss a cue time by rounding still
// fire it in the frame that lands on it.
constexpr double kSlack = 1e-6;
}  // namespace

class CutsceneSystem final : public EngineSystem {
public:
    static CutsceneSystem& Get() { return RegisteredSystem<CutsceneSystem>(); }
    void Add(CutscenePlayer* p) { players_.push_back(p); }
    void AfterUpdate() override {
        std::erase_if(players_, [](const Ref<CutscenePlayer>& r) { return !r; });
        auto snapshot = players_;  // handlers may create players; they run from the next frame
        for (auto& r : snapshot) {
            CutscenePlayer* p = r.get();
            // The Ref is tested again because a player handled earlier in this walk may have
            // destroyed this one. Skipped players keep their `autoPlay_`, so a player in a scene
            // not yet activated starts once it is.
            if (!p || !p->isActiveAndEnabled() || !p->gameObject().scene().activated()) continue;
            // The exchange comes first so that the flag is used up even when the other tests fail;
            // a player already started by other code is not started again.
            if (std::exchange(p->autoPlay_, false) && p->playOnAwake && p->state_ == CutsceneState::Stopped) {
                p->Play();
                continue;  // the first step comes next frame, from the start
            }
            bool unscaled = p->timeUpdate == CutsceneTimeUpdate::Unscaled;
            p->Advance(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
    }
    int order() const override { return 15; }  // after tweens, before animators

private:
    std::vector<Ref<CutscenePlayer>> players_;
};

void CutsceneBinding::Describe(TypeBuilder<CutsceneBinding>& t) {
    t.Field("track", &CutsceneBinding::track).Field("object", &CutsceneBinding::object);
}

void CutsceneSignalReaction::Describe(TypeBuilder<CutsceneSignalReaction>& t) {
    t.Field("signal", &CutsceneSignalReaction::signal).Field("events", &CutsceneSignalReaction::events);
}

void CutscenePlayer::Describe(TypeBuilder<CutscenePlayer>& t) {
    t.Field("asset", &CutscenePlayer::asset)
        .Field("bindings", &CutscenePlayer::bindings)
        .Field("playOnAwake", &CutscenePlayer::playOnAwake)
        .Field("wrapMode", &CutscenePlayer::wrapMode)
        .Field("timeUpdate", &CutscenePlayer::timeUpdate)
        .Field("played", &CutscenePlayer::played)
        .Field("stopped", &CutscenePlayer::stopped)
        .Field("finished", &CutscenePlayer::finished)
        .Field("onSignal", &CutscenePlayer::onSignal)
        .Field("signalReactions", &CutscenePlayer::signalReactions)
        .Op("Play", &CutscenePlayer::Play)
        .Op("Pause", &CutscenePlayer::Pause)
        .Op("Resume", &CutscenePlayer::Resume)
        .Op("Stop", &CutscenePlayer::Stop)
        .Op("Skip", &CutscenePlayer::Skip)
        .Op("SetTime", &CutscenePlayer::SetTime)
        .Op("SetBinding", &CutscenePlayer::SetBinding);
}

void CutscenePlayer::Awake() {
    CutsceneSystem::Get().Add(this);
    CheckBindings();
}

// Only arms the start; AfterUpdate makes the call to Play. Each enabling arms it again, and
// OnDisable disarms it.
void CutscenePlayer::OnEnable() { autoPlay_ = playOnAwake; }

void CutscenePlayer::OnDisable() {
    autoPlay_ = false;
    Stop();
}

float CutscenePlayer::duration() const { return asset ? asset->duration : 0.f; }

// Names that match nothing in the cutscene are authoring mistakes; say so once per cutscene.
void CutscenePlayer::CheckBindings() {
    // Awake, SetAsset and Play all come through here, and remembering the cutscene last checked
    // keeps them from repeating its errors.
    if (!asset || checked_ == asset.get()) return;
    checked_ = asset.get();
    std::string who = "Cutscene " + (asset->path.empty() ? "" : asset->path + " ") + "on " + gameObject().path();
    for (auto& b : bindings)
        if (asset->FindTrack(b.track) < 0) Log::Error(who + " has no track " + b.track);
    for (auto& r : signalReactions)
        if (!asset->HasSignal(r.signal)) Log::Error(who + " has no signal " + r.signal);
}

// The name is checked against the current cutscene, so the asset has to be set first. An existing
// binding is redirected rather than doubled, since GetBinding returns the first match.
bool CutscenePlayer::SetBinding(const std::string& track, SceneObject* object) {
    if (!asset || asset->FindTrack(track) < 0) {
        Log::Error("Cutscene on " + gameObject().path() + " has no track " + track);
        return false;
    }
    for (auto& b : bindings)
        if (b.track == track) {
            b.object = object;
            return true;
        }
    bindings.push_back({track, object});
    return true;
}

SceneObject* CutscenePlayer::GetBinding(const std::string& track) const {
    for (auto& b : bindings)
        if (b.track == track) return b.object.get();
    return nullptr;
}

SceneObject* CutscenePlayer::Bound(int track) const {
    return GetBinding(asset->tracks[static_cast<std::size_t>(track)].name);
}

void CutscenePlayer::SetAsset(std::shared_ptr<CutsceneAsset> cutscene) {
    // Stop comes while the old cutscene is still in place, because ending playback reads its
    // tracks. It does nothing on a stopped player, so the time is cleared separately: SetTime may
    // have left a starting point there.
    Stop();
    time_ = 0;
    asset.asset = std::move(cutscene);
    asset.path = asset ? asset->path : std::string();
    CheckBindings();
}

// Starts from `time_`, which is 0 unless SetTime moved it while stopped. Objects take their poses
// at once, but cues wait for the first Advance.
void CutscenePlayer::Play() {
    if (state_ == CutsceneState::Paused) return Resume();
    if (state_ == CutsceneState::Playing) return;
    if (!asset) {
        Log::Error("Cutscene player on " + gameObject().path() + " has no cutscene to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Error("Cutscene player on " + gameObject().path() + " cannot play while inactive");
        return;
    }
    CheckBindings();
    ++epoch_;
    state_ = CutsceneState::Playing;
    held_ = false;
    // The first window includes its start, so a cue at time 0 fires.
    inclusive_ = true;
    // Per track: -1 for nothing bound, otherwise 0 or 1 for the object's own active flag. It has
    // to be taken before EvaluatePoses changes that flag.
    revert_.assign(asset->tracks.size(), -1);
    for (std::size_t i = 0; i < asset->tracks.size(); ++i)
        if (SceneObject* o = Bound(static_cast<int>(i))) revert_[i] = o->activeSelf() ? 1 : 0;
    EvaluatePoses(time_);
    // Leaves out a cue exactly at the start time, because the first window will fire it.
    if (time_ > 0) SeekAnimations(time_, false);
    played.Invoke();
}

void CutscenePlayer::Pause() {
    if (state_ != CutsceneState::Playing) return;
    // A handler that pauses in the middle of a frame thereby ends the FireCues loop that called
    // it.
    ++epoch_;
    state_ = CutsceneState::Paused;
    ForEachSound(&AudioSource::Pause);
}

void CutscenePlayer::Resume() {
    if (state_ != CutsceneState::Paused) return;
    ++epoch_;
    state_ = CutsceneState::Playing;
    ForEachSound(&AudioSource::UnPause);
}

void CutscenePlayer::Stop() {
    if (state_ == CutsceneState::Stopped) return;
    EndPlayback(true);
}

// Jumps to the end from playing or paused. Skipping at 2 in a cutscene of 6 seconds raises a
// retroactive signal at 5.5, but plays no sound cued at 4.
void CutscenePlayer::Skip() {
    if (state_ == CutsceneState::Stopped || !asset) return;
    std::uint64_t epoch = ++epoch_;
    double from = time_;
    bool inclusive = inclusive_;
    time_ = asset->duration;
    inclusive_ = false;
    EvaluatePoses(time_);
    // Includes a cue right at the end, since no later window will fire it.
    SeekAnimations(time_, true);
    if (!FireCues(from, time_, inclusive, true)) return;
    finished.Invoke();
    // If a finished handler has stopped or restarted playback the epoch differs, and ending here
    // would cut the new run or raise stopped twice.
    if (Unchanged(epoch)) EndPlayback(true);
}

// On a stopped player this only sets where Play will start. Otherwise cues jumped over do not
// fire, animated objects are put into their last cued state, and cues exactly at the new time fire
// with the next step. It also releases a player held at the end.
void CutscenePlayer::SetTime(float seconds) {
    double t = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(duration()));
    time_ = t;
    if (state_ == CutsceneState::Stopped || !asset) return;
    ++epoch_;
    held_ = false;
    inclusive_ = true;
    EvaluatePoses(t);
    SeekAnimations(t, false);
}

void CutscenePlayer::Advance(double seconds) {
    if (state_ != CutsceneState::Playing || !asset || held_) return;
    double from = time_;
    double to = time_ + std::max(0.0, seconds);
    double end = asset->duration;
    // Landing within the slack of the end counts as reaching it.
    if (to < end - kSlack) {
        time_ = to;
        EvaluatePoses(to);
        // Later windows leave out their start because the window before fired it: steps 0 to 0.5
        // and 0.5 to 1 fire a cue at 0.5 once. The flag and `time_` are set before any handler
        // runs, so a seek made by a handler is not overwritten.
        FireCues(from, to, std::exchange(inclusive_, false));
        return;
    }
    // A cutscene without length cannot use up time by looping, so it ends instead.
    if (wrapMode == CutsceneWrapMode::Loop && end > 0) return LoopAround(from, to);
    ReachEnd(from);
}

// Cuts the step into one window per pass. With a duration of 6, going from 5.5 to 13 gives 5.5 to
// 6, 0 to 6 and 0 to 1, and leaves the time at 1. Windows after the first include time 0.
void CutscenePlayer::LoopAround(double from, double to) {
    struct Window {
        double from, to;
        bool inclusive;
    };
    double end = asset->duration;
    std::vector<Window> windows;
    bool inclusive = inclusive_;
    int wraps = 0;
    while (to >= end - kSlack && wraps++ < kMaxWrapsPerFrame) {
        windows.push_back({from, end, inclusive});
        to -= end;
        from = 0;
        inclusive = true;
    }
    // Past the wrap limit the rest may still exceed the end, and a step that fell just short of it
    // leaves a tiny negative.
    to = std::clamp(to, 0.0, end);
    windows.push_back({from, to, inclusive});
    time_ = to;
    inclusive_ = false;
    // Poses are applied once, for the final time; only cues are replayed for the passes in
    // between.
    EvaluatePoses(to);
    for (const Window& w : windows)
        if (!FireCues(w.from, w.to, w.inclusive)) return;
}

void CutscenePlayer::ReachEnd(double from) {
    std::uint64_t epoch = epoch_;
    time_ = asset->duration;
    bool inclusive = std::exchange(inclusive_, false);
    EvaluatePoses(time_);
    if (!FireCues(from, time_, inclusive)) return;
    // Set before the event, so a finished handler that seeks can release the hold. The state stays
    // Playing, and Advance does nothing until a seek, Skip or Stop.
    if (wrapMode == CutsceneWrapMode::Hold) held_ = true;
    finished.Invoke();
    // Sounds still playing at a normal end are left to ring out, unlike after Stop or Skip.
    if (wrapMode != CutsceneWrapMode::Hold && Unchanged(epoch)) EndPlayback(false);
}

// The state is reset before any exits or events run, so a stopped handler may call Play and start
// from 0. The stopped event comes last, after clips are exited and post-playback states applied.
void CutscenePlayer::EndPlayback(bool cutSounds) {
    ++epoch_;
    state_ = CutsceneState::Stopped;
    held_ = false;
    time_ = 0;
    inclusive_ = true;
    if (cutSounds) ForEachSound(&AudioSource::Stop);
    sounding_.clear();
    ExitBehaviours();
    ApplyPostPlayback();
    stopped.Invoke();
}

bool CutscenePlayer::Unchanged(std::uint64_t epoch) const { return epoch == epoch_; }

// Sources destroyed since they were noted are dropped first, so the calls reach only live ones.
void CutscenePlayer::ForEachSound(void (AudioSource::*fn)()) {
    std::erase_if(sounding_, [](const Ref<AudioSource>& s) { return !s; });
    for (auto& s : sounding_) (s.get()->*fn)();
}

void CutscenePlayer::ApplyPostPlayback() {
    if (!asset) return;
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const CutsceneTrack& t = asset->tracks[i];
        if (t.type != CutsceneTrackType::Activation) continue;
        SceneObject* o = Bound(static_cast<int>(i));
        if (!o) continue;
        switch (t.postPlayback) {
            case ActivationPostPlayback::LeaveAsIs: break;
            case ActivationPostPlayback::Active: o->SetActive(true); break;
            case ActivationPostPlayback::Inactive: o->SetActive(false); break;
            case ActivationPostPlayback::Revert:
                // Objects whose track had no binding when Play ran have no recorded state and are
                // left alone.
                if (i < revert_.size() && revert_[i] >= 0) o->SetActive(revert_[i] == 1);
                break;
        }
    }
}

// Compares the clip under the playhead with the one last entered on each track. Only the given
// time counts, so a clip that lies wholly inside one step is neither entered nor left.
void CutscenePlayer::UpdateBehaviours(double time) {
    const float t = static_cast<float>(time);
    inClip_.resize(asset->tracks.size(), {nullptr, -1});
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const CutsceneTrack& track = asset->tracks[i];
        if (track.type != CutsceneTrackType::Behaviour) continue;
        const int now = track.ClipAt(t, asset->duration);
        auto& [held, was] = inClip_[i];
        if (was == now && held == asset.asset) continue;
        // The exit goes to the cutscene that was entered, which may no longer be the current one,
        // and comes before the enter of the next clip.
        if (was >= 0 && held) held->tracks[i].behaviours[static_cast<std::size_t>(was)]->OnClipExit();
        held = asset.asset;
        was = now;
        if (now >= 0) track.behaviours[static_cast<std::size_t>(now)]->OnClipEnter();
    }
}

void CutscenePlayer::ExitBehaviours() {
    // Each entry keeps the cutscene it entered: the exit is owed even after the cutscene was swapped.
    auto entered = std::exchange(inClip_, {});
    // `inClip_` is already empty here, so a handler that leads back into this method finds nothing
    // to exit twice.
    for (std::size_t i = 0; i < entered.size(); ++i)
        if (auto& [held, was] = entered[i]; held && was >= 0)
            held->tracks[i].behaviours[static_cast<std::size_t>(was)]->OnClipExit();
}

// Poses depend only on the given time, so playing, seeking, skipping and looping can all call this
// with any time in the cutscene. Unbound tracks are passed over, though behaviours run without a
// binding.
void CutscenePlayer::EvaluatePoses(double time) {
    UpdateBehaviours(time);
    float t = static_cast<float>(time);
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const CutsceneTrack& track = asset->tracks[i];
        SceneObject* o = Bound(static_cast<int>(i));
        if (!o) continue;
        if (track.type == CutsceneTrackType::Activation) {
            bool active = track.ActiveAt(t, asset->duration);
            if (o->activeSelf() != active) o->SetActive(active);
        } else if (track.type == CutsceneTrackType::Transform) {
            Transform& tr = o->transform();
            // A track without keys for a channel gives no value, and the object keeps its own.
            if (auto p = track.PositionAt(t)) track.worldSpace ? tr.SetPosition(*p) : tr.SetLocalPosition(*p);
            if (auto r = track.RotationAt(t)) track.worldSpace ? tr.SetRotation(*r) : tr.SetLocalRotation(*r);
        }
    }
}

// Puts each animated object into the state its track last cued before `t` (at `t` too when inclusive).
void CutscenePlayer::SeekAnimations(double t, bool inclusive) {
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const CutsceneTrack& track = asset->tracks[i];
        if (track.type != CutsceneTrackType::Animation) continue;
        const CutsceneAnimationCue* last = nullptr;
        // Cues are in time order, so the last match is the latest. With cues at 1, 3 and 5 and `t`
        // 5, this picks 3, or 5 when inclusive.
        for (auto& cue : track.animations)
            if (cue.time < t - kSlack || (inclusive && cue.time <= t + kSlack)) last = &cue;
        SceneObject* o = Bound(static_cast<int>(i));
        Animator* a = o ? o->GetComponentInChildren<Animator>(true) : nullptr;
        if (last && a) a->Play(last->state, last->layer);
    }
}

bool CutscenePlayer::FireCues(double from, double to, bool inclusive, bool onlyRetroactive) {
    // From 1 to 2, a cue at 2 is in the window and one at 1 only when inclusive. Both ends use the
    // same slack, so neighbouring windows share no cue.
    auto inWindow = [&](double t) { return (inclusive ? t >= from - kSlack : t > from + kSlack) && t <= to + kSlack; };
    std::vector<Cue> due;
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const CutsceneTrack& track = asset->tracks[i];
        int ti = static_cast<int>(i);
        if (!onlyRetroactive) {
            for (std::size_t k = 0; k < track.animations.size(); ++k)
                if (inWindow(track.animations[k].time)) due.push_back({track.animations[k].time, ti, static_cast<int>(k)});
            for (std::size_t k = 0; k < track.sounds.size(); ++k)
                if (inWindow(track.sounds[k].time)) due.push_back({track.sounds[k].time, ti, static_cast<int>(k)});
        }
        for (std::size_t k = 0; k < track.signals.size(); ++k)
            if (inWindow(track.signals[k].time) && (!onlyRetroactive || track.signals[k].retroactive))
                due.push_back({track.signals[k].time, ti, static_cast<int>(k)});
    }
    // Merges the tracks into time order; cues at the same time keep their track order.
    std::stable_sort(due.begin(), due.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
    // Stops at the first cue whose handler changed playback, and the rest of the window is
    // dropped.
    for (const Cue& cue : due)
        if (!FireCue(cue)) return false;
    return true;
}

// False when a handler stopped, paused, seeked or destroyed the player.
bool CutscenePlayer::FireCue(const Cue& cue) {
    Ref<CutscenePlayer> self(this);
    std::uint64_t epoch = epoch_;
    std::shared_ptr<CutsceneAsset> keep = asset.asset;  // a handler may swap the cutscene
    const CutsceneTrack& track = keep->tracks[static_cast<std::size_t>(cue.track)];
    auto k = static_cast<std::size_t>(cue.index);
    switch (track.type) {
        case CutsceneTrackType::Animation: {
            SceneObject* o = Bound(cue.track);
            Animator* a = o ? o->GetComponentInChildren<Animator>(true) : nullptr;
            const CutsceneAnimationCue& c = track.animations[k];
            if (a && c.crossFade > 0) a->CrossFade(c.state, c.crossFade, c.layer);
            else if (a) a->Play(c.state, c.layer);
            break;
        }
        case CutsceneTrackType::Audio: PlayAudio(track.sounds[k], cue.track); break;
        case CutsceneTrackType::Signal: RaiseSignal(track.signals[k].name); break;
        default: break;
    }
    // `self` has to be tested first, because Unchanged reads a member of a player that may be
    // gone.
    return self && Unchanged(epoch);
}

// Without a binding the sound plays at the player's own position and is not noted in `sounding_`,
// so Pause and Stop do not reach it.
void CutscenePlayer::PlayAudio(const CutsceneAudioCue& cue, int track) {
    SceneObject* o = Bound(track);
    if (!o) {
        AudioSource::PlayClipAtPoint(cue.clip, transform().position(), cue.volume);
        return;
    }
    auto* source = o->GetComponent<AudioSource>();
    if (!source) {
        Log::Error("Cutscene " + asset->path + ": track " + asset->tracks[static_cast<std::size_t>(track)].name +
                   " is bound to " + o->path() + ", which has no audio source");
        return;
    }
    source->PlayOneShot(cue.clip, cue.volume);
    // Noted once per source, so that pausing or stopping calls each source a single time.
    if (std::find(sounding_.begin(), sounding_.end(), source) == sounding_.end()) sounding_.push_back(source);
}

// Tells code listeners first, then the onSignal event, then the matching reactions, and checks
// between them that the player still exists.
void CutscenePlayer::RaiseSignal(const std::string& name) {
    Ref<CutscenePlayer> self(this);
    signalRaised.Invoke(name);
    if (!self) return;
    onSignal.Invoke(name);
    if (!self) return;
    // Copies: a reaction may change the list it is in.
    auto reactions = signalReactions;
    // Uses only the copies and `name`, which FireCue keeps alive with the cutscene, so the loop
    // can finish even if a reaction destroys the player.
    for (auto& r : reactions)
        if (r.signal == name) r.events.Invoke();
}
