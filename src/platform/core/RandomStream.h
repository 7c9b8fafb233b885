#pragma once
// A seeded random generator that goes back to its seed on Engine::Reset, so that every run from a
// reset draws the same numbers as a fresh process (benchmarks and tests play many runs in one).
// Keep one per caller as a function-local static: RandomStream& Rng() { static RandomStream r(seed); ... }
#include <cstdint>
#include <random>

class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed);
    ~RandomStream();
    RandomStream(const RandomStream&) = delete;
    RandomStream& operator=(const RandomStream&) = delete;

    std::mt19937& engine() { return engine_; }
    operator std::mt19937&() { return engine_; }

    static void ReseedAll();

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};
