// The windowed loop's pacing: frames start one target interval apart, whatever the rate is set to.
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/FramePacer.h"

namespace {
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(FramePacerTest, FramesStartOneTargetIntervalApartAndALateOneIsNotMadeUp) {
    FramePacer pacer;
    const Clock::time_point t0{};
    Device::SetTargetFrameRate(30);
    Clock::time_point a = pacer.Next(t0 + microseconds(5000), Device::targetFrameInterval());
    Clock::time_point b = pacer.Next(a + microseconds(4000), Device::targetFrameInterval());
    EXPECT_NEAR(Seconds(a - t0), 0.005 + 1.0 / 30, 1e-6);
    EXPECT_NEAR(Seconds(b - a), 1.0 / 30, 1e-6);  // a quick frame waits out the rest of its interval
    // A frame that took 100 ms: the next starts at once, then the schedule goes on from there.
    Clock::time_point late = b + microseconds(100000);
    Clock::time_point c = pacer.Next(late, Device::targetFrameInterval());
    EXPECT_EQ(c, late);
    Device::SetTargetFrameRate(45);  // a new target applies from the next frame
    Clock::time_point d = pacer.Next(c + microseconds(1000), Device::targetFrameInterval());
    EXPECT_NEAR(Seconds(d - c), 1.0 / 45, 1e-6);
    Device::SetTargetFrameRate(-1);  // uncapped: held to 60 a second
    Clock::time_point e = pacer.Next(d, Device::targetFrameInterval());
    EXPECT_NEAR(Seconds(e - d), 1.0 / 60, 1e-6);
    Device::Reset();
}
}  // namespace
