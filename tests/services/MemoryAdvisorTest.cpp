/*
 * Memory state is checked at two levels. The first test feeds sample texts straight to the parser
 * and the classifier, with no engine running. The live tests go through the MemoryAdvisor front
 * while the engine steps, taking the state from a file, an override or a replacement backend, and
 * collect the announced changes in a list. Asking for the state also starts the monitoring, so the
 * polling test asks once before it changes anything.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/LocalMemoryAdvisor.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// MemFree stays at 100000 kB whatever is passed, so only the total and MemAvailable can move the
// result.
std::string Meminfo(long totalKiB, long availableKiB) {
    return "MemTotal:       " + std::to_string(totalKiB) + " kB\nMemFree:          100000 kB\nMemAvailable:   " +
           std::to_string(availableKiB) + " kB\nBuffers:           20000 kB\n";
}

TEST(MemoryAdvisorTest, ThresholdsFromSampleMeminfo) {
    // Sizes in this table are in KiB, so one GiB is 1024 * 1024 of them.
    constexpr long kGiB = 1024 * 1024;
    struct Case {
        std::string text;
        // Empty means the parser must reject the text.
        std::optional<MemoryState> expected;
    } cases[] = {
        {Meminfo(4 * kGiB, 2 * kGiB), MemoryState::OK},
        {Meminfo(4 * kGiB, 4 * kGiB * 21 / 100), MemoryState::OK},
        {Meminfo(4 * kGiB, 4 * kGiB * 19 / 100), MemoryState::Approaching},  // by share
        {Meminfo(1 * kGiB, 250 * 1024), MemoryState::Approaching},           // by size: 24 % but under 256 MiB
        {Meminfo(4 * kGiB, 4 * kGiB * 9 / 100), MemoryState::Critical},      // by share
        {Meminfo(1 * kGiB, 120 * 1024), MemoryState::Critical},              // by size
        {Meminfo(4 * kGiB, 0), MemoryState::Critical},
        // Old kernels: free + buffers + cached.
        {"MemTotal: 2097152 kB\nMemFree: 100000 kB\nBuffers: 50000 kB\nCached: 800000 kB\n", MemoryState::OK},
        {"MemTotal: 2097152 kB\nMemFree: 10000 kB\nBuffers: 5000 kB\nCached: 100000 kB\n", MemoryState::Critical},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", std::nullopt},
        {"MemAvailable: 1000 kB\n", std::nullopt},
        {"MemTotal: lots\nMemAvailable: 1000 kB\n", std::nullopt},
        {"MemTotal: 4096 MB\nMemAvailable: 1000 MB\n", std::nullopt},
        {"", std::nullopt},
    };
    // For example, 19 % of 4 GiB is about 778 MiB, well over 256 MiB, so the share alone makes it
    // Approaching. In the other direction, 120 MiB of 1 GiB is still nearly 12 %, so the size
    // alone makes it Critical. The first old-kernel text adds up to 950000 of 2097152 kB, about 45
    // %, and the second to 115000, about 5 %.
    for (auto& c : cases) {
        auto info = LocalMemoryAdvisor::ParseMeminfo(c.text);
        // Stopping on a mismatch keeps the dereference of the expected state below from touching
        // an empty optional.
        ASSERT_EQ(info.has_value(), c.expected.has_value()) << c.text;
        if (info) {
            EXPECT_EQ(LocalMemoryAdvisor::Classify(*info), *c.expected) << c.text;
        }
    }
    // A MemTotal-like key does not stand in for MemTotal.
    EXPECT_FALSE(LocalMemoryAdvisor::ParseMeminfo("MemTotalX: 100 kB\nMemAvailable: 50 kB\n"));
}

class MemoryAdvisorLiveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LocalMemoryAdvisor::Reset();
        MemoryAdvisor::stateChanged.Clear();
        Log::SetCapture(&logged);
        // The subscriber holds a pointer to this fixture, which is why TearDown clears the event
        // before the fixture goes away.
        MemoryAdvisor::stateChanged.Subscribe(nullptr, [this](MemoryState s) { changes.push_back(s); });
    }
    void TearDown() override {
        MemoryAdvisor::SetBackend(nullptr);
        MemoryAdvisor::stateChanged.Clear();
        LocalMemoryAdvisor::Reset();
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
    }
    void Write(const std::string& text) { std::ofstream(dir / "meminfo") << text; }
    TempFolder dir;
    std::vector<MemoryState> changes;
    std::vector<std::string> logged;
};

TEST_F(MemoryAdvisorLiveTest, ReadsTheFileAfreshAndFallsBackToOK) {
    LocalMemoryAdvisor::SetMeminfoPath(dir / "meminfo");
    // Shifting by 20 turns GiB into KiB and by 10 turns MiB into KiB: first 3 of 4 GiB are
    // available, then 100 MiB, about 2 %.
    Write(Meminfo(4 << 20, 3 << 20));
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::OK);
    Write(Meminfo(4 << 20, 100 << 10));
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::Critical);

    LocalMemoryAdvisor::SetMeminfoPath(dir / "missing");
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::OK);
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::OK);
    EXPECT_EQ(logged.size(), 1u);  // said once

    // This machine's own file parses.
    std::ifstream proc("/proc/meminfo");
    EXPECT_TRUE(LocalMemoryAdvisor::ParseMeminfo(std::string(std::istreambuf_iterator<char>(proc), {})));
}

TEST_F(MemoryAdvisorLiveTest, PollingAnnouncesEachChangeOnce) {
    LocalMemoryAdvisor::SetOverride(MemoryState::OK);
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::OK);  // starts monitoring
    LocalMemoryAdvisor::SetOverride(MemoryState::Critical);
    // Stops half a second short of the first poll; the further second below carries the clock half
    // a second past it.
    Seconds(LocalMemoryAdvisor::kPollSeconds - 0.5);
    EXPECT_TRUE(changes.empty());  // not polled yet
    Seconds(1);
    EXPECT_EQ(changes, (std::vector<MemoryState>{MemoryState::Critical}));
    Seconds(LocalMemoryAdvisor::kPollSeconds * 3);
    EXPECT_EQ(changes.size(), 1u);  // unchanged: quiet

    // The device's low-memory warning triggers a poll at once.
    LocalMemoryAdvisor::SetOverride(MemoryState::Approaching);
    Device::lowMemory.Invoke();
    // The next timed poll is still almost a full interval away, so a change seen this soon comes
    // from the warning.
    Seconds(1.0 / 60);
    EXPECT_EQ(changes, (std::vector<MemoryState>{MemoryState::Critical, MemoryState::Approaching}));
}
TEST_F(MemoryAdvisorLiveTest, AnotherAdvisorAnswersThroughTheFront) {
    struct Fixed : MemoryAdvisorBackend {
        int monitoring = 0;
        MemoryState GetMemoryState() override { return MemoryState::Critical; }
        void StartMonitoring() override { ++monitoring; }
    } other;
    // The local advisor is set to the opposite answer, so each result shows which of the two
    // replied.
    LocalMemoryAdvisor::SetOverride(MemoryState::OK);
    MemoryAdvisor::SetBackend(&other);
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::Critical);
    EXPECT_EQ(other.monitoring, 1);  // asking starts the monitoring
    MemoryAdvisor::SetBackend(nullptr);
    EXPECT_EQ(MemoryAdvisor::GetMemoryState(), MemoryState::OK);
}
}  // namespace
