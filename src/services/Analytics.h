#pragma once
// Named analytics events: the front game code calls. The service behind it is an AnalyticsBackend;
// on desktop and in tests that is the local one (services/LocalAnalytics.h), a JSON-lines file in
// the data folder. Main thread only.
#include <string>

#include "platform/core/Reflect.h"

// The service behind the front; it sees only events the front accepted.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    // `params` is a JSON object. False, logged, when the event could not be recorded.
    virtual bool LogEvent(const std::string& name, const JsonValue& params) = 0;
};

class Analytics {
public:
    // `params` must be a JSON object (null counts as none). False, logged, for an empty name, other
    // params, or an event the service could not record.
    static bool LogEvent(const std::string& name, const JsonValue& params = JsonValue::object());

    // The service events go to; null puts the local one back. The caller keeps it alive meanwhile.
    static void SetBackend(AnalyticsBackend* backend) { backend_ = backend; }
    static AnalyticsBackend& backend();

private:
    static inline AnalyticsBackend* backend_ = nullptr;
};
