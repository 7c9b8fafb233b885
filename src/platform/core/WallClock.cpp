/*
 * Reads the pinned moment when one is set and the system clock otherwise; Advance leaves it
 * pinned.
 */
#include "platform/core/WallClock.h"

WallClock::TimePoint WallClock::Now() { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }

std::int64_t WallClock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void WallClock::Advance(std::chrono::seconds by) { fixed_ = Now() + by; }
