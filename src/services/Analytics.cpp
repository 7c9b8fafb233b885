/*
 * Checks an event before handing it to the installed backend, or to LocalAnalytics when none is
 * set; the backend therefore receives a non-empty name and an object, with null parameters turned
 * into an empty one.
 */
#include "services/Analytics.h"

#include "platform/core/Log.h"
#include "services/LocalAnalytics.h"

AnalyticsBackend& Analytics::backend() { return backend_ ? *backend_ : LocalAnalytics::Get(); }

bool Analytics::LogEvent(const std::string& name, const JsonValue& params) {
    if (name.empty()) {
        Log::Error("An analytics event needs a name");
        return false;
    }
    if (!params.is_null() && !params.is_object()) {
        Log::Error("Analytics event " + name + ": parameters must be named values");
        return false;
    }
    return backend().LogEvent(name, params.is_null() ? JsonValue::object() : params);
}
