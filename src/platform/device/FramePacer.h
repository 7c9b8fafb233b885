#pragma once
// Paces a windowed frame loop to a frame interval (Device::targetFrameInterval()). Headless runs step
// a fixed frame and are not paced.
#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // For a frame that ended at `now`: when the next one should start. An interval of 0 (no cap) holds
    // frames to 60 a second. A frame that ran late starts the next at once and the schedule goes on
    // from there, so lost time is never made up with a burst of short frames.
    Clock::time_point Next(Clock::time_point now, double interval) {
        if (!started_) next_ = now;
        started_ = true;
        next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval > 0 ? interval : 1.0 / 60));
        if (next_ < now) next_ = now;
        return next_;
    }

private:
    Clock::time_point next_{};
    bool started_ = false;
};
