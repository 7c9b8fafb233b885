#pragma once
// The local memory advisor, from /proc/meminfo: MemAvailable against MemTotal (kernels without
// MemAvailable: MemFree + Buffers + Cached).
//   Critical    available below 10 % of total, or below 128 MiB
//   Approaching available below 20 % of total, or below 256 MiB
//   OK          otherwise
// The file is read afresh on every question. When it cannot be read or makes no sense the advisor
// reports OK (logged once).
// Monitoring: from the first question (or StartMonitoring()) an engine system re-reads the state
// every kPollSeconds of real time, and at once on the device's low-memory notification, and raises
// MemoryAdvisor::stateChanged when the state differs from the last one it reported.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/MemoryAdvisor.h"

struct MemoryInfo {
    std::int64_t totalKiB = 0;
    std::int64_t availableKiB = 0;
};

struct MemoryThresholds {
    double approachingFraction = 0.20;
    double criticalFraction = 0.10;
    std::int64_t approachingKiB = 256 * 1024;
    std::int64_t criticalKiB = 128 * 1024;
};

class LocalMemoryAdvisor {
public:
    // The local advisor, the front's back end unless another is installed.
    static MemoryAdvisorBackend& Get();
    static constexpr double kPollSeconds = 3;

    // The pieces, for tests and tools: parse meminfo text; classify numbers.
    static std::optional<MemoryInfo> ParseMeminfo(std::string_view text);
    static MemoryState Classify(const MemoryInfo& info, const MemoryThresholds& limits = {});

    // ---- tests ----
    // A fixed answer instead of the file (nullopt: read the file again).
    static void SetOverride(std::optional<MemoryState> state);
    // Reads another file instead of /proc/meminfo (empty: /proc/meminfo again).
    static void SetMeminfoPath(const std::string& path);
    static void SetThresholds(const MemoryThresholds& limits);
    // Forgets the override, path, thresholds and the last reported state; monitoring stays on.
    static void Reset();
};
