#pragma once
// Plays a CutsceneAsset on the objects bound to its tracks (by track name; authored as object paths).
//   "components": [ { "type": "CutscenePlayer", "fields": {
//       "asset": "cutscenes/Intro", "wrapMode": "None", "timeUpdate": "Scaled", "playOnAwake": true,
//       "bindings": [ { "track": "Camera", "object": "/Cams/CutCam" } ],
//       "stopped": [ { "target": "/Gameplay", "op": "TimelineManager.OnCutsceneEnd" } ],
//       "signalReactions": [ { "signal": "End", "events": [ ... ] } ] } } ]
// Timing: the playhead advances once per frame after Update and routines (before animators, so a
// state cued this frame plays this frame), in scaled or unscaled time. Transform and activation tracks
// are evaluated at the new time; cues (animation states, sounds, signals) whose time the playhead
// passed fire once each, in time order, even when one frame steps over several. A cue at the start
// time fires on the first frame after Play. Unbound tracks do nothing, except audio, which then plays
// at the player's position. Signals go to `signalRaised` (code), `onSignal` (data) and the reactions
// named after them.
// Ending:
// - at the end, Hold stays on the last frame (raising `finished` once), Loop wraps around, None raises
//   `finished` and then stops (raising `stopped`).
// - Stop() ends at once and evaluates nothing more: bound objects stay where they are, activation
//   tracks apply their post-playback state, sounds the cutscene started are cut, `stopped` is raised
//   and the time goes back to 0. Deactivating the player's object stops it the same way.
// - Skip() jumps to the end and evaluates the end state (final poses and activations, the last
//   animation state of each track), raises only the retroactive signals it jumps over (no sounds),
//   then `finished`, then stops as above, whatever the wrap mode.
// - SetTime() seeks: poses follow at once, the latest animation state before that time is played, no
//   cue in between fires; cues at the new time fire when play goes on. While stopped it only sets where
//   the next Play starts.
// Any event handler may stop, pause, seek or skip the player; the cues left of that frame are dropped.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/cutscene/CutsceneAsset.h"

class AudioSource;

enum class CutsceneWrapMode { None, Hold, Loop };
enum class CutsceneTimeUpdate { Scaled, Unscaled };
enum class CutsceneState { Stopped, Playing, Paused };

template <>
struct EnumNames<CutsceneWrapMode> {
    static constexpr std::array names{"None", "Hold", "Loop"};
};
template <>
struct EnumNames<CutsceneTimeUpdate> {
    static constexpr std::array names{"Scaled", "Unscaled"};
};

struct CutsceneBinding {
    std::string track;
    Ref<SceneObject> object;
    static void Describe(TypeBuilder<CutsceneBinding>& t);
};

struct CutsceneSignalReaction {
    std::string signal;
    EventList<> events;
    static void Describe(TypeBuilder<CutsceneSignalReaction>& t);
};

class CutscenePlayer : public Component {
public:
    AssetRef<CutsceneAsset> asset;
    std::vector<CutsceneBinding> bindings;
    bool playOnAwake = true;  // plays from the start each time the object becomes active
    CutsceneWrapMode wrapMode = CutsceneWrapMode::None;
    CutsceneTimeUpdate timeUpdate = CutsceneTimeUpdate::Scaled;
    EventList<> played;
    EventList<> stopped;
    EventList<> finished;
    EventList<std::string> onSignal;
    std::vector<CutsceneSignalReaction> signalReactions;
    Notification<std::string> signalRaised;

    // From the current time (0 unless set while stopped); resumes when paused. An inactive player or
    // one without a cutscene does not play (logged).
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void Skip();
    void SetTime(float seconds);  // clamped to 0..duration
    float time() const { return static_cast<float>(time_); }
    float duration() const;
    CutsceneState state() const { return state_; }
    bool isPlaying() const { return state_ == CutsceneState::Playing; }

    // Replaces the binding of `track` (null clears it). False, logged, when the cutscene has no such track.
    bool SetBinding(const std::string& track, SceneObject* object);
    SceneObject* GetBinding(const std::string& track) const;
    // Stops, then plays this cutscene from now on.
    void SetAsset(std::shared_ptr<CutsceneAsset> cutscene);

    // Engine side: moves the playhead by `seconds` (the frame loop calls it with the frame's delta).
    void Advance(double seconds);

    static void Describe(TypeBuilder<CutscenePlayer>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CutsceneSystem;
    struct Cue {
        float time;
        int track;
        int index;
    };
    SceneObject* Bound(int track) const;
    void CheckBindings();
    void EvaluatePoses(double t);
    void SeekAnimations(double t, bool inclusive);
    // Fires the cues in the window (from, to] (or [from, to] when `inclusive`); false when a handler
    // took over the player.
    bool FireCues(double from, double to, bool inclusive, bool onlyRetroactive = false);
    bool FireCue(const Cue& cue);
    void RaiseSignal(const std::string& name);
    void PlayAudio(const CutsceneAudioCue& cue, int track);
    void ReachEnd(double from);
    void LoopAround(double from, double to);
    void EndPlayback(bool cutSounds);
    void ApplyPostPlayback();
    void UpdateBehaviours(double t);
    void ExitBehaviours();
    bool Unchanged(std::uint64_t epoch) const;
    void ForEachSound(void (AudioSource::*fn)());

    CutsceneState state_ = CutsceneState::Stopped;
    double time_ = 0;
    bool inclusive_ = true;   // cues at exactly time_ have not fired yet
    bool held_ = false;       // Hold mode reached the end
    bool autoPlay_ = false;   // playOnAwake waits for the frame loop
    std::uint64_t epoch_ = 0; // bumped by every control call
    std::vector<int> revert_; // per track: -1 unknown, else the object's active flag at Play
    std::vector<std::pair<std::shared_ptr<CutsceneAsset>, int>> inClip_;  // per track: the behaviour clip entered, or -1
    std::vector<Ref<AudioSource>> sounding_;
    const CutsceneAsset* checked_ = nullptr;
};
