#pragma once
// A cutscene timeline, loaded from JSON ("cutscenes/Intro" -> assets/cutscenes/Intro.json):
//   { "duration": 6,
//     "tracks": [
//       { "name": "Camera", "type": "Transform", "space": "Local", "interpolation": "Linear",
//         "keys": [ { "time": 0, "position": [0, 2, -5], "rotation": [10, 0, 0] }, { "time": 3, "position": [0, 2, 5] } ] },
//       { "name": "Props", "type": "Activation", "postPlayback": "Inactive", "clips": [ { "start": 1, "end": 4 } ] },
//       { "name": "Hero", "type": "Animation", "cues": [ { "time": 0.5, "state": "Run", "layer": 0, "crossFade": 0.2 } ] },
//       { "name": "Voice", "type": "Audio", "cues": [ { "time": 1, "clip": "sounds/radio", "volume": 0.8 } ] },
//       { "name": "Signals", "type": "Signal", "signals": [ { "time": 5.5, "name": "End", "retroactive": true } ] } ] }
// Times are seconds. "duration" defaults to the latest time any track uses and may not be shorter.
// Transform keys carry a position, a rotation (Euler degrees or [x, y, z, w]) or both; each channel
// runs through the keys that have it and holds its first and last values outside them. Space is
// Local (default) or World; interpolation Linear (default), Smooth (eased in and out between keys) or
// Step. Activation clips are half-open [start, end) except that a clip reaching the end of the
// cutscene still holds at the end; Behaviour clips (CutsceneClipBehaviour.h) are timed the same way. Post-playback (when the player stops): LeaveAsIs (default),
// Active, Inactive, or Revert to what the object was when playing began. Rotation keys, times in
// order, unique track names, known keys only: every error names the file and the field.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflect.h"

class CutsceneClipBehaviour;

enum class CutsceneTrackType { Transform, Activation, Animation, Audio, Signal, Behaviour };
enum class CutsceneInterpolation { Linear, Smooth, Step };
enum class ActivationPostPlayback { LeaveAsIs, Active, Inactive, Revert };

struct CutsceneAnimationCue {
    float time = 0;
    std::string state;
    int layer = -1;        // -1: the first layer that has the state
    float crossFade = 0;   // seconds; 0 plays the state at once
};

struct CutsceneAudioCue {
    float time = 0;
    std::string clipPath;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
};

struct CutsceneSignal {
    float time = 0;
    std::string name;
    bool retroactive = false;  // also raised when a skip jumps past it
};

struct CutsceneTrack {
    std::string name;
    CutsceneTrackType type = CutsceneTrackType::Signal;

    // Transform
    bool worldSpace = false;
    CutsceneInterpolation interpolation = CutsceneInterpolation::Linear;
    std::vector<std::pair<float, glm::vec3>> positions;
    std::vector<std::pair<float, glm::quat>> rotations;
    // Activation and Behaviour
    std::vector<std::pair<float, float>> clips;  // [start, end)
    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;
    // Behaviour: the registered type and one record of it per clip
    std::string behaviourType;
    std::vector<std::shared_ptr<CutsceneClipBehaviour>> behaviours;
    // Instant cues, each in time order
    std::vector<CutsceneAnimationCue> animations;
    std::vector<CutsceneAudioCue> sounds;
    std::vector<CutsceneSignal> signals;

    std::optional<glm::vec3> PositionAt(float t) const;
    std::optional<glm::quat> RotationAt(float t) const;
    // `duration` lets clips that reach the end hold there.
    bool ActiveAt(float t, float duration) const { return ClipAt(t, duration) >= 0; }
    int ClipAt(float t, float duration) const;  // -1 outside every clip
    // Times of this track's instant cues, in order.
    std::vector<float> CueTimes() const;
    float LastTime() const;
};

class CutsceneAsset {
public:
    std::string path;
    float duration = 0;
    std::vector<CutsceneTrack> tracks;

    int FindTrack(const std::string& name) const;  // -1 when there is none
    bool HasSignal(const std::string& name) const;

    // Through Assets::Load<CutsceneAsset> / AssetRef<CutsceneAsset>.
    static std::shared_ptr<CutsceneAsset> LoadAsset(const std::string& path, std::string& error);
    // From JSON already in hand; `file` names it in errors. Null with `error` set on failure.
    static std::shared_ptr<CutsceneAsset> FromJson(const JsonValue& j, const std::string& file, std::string& error);
};
