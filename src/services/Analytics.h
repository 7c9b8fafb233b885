#pragma once
// Named analytics events, one JSON object per line in "analytics.jsonl" of the data folder:
//   {"time":1766452726123,"name":"Episode_Start_3_Sugarbar","params":{}}
// "time" is wall-clock milliseconds since the epoch. Each event is appended with a single write of the
// whole line and the file is closed again, so nothing waits in a buffer and a crash can cost at most
// the line being written. A torn last line (no newline) is fenced off by the next append and skipped
// on reading. Main thread only.
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

struct AnalyticsEvent {
    std::chrono::system_clock::time_point time;
    std::string name;
    JsonValue params = JsonValue::object();
};

class Analytics {
public:
    // `params` must be a JSON object (null counts as none). False, logged, for an empty name, other
    // params, or a failed write. Text that is not valid UTF-8 is written with replacement characters.
    static bool LogEvent(const std::string& name, const JsonValue& params = JsonValue::object());
    // Every readable event of the file, oldest first; damaged lines are skipped.
    static std::vector<AnalyticsEvent> ReadAll();
    static std::string FilePath();  // the data folder's "analytics.jsonl"
};
