/*
 * Synthesises clips as float sample buffers and finishes them in place. Each Render overload
 * starts from a silent buffer of the requested length and fills it sample by sample, with its own
 * freshly seeded noise, so the result depends only on the parameters. AddAt layers such buffers
 * into one, and the remaining functions reshape the whole result. AddAt and Echo can lengthen a
 * buffer, so a fade meant for the clip's end has to come after them.
 */
#include "sfx/SfxSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDt = 1.0f / kRate;
}  // namespace

// Rounds to the nearest sample, so 0.0008 s (38.4 samples) gives 38; negative times give 0.
int Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
Buffer Silence(float seconds) { return Buffer(static_cast<std::size_t>(Frames(seconds)), 0.0f); }

float Noise::White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 to 2^24 - 1 over 2^23 is 0 to just under 2, then
    // shifted down by 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * (White() * 0.5f + 0.5f); }

float Filter::Process(float x, float cutoff) {
    // Stays below half the sample rate (at most 21600 Hz), where the filter formulas hold.
    float f = std::clamp(cutoff, 10.0f, kRate * 0.45f);
    float w = 2 * kPi * f / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q_);
    float b0, b1, b2;
    switch (pass_) {
        case Pass::Low: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
        case Pass::High: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
        default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    float a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    float y = (b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
    // Older samples shift first, or both history slots would hold the newest value.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

float Glide(float t, float from, float to, float tau) { return to + (from - to) * std::exp(-t / std::max(tau, 1e-5f)); }

float Envelope(float t, float attack, float tau) {
    // With a zero attack this branch is never taken for t >= 0, so nothing divides by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / std::max(tau, 1e-5f));
}

Buffer Render(const NoiseHit& n) {
    Buffer b = Silence(n.seconds);
    Noise noise(n.seed);
    Filter filter(n.pass, n.q);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) * kDt;
        float cutoff = Glide(t, n.cutoffFrom, n.cutoffTo, n.sweepTau);
        b[i] = filter.Process(noise.White(), cutoff) * Envelope(t, n.attack, n.tau);
    }
    return b;
}

Buffer Render(const Tone& tone) {
    Buffer b = Silence(tone.seconds);
    Noise noise(tone.seed);
    Filter jitter(Pass::Low, 0.707f);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) * kDt;
        // Low-passing at 40 Hz leaves slow drift but little amplitude, which the factor 8 partly
        // restores.
        float wobble = tone.wobble > 0 ? 1 + tone.wobble * jitter.Process(noise.White(), 40) * 8 : 1;
        float f = Glide(t, tone.freqFrom, tone.freqTo, tone.sweepTau) * wobble;
        // Summing phase steps keeps the wave continuous while the pitch moves; sin(2 * pi * f * t)
        // would jump with each change of f.
        phase += 2 * kPi * f * kDt;
        b[i] = static_cast<float>(std::sin(phase)) * Envelope(t, tone.attack, tone.tau);
    }
    return b;
}

Buffer Ring(float seconds, std::initializer_list<float> freqs, float tau) {
    Buffer b = Silence(seconds);
    int k = 0;
    for (float f : freqs) {
        // Higher partials of struck metal die faster.
        float partialTau = tau / (1 + 0.35f * k++);
        for (std::size_t i = 0; i < b.size(); ++i) {
            float t = static_cast<float>(i) * kDt;
            b[i] += std::sin(2 * kPi * f * t) * std::exp(-t / partialTau) / static_cast<float>(freqs.size());
        }
    }
    return b;
}

Buffer Render(const Grains& g) {
    Buffer b = Silence(g.seconds);
    Noise noise(g.seed);
    Filter band(Pass::Band, g.q);
    float grain = 0;  // envelope of the grain sounding now
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) * kDt;
        float rate = g.density * std::exp(-t / std::max(g.densityTau, 1e-5f));
        // The chance per sample is rate / kRate: 500 grains per second gives about 0.0104. A new
        // grain replaces the envelope of the last one rather than adding to it.
        if (noise.Uniform(0, 1) < rate * kDt) grain = noise.Uniform(0.3f, 1.0f);
        grain *= std::exp(-kDt / g.grainTau);
        // The filter also runs between grains, so its ringing dies away naturally.
        b[i] = band.Process(noise.White() * grain, g.band);
    }
    return b;
}

void AddAt(Buffer& into, const Buffer& what, float atSeconds, float gain) {
    std::size_t at = static_cast<std::size_t>(Frames(atSeconds));
    if (into.size() < at + what.size()) into.resize(at + what.size(), 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[at + i] += what[i] * gain;
}

void Saturate(Buffer& b, float drive) {
    // Dividing by tanh(drive) keeps full scale at 1; with drive 2, an input of 0.5 becomes about
    // 0.79. The drive must not be zero.
    float norm = std::tanh(drive);
    for (float& v : b) v = std::tanh(v * drive) / norm;
}

void Echo(Buffer& b, float delaySeconds, float gain, float lowpass) {
    // The copy keeps the direct sound unfiltered. A second call would also echo the first echo.
    Buffer copy = b;
    Filter dull(Pass::Low, 0.707f);  // walls swallow the highs
    for (float& v : copy) v = dull.Process(v, lowpass);
    AddAt(b, copy, delaySeconds, gain);
}

void Normalize(Buffer& b, float peak) {
    float top = 0;
    for (float v : b) top = std::max(top, std::fabs(v));
    // A silent or empty buffer has no peak to scale by.
    if (top <= 0) return;
    for (float& v : b) v *= peak / top;
}

void FadeOut(Buffer& b, float seconds) {
    std::size_t n = std::min(b.size(), static_cast<std::size_t>(Frames(seconds)));
    // Counts back from the end: with n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0.
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Highpass(Buffer& b, float cutoff) {
    Filter f(Pass::High, 0.707f);
    for (float& v : b) v = f.Process(v, cutoff);
}
