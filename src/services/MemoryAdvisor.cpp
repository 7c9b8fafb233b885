/*
 * Forwards each question to the installed backend or the local one, chosen anew on every call, so
 * a swap takes effect at once.
 */
#include "services/MemoryAdvisor.h"

#include "services/LocalMemoryAdvisor.h"

MemoryAdvisorBackend& MemoryAdvisor::backend() { return backend_ ? *backend_ : LocalMemoryAdvisor::Get(); }

MemoryState MemoryAdvisor::GetMemoryState() {
    MemoryAdvisorBackend& b = backend();
    // Repeated on each question, so a backend installed later gets started too.
    b.StartMonitoring();
    return b.GetMemoryState();
}

void MemoryAdvisor::StartMonitoring() { backend().StartMonitoring(); }

std::string MemoryAdvisor::StateName(MemoryState s) {
    switch (s) {
        case MemoryState::OK: return "OK";
        case MemoryState::Approaching: return "Approaching";
        case MemoryState::Critical: return "Critical";
    }
    return "OK";
}
