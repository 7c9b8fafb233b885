#pragma once
// Game clocks. Scaled time stretches with timeScale (pause is 0.01, slow motion 0.3 or 0.05); unscaled
// time is real time. Clocks are kept as doubles and waits compare against due times, so many small steps
// do not drift a wait by a frame. Inside FixedUpdate, deltaTime reads the fixed step.
#include <cstdint>

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static std::int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixed_; }

    static constexpr double kFixedStep = 0.02;
    static constexpr int kMaxFixedStepsPerFrame = 8;  // a long hitch must not snowball
    static constexpr double kMaxDelta = 1.0 / 3.0;

    // Engine side: starts a frame of `realDelta` seconds; returns the number of fixed steps it owes.
    static int BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep() { inFixed_ = false; }
    static void Reset();

private:
    static inline double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0;
    static inline double fixedTime_ = 0, fixedAccumulator_ = 0;
    static inline float timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inFixed_ = false;
};
