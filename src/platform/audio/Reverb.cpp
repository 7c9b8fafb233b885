/*
 * Turns the voices' send into a stereo tail added on top of the mix. Each frame waits in the
 * pre-delay ring, is summed to mono, and then runs for each ear through parallel combs, which make
 * the decay, and through allpasses in series, which thicken the echoes. Configure clamps the
 * settings, and Tune derives the comb feedback and the ring from them. Line lengths are fixed in
 * the constructor, and their contents carry over between blocks.
 */
#include "platform/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace {
// Freeverb's tunings at 44.1 kHz, mutually prime enough that the echoes never line up.
constexpr std::array<int, Reverb::kCombs> kCombTuning{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, Reverb::kAllpasses> kAllpassTuning{556, 441, 341, 225};
// Lengthens the second ear's lines so the two tails differ: at 48 kHz the first comb holds 1214
// samples in one ear and 1239 in the other.
constexpr int kStereoSpread = 23;
constexpr float kAllpassFeedback = 0.5f;
// The combs sum eight copies of the input; this brings the tail back near the level it came in at.
constexpr float kInputGain = 0.015f * 2;
constexpr float kMaxPreDelay = 0.25f;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

float Reverb::Comb::Run(float in, float damp) {
    float out = line[at];
    // A one-pole low-pass inside the loop: each pass loses more treble as damp rises, and at 0 the
    // echo returns unfiltered.
    store = out * (1 - damp) + store * damp;
    line[at] = in + store * feedback;
    if (++at == line.size()) at = 0;
    return out;
}

float Reverb::Allpass::Run(float in) {
    float delayed = line[at];
    line[at] = in + delayed * kAllpassFeedback;
    if (++at == line.size()) at = 0;
    return delayed - in;
}

float Reverb::Ear::Run(float in, float damp) {
    float sum = 0;
    for (auto& c : combs) sum += c.Run(in, damp);
    for (auto& a : allpasses) sum = a.Run(sum);
    return sum;
}

Reverb::Reverb(int rate) : rate_(std::max(rate, 8000)) {
    const double scale = rate_ / 44100.0;
    for (int e = 0; e < 2; ++e) {
        for (int i = 0; i < kCombs; ++i)
            ears_[e].combs[i].line.assign(static_cast<std::size_t>((kCombTuning[i] + e * kStereoSpread) * scale), 0);
        for (int i = 0; i < kAllpasses; ++i)
            ears_[e].allpasses[i].line.assign(
                static_cast<std::size_t>((kAllpassTuning[i] + e * kStereoSpread) * scale), 0);
    }
    Tune();
}

void Reverb::Configure(const ReverbSettings& s) {
    ReverbSettings next = s;
    next.decayTime = std::clamp(Finite(s.decayTime, 1), 0.05f, 30.0f);
    next.damping = std::clamp(Finite(s.damping, 0), 0.0f, 0.95f);
    next.wetLevel = std::clamp(Finite(s.wetLevel, 0), 0.0f, 4.0f);
    next.preDelay = std::clamp(Finite(s.preDelay, 0), 0.0f, kMaxPreDelay);
    // These two changes empty the lines; a new decay time, damping or level lets the tail in the
    // combs ring on.
    const bool switched = next.enabled != settings_.enabled || next.preDelay != settings_.preDelay;
    settings_ = next;
    Tune();
    if (switched) Clear();
}

// g^(n/L) = 10^-3 after n = decayTime * rate samples: each comb falls 60 dB in the authored time.
void Reverb::Tune() {
    // At 1.2 seconds and 48 kHz this is 57600 samples, which gives a 1214-sample comb a feedback
    // of about 0.86.
    const double samples = static_cast<double>(settings_.decayTime) * rate_;
    for (auto& ear : ears_)
        for (auto& c : ear.combs)
            c.feedback = static_cast<float>(std::pow(10.0, -3.0 * static_cast<double>(c.line.size()) / samples));
    const std::size_t delay = static_cast<std::size_t>(std::lround(settings_.preDelay * rate_));
    // Two floats per frame, and at least one frame, so Process has a slot to use even with no
    // pre-delay.
    preDelay_.assign(std::max<std::size_t>(delay, 1) * 2, 0);
    preAt_ = 0;
}

void Reverb::Clear() {
    for (auto& ear : ears_) {
        for (auto& c : ear.combs) {
            std::fill(c.line.begin(), c.line.end(), 0.0f);
            c.store = 0;
        }
        for (auto& a : ear.allpasses) std::fill(a.line.begin(), a.line.end(), 0.0f);
    }
    std::fill(preDelay_.begin(), preDelay_.end(), 0.0f);
}

void Reverb::Process(const float* send, float* out, int frames) {
    if (!settings_.enabled || frames <= 0) return;
    const float damp = settings_.damping, wet = settings_.wetLevel;
    const std::size_t ring = preDelay_.size() / 2;
    for (int i = 0; i < frames; ++i) {
        float* slot = &preDelay_[preAt_ * 2];
        // Read before the overwrite: the slot holds the frame from one full turn ago, so the
        // ring's length is the delay.
        const float inL = slot[0], inR = slot[1];
        slot[0] = send[2 * i];
        slot[1] = send[2 * i + 1];
        if (++preAt_ == ring) preAt_ = 0;
        const float mono = (inL + inR) * kInputGain;
        out[2 * i] += wet * ears_[0].Run(mono, damp);
        out[2 * i + 1] += wet * ears_[1].Run(mono, damp);
    }
}
