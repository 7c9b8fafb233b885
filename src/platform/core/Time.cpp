/*
 * Advances the scaled and unscaled clocks once per frame and turns scaled time into fixed steps,
 * carrying the remainder over: 0.05 s owes two steps and keeps 0.01.
 */
#include "platform/core/Time.h"

#include <algorithm>

float Time::deltaTime() { return static_cast<float>(inFixed_ ? kFixedStep : delta_); }

int Time::BeginFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaxDelta);
    unscaledDelta_ = realDelta;
    unscaledTime_ += realDelta;
    delta_ = realDelta * timeScale_;
    time_ += delta_;
    ++frameCount_;
    fixedAccumulator_ += delta_;
    int steps = 0;
    // Tolerance keeps 0.02 steps from being lost to rounding of the accumulated sum.
    while (fixedAccumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
    }
    // Drops the backlog after a hitch: 0.333 s runs 8 steps, and the 0.173 left is cut to 0.02,
    // one step for the next frame.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, kFixedStep);
    return steps;
}

void Time::BeginFixedStep() {
    inFixed_ = true;
    fixedTime_ += kFixedStep;
}

void Time::Reset() {
    time_ = unscaledTime_ = delta_ = unscaledDelta_ = fixedTime_ = fixedAccumulator_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixed_ = false;
}
