#pragma once
// The wall clock: the real date and time, for what follows the calendar (the daily reward) rather than
// the game clock, which stops, stretches and runs headless frames faster than real time.
// Tests and scripted runs pin it to a moment (Set) and walk it forward or back; Reset lets it run again.
#include <chrono>
#include <cstdint>
#include <optional>

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static std::int64_t UnixSeconds();
    static void Set(TimePoint t) { fixed_ = t; }
    static void SetUnixSeconds(std::int64_t s) { Set(TimePoint(std::chrono::seconds(s))); }
    // Moves a pinned clock (a running one is pinned at now first); negative hours set it back.
    static void Advance(std::chrono::seconds by);
    static void Reset() { fixed_.reset(); }

private:
    static inline std::optional<TimePoint> fixed_;
};
