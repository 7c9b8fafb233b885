#pragma once
// Building blocks for synthesising the game's sound effects: seeded noise, resonant filters with
// moving cutoffs, pitch-gliding tones, damped metal rings, grain clouds, and whole-buffer finishing
// (saturation, echoes, normalising). Everything is mono at 48 kHz and fully deterministic.
#include <cstdint>
#include <initializer_list>
#include <vector>

constexpr int kRate = 48000;
using Buffer = std::vector<float>;

int Frames(float seconds);
Buffer Silence(float seconds);

// xorshift32: the same seed gives the same sound on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float White();                    // uniform in [-1, 1)
    float Uniform(float lo, float hi);  // for small per-variant jitter

private:
    std::uint32_t state_;
};

enum class Pass { Low, High, Band };

// RBJ biquad; the cutoff may change every sample.
class Filter {
public:
    Filter(Pass pass, float q) : pass_(pass), q_(q) {}
    float Process(float x, float cutoff);

private:
    Pass pass_;
    float q_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Glides exponentially from `from` to `to` with time constant `tau`.
float Glide(float t, float from, float to, float tau);
// Instant-or-short linear attack, exponential decay.
float Envelope(float t, float attack, float tau);

struct NoiseHit {
    float seconds = 0.2f;
    std::uint32_t seed = 1;
    Pass pass = Pass::Low;
    float cutoffFrom = 1000, cutoffTo = 1000, sweepTau = 0.05f;
    float q = 0.707f;
    float attack = 0, tau = 0.05f;
};
Buffer Render(const NoiseHit& n);

struct Tone {
    float seconds = 0.2f;
    float freqFrom = 100, freqTo = 100, sweepTau = 0.05f;
    float attack = 0.0005f, tau = 0.05f;
    float wobble = 0;  // random pitch jitter (fraction), for whines
    std::uint32_t seed = 1;
};
Buffer Render(const Tone& t);

// Damped sines at the given frequencies: struck metal.
Buffer Ring(float seconds, std::initializer_list<float> freqs, float tau);

// A cloud of tiny band-limited clicks whose density decays with time: grit, gravel, debris.
struct Grains {
    float seconds = 0.1f;
    std::uint32_t seed = 1;
    float density = 500;   // grains per second at the start
    float densityTau = 0.05f;
    float grainTau = 0.0008f;
    float band = 2000, q = 0.8f;
};
Buffer Render(const Grains& g);

void AddAt(Buffer& into, const Buffer& what, float atSeconds, float gain = 1);
void Saturate(Buffer& b, float drive);
// Adds delayed, quieter copies (a reflection off a wall), growing the buffer if needed.
void Echo(Buffer& b, float delaySeconds, float gain, float lowpass = 3000);
void Normalize(Buffer& b, float peak);
void FadeOut(Buffer& b, float seconds);
// Removes the DC an asymmetric shape leaves, so clips start and end at rest.
void Highpass(Buffer& b, float cutoff);
