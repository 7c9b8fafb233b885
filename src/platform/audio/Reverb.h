#pragma once
// A room: a Schroeder/Freeverb-style network (eight damped feedback combs in parallel, then four
// allpasses in series, per ear, the right ear's delays spread a little so the tail is wide). Each
// comb's feedback is set from the authored decay time, so an impulse falls by 60 dB in `decayTime`
// seconds whatever the delay lengths. Fed by the mixer's send bus; adds its wet tail to the mix.
#include <array>
#include <vector>

struct ReverbSettings {
    bool enabled = false;
    float decayTime = 1.2f;  // seconds to fall 60 dB
    float damping = 0.3f;    // 0: bright tail, 1: the highs die at once
    float wetLevel = 0.3f;   // gain of the tail against the dry sound
    float preDelay = 0.02f;  // seconds before the tail begins
    bool operator==(const ReverbSettings&) const = default;
};

class Reverb {
public:
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;

    explicit Reverb(int rate = 48000);
    // Keeps the tail when only levels change; clears it when switched on or off.
    void Configure(const ReverbSettings& s);
    const ReverbSettings& settings() const { return settings_; }
    // Adds the tail of the interleaved stereo `send` to `out`, both `frames` long.
    void Process(const float* send, float* out, int frames);
    void Clear();

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float feedback = 0, store = 0;
        float Run(float in, float damp);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
        float Run(float in);
    };
    struct Ear {
        std::array<Comb, kCombs> combs;
        std::array<Allpass, kAllpasses> allpasses;
        float Run(float in, float damp);
    };
    void Tune();

    int rate_;
    ReverbSettings settings_;
    std::array<Ear, 2> ears_;
    std::vector<float> preDelay_;  // interleaved stereo ring
    std::size_t preAt_ = 0;
};
