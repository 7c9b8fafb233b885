#pragma once
// The mixer: every playing voice summed into 48 kHz stereo float. Each voice resamples its clip by
// pitch (linear interpolation), is scaled by its volume and, by its spatial blend, attenuated with
// distance and panned along the listener's right vector. The bus is scaled by the master volume and
// soft-limited so overlapping shots never clip. Voices also feed the room's reverb by their send. Voice settings are pushed by their owners once a
// frame; gain changes ramp across a block so moving sources do not click. Main thread only.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/audio/Reverb.h"
#include "platform/core/Reflect.h"

class AudioClip;

enum class AudioRolloffMode { Logarithmic, Linear };
template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::array names{"Logarithmic", "Linear"};
};

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;  // 0: plain stereo, 1: fully positional
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    glm::vec3 position{0};
    float reverbSend = 1;  // share of the voice fed to the room's reverb (music stays dry at 0)
    bool speech = false;     // a spoken line: while one sounds, the ducked voices step back
    bool duckable = false;   // music: lowered under speech so the words come through
};

struct ListenerPose {
    glm::vec3 position{0};
    glm::vec3 right{1, 0, 0};
};

using VoiceId = std::uint64_t;  // 0 is never a voice

class AudioMixer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr std::size_t kMaxVoices = 256;
    static constexpr float kMaxPitch = 8;
    static constexpr float kDuckGain = 0.4f;      // about -8 dB under a spoken line
    static constexpr float kDuckDownSeconds = 0.15f, kDuckUpSeconds = 0.6f;

    // 0 when there is no clip. `group` lets a whole set of free voices be stopped together.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, std::uintptr_t group = 0);
    bool Active(VoiceId id) const { return Find(id) != nullptr; }
    void Stop(VoiceId id);
    void StopGroup(std::uintptr_t group);
    void StopAll() { voices_.clear(); }
    void SetPaused(VoiceId id, bool paused);
    bool Paused(VoiceId id) const;
    void Update(VoiceId id, const VoiceSettings& settings);
    double TimeOf(VoiceId id) const;  // seconds into the clip
    void Seek(VoiceId id, double seconds);
    std::size_t voiceCount() const { return voices_.size(); }

    // The room every voice sends into by its reverbSend; off by default (the mix is then dry).
    void SetReverb(const ReverbSettings& settings) { reverb_.Configure(settings); }
    const ReverbSettings& reverb() const { return reverb_.settings(); }
    // The gain on duckable voices now: 1, or on its way to kDuckGain while speech sounds.
    float duck() const { return duck_; }

    // Overwrites `out` (frames * 2 floats) with the mix, advancing every unpaused voice; voices that
    // reach the end of a non-looping clip are dropped.
    void Render(float* out, int frames, const ListenerPose& listener, float masterVolume);
    // What Render does to the voices (positions, loops, ends) without making a sound: for a mix
    // that nobody hears.
    void Advance(int frames);

    // Distance gain in [0, 1]: logarithmic is min/d (flat inside min, held beyond max); linear falls
    // from 1 at min to 0 at max.
    static float Attenuation(const VoiceSettings& s, float distance);
    // Linear below the knee, then bends smoothly toward (never past) full scale.
    static float SoftLimit(float x);

private:
    struct Gains {
        float ll = 0, lr = 0, rl = 0, rr = 0;  // out-left from in-left, out-left from in-right, ...
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        std::uintptr_t group = 0;
        double position = 0;  // in clip frames
        bool paused = false;
        bool rendered = false;  // gains ramp from the previous block once it has sounded
        bool finished = false;
        Gains gains;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static Gains TargetGains(const Voice& v, const ListenerPose& listener);
    static void Mix(Voice& v, float* out, int frames, const Gains& target);
    static void Skip(Voice& v, int frames);
    // Steps of one frame along the clip at the voice's pitch; 0 when the clip is empty or played out.
    static double StepOf(Voice& v);

    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    void StepDuck(int frames);
    Reverb reverb_{kRate};
    float duck_ = 1;
    std::vector<float> voiceBlock_, send_;
};
