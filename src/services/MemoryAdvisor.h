#pragma once
// Whether the device has memory to spare: the front game code asks. The advisor behind it is a
// MemoryAdvisorBackend; on desktop and in tests that is the local one (services/LocalMemoryAdvisor.h),
// which reads /proc/meminfo. An advisor that cannot tell reports OK: it only advises against memory
// use on evidence. Main thread only.
#include <string>

#include "platform/core/Events.h"

enum class MemoryState { OK, Approaching, Critical };

// The advisor behind the front.
class MemoryAdvisorBackend {
public:
    virtual ~MemoryAdvisorBackend() = default;
    // The state now, asked afresh.
    virtual MemoryState GetMemoryState() = 0;
    // From now on raise MemoryAdvisor::stateChanged whenever the state differs from the last one
    // reported; calling it again changes nothing.
    virtual void StartMonitoring() = 0;
};

class MemoryAdvisor {
public:
    // Starts the monitoring too.
    static MemoryState GetMemoryState();
    static std::string StateName(MemoryState s);  // "OK", "Approaching", "Critical"
    static void StartMonitoring();
    static inline Notification<MemoryState> stateChanged;

    // The advisor calls go to; null puts the local one back. The caller keeps it alive meanwhile.
    static void SetBackend(MemoryAdvisorBackend* backend) { backend_ = backend; }
    static MemoryAdvisorBackend& backend();

private:
    static inline MemoryAdvisorBackend* backend_ = nullptr;
};
