/*
 * Rates free memory by parsing a meminfo file and comparing the available share and amount with
 * thresholds. Direct questions and the monitor both go through ReadState, so an override or
 * another path affects them alike. The monitor polls from BeginFrame, remembers the last state it
 * reported and raises an event only on a change.
 */
#include "services/LocalMemoryAdvisor.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace {
constexpr const char* kProcMeminfo = "/proc/meminfo";

struct AdvisorState {
    std::optional<MemoryState> override;
    std::string path = kProcMeminfo;
    MemoryThresholds limits;
    std::optional<MemoryState> reported;  // last state the monitor announced
    double nextPoll = 0;
    // Set by the low-memory notification and acted on in the next BeginFrame, so stateChanged is
    // raised from the frame loop and not from inside the notification.
    bool pollNow = false;
    bool complained = false;
};

AdvisorState& State() {
    static AdvisorState s;
    return s;
}

// "MemTotal:       16314044 kB" -> 16314044
std::optional<std::int64_t> Field(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        // The key must start the line and be followed directly by a colon, so "Cached" does not
        // match "SwapCached:".
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
        std::string_view rest = line.substr(key.size() + 1);
        std::size_t digits = rest.find_first_not_of(" \t");
        if (digits == std::string_view::npos) return std::nullopt;
        rest = rest.substr(digits);
        std::int64_t value = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // Refuses a value without digits, one too large for 64 bits, and a negative one.
        if (ec != std::errc() || value < 0) return std::nullopt;
        // What follows the number: for "16314044 kB" this is " kB", trimmed to "kB" below. Any
        // other unit voids the field, since its number would be on a different scale.
        std::string_view unit = std::string_view(ptr, static_cast<std::size_t>(rest.data() + rest.size() - ptr));
        std::size_t u = unit.find_first_not_of(" \t");
        unit = u == std::string_view::npos ? std::string_view() : unit.substr(u);
        if (!unit.empty() && unit != "kB") return std::nullopt;  // every field we read is in kB
        return value;
    }
    return std::nullopt;
}

MemoryState ReadState() {
    AdvisorState& s = State();
    if (s.override) return *s.override;
    std::ifstream in(s.path);
    std::stringstream text;
    text << in.rdbuf();
    // A file that will not open and one that does not parse end the same way: one log entry, then
    // OK.
    auto info = in ? LocalMemoryAdvisor::ParseMeminfo(text.str()) : std::nullopt;
    if (!info) {
        if (!s.complained) Log::Error("Cannot read the memory state from " + s.path + "; assuming enough memory");
        s.complained = true;
        return MemoryState::OK;
    }
    return LocalMemoryAdvisor::Classify(*info, s.limits);
}

// Device::Reset drops every subscription, so ours is renewed at each poll; one token keeps it single.
void ListenForLowMemory() {
    static Object token;
    Device::lowMemory.Unsubscribe(&token);
    Device::lowMemory.Subscribe(&token, [] { State().pollNow = true; });
}

class ProcMemoryAdvisor final : public MemoryAdvisorBackend, public EngineSystem {
public:
    static ProcMemoryAdvisor& Get() { return RegisteredSystem<ProcMemoryAdvisor>(); }
    MemoryState GetMemoryState() override { return ReadState(); }
    void StartMonitoring() override {
        ListenForLowMemory();
        AdvisorState& s = State();
        // The first state becomes the baseline without an event. Later calls stop here, so they
        // cannot swallow a change the monitor has yet to announce.
        if (s.reported) return;
        s.reported = ReadState();
        s.nextPoll = Time::unscaledTimeAsDouble() + LocalMemoryAdvisor::kPollSeconds;
    }
    void BeginFrame() override {
        AdvisorState& s = State();
        double now = Time::unscaledTimeAsDouble();
        // A due time further off than one period means the clock went back (a reset): poll now.
        bool due = s.pollNow || now >= s.nextPoll || s.nextPoll - now > LocalMemoryAdvisor::kPollSeconds;
        if (!due) return;
        s.pollNow = false;
        s.nextPoll = now + LocalMemoryAdvisor::kPollSeconds;
        ListenForLowMemory();
        MemoryState state = ReadState();
        if (s.reported == state) return;
        // After a reset there is no earlier state to compare with, so this poll only sets the
        // baseline.
        bool first = !s.reported;
        s.reported = state;
        if (!first) MemoryAdvisor::stateChanged.Invoke(state);
    }
};
}  // namespace

std::optional<MemoryInfo> LocalMemoryAdvisor::ParseMeminfo(std::string_view text) {
    auto total = Field(text, "MemTotal");
    // Classify divides by the total, so zero must not get through.
    if (!total || *total <= 0) return std::nullopt;
    MemoryInfo info;
    info.totalKiB = *total;
    if (auto available = Field(text, "MemAvailable")) {
        info.availableKiB = *available;
    } else {
        auto free = Field(text, "MemFree");
        if (!free) return std::nullopt;
        // Buffers and Cached count as zero when absent, but MemFree is required. For example,
        // 100000 free, 20000 buffers and 300000 cached give 420000 KiB.
        info.availableKiB = *free + Field(text, "Buffers").value_or(0) + Field(text, "Cached").value_or(0);
    }
    if (info.availableKiB > info.totalKiB) info.availableKiB = info.totalKiB;
    return info;
}

// Either limit is enough, and Critical is tested first because its range lies within Approaching
// under the default limits. With those, 240000 of 1000000 KiB is 24 %, fine as a share, but below
// 262144 KiB and so Approaching. A value exactly on a limit does not count as below it. The total
// must be above zero.
MemoryState LocalMemoryAdvisor::Classify(const MemoryInfo& info, const MemoryThresholds& limits) {
    double fraction = static_cast<double>(info.availableKiB) / static_cast<double>(info.totalKiB);
    if (fraction < limits.criticalFraction || info.availableKiB < limits.criticalKiB) return MemoryState::Critical;
    if (fraction < limits.approachingFraction || info.availableKiB < limits.approachingKiB)
        return MemoryState::Approaching;
    return MemoryState::OK;
}

MemoryAdvisorBackend& LocalMemoryAdvisor::Get() { return ProcMemoryAdvisor::Get(); }

void LocalMemoryAdvisor::SetOverride(std::optional<MemoryState> state) { State().override = state; }

void LocalMemoryAdvisor::SetMeminfoPath(const std::string& path) {
    State().path = path.empty() ? kProcMeminfo : path;
    // Lets a failure to read the new path be logged once in its turn.
    State().complained = false;
}

void LocalMemoryAdvisor::SetThresholds(const MemoryThresholds& limits) { State().limits = limits; }

void LocalMemoryAdvisor::Reset() {
    // This also zeroes the next poll time, so a running monitor polls in the next frame.
    State() = AdvisorState();
}

namespace {
void ResetAdvisor() {
    MemoryAdvisor::SetBackend(nullptr);
    LocalMemoryAdvisor::Reset();
}
}  // namespace
NF_ON_ENGINE_RESET(ResetAdvisor)
