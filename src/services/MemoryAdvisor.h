#pragma once
// Whether the device has memory to spare, from /proc/meminfo: MemAvailable against MemTotal (kernels
// without MemAvailable: MemFree + Buffers + Cached).
//   Critical    available below 10 % of total, or below 128 MiB
//   Approaching available below 20 % of total, or below 256 MiB
//   OK          otherwise
// GetMemoryState() reads the file afresh on every call. When it cannot be read or makes no sense the
// advisor reports OK (logged once): it only advises against memory use on evidence.
// Monitoring: from the first GetMemoryState() (or StartMonitoring()) an engine system re-reads the
// state every kPollSeconds of real time, and at once on the device's low-memory notification, and
// raises `stateChanged` when the state differs from the last one it reported.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Events.h"

enum class MemoryState { OK, Approaching, Critical };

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

class MemoryAdvisor {
public:
    static MemoryState GetMemoryState();
    static std::string StateName(MemoryState s);  // "OK", "Approaching", "Critical"

    // The pieces, for tests and tools: parse meminfo text; classify numbers.
    static std::optional<MemoryInfo> ParseMeminfo(std::string_view text);
    static MemoryState Classify(const MemoryInfo& info, const MemoryThresholds& limits = {});

    static void StartMonitoring();
    static inline Notification<MemoryState> stateChanged;
    static constexpr double kPollSeconds = 3;

    // ---- tests ----
    // A fixed answer instead of the file (nullopt: read the file again).
    static void SetOverride(std::optional<MemoryState> state);
    // Reads another file instead of /proc/meminfo (empty: /proc/meminfo again).
    static void SetMeminfoPath(const std::string& path);
    static void SetThresholds(const MemoryThresholds& limits);
    // Forgets the override, path, thresholds and the last reported state; monitoring stays on.
    static void Reset();
};
