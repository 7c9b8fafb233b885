#pragma once
// The local analytics service: one JSON object per line in "analytics.jsonl" of the data folder,
//   {"time":1766452726123,"name":"Episode_Start_3_Sugarbar","params":{}}
// "time" is wall-clock milliseconds since the epoch. Each event is appended with a single write of the
// whole line and the file is closed again, so nothing waits in a buffer and a crash can cost at most
// the line being written. A torn last line (no newline) is fenced off by the next append and skipped
// on reading. Text that is not valid UTF-8 is written with replacement characters.
#include <chrono>
#include <string>
#include <vector>

#include "services/Analytics.h"

struct AnalyticsEvent {
    std::chrono::system_clock::time_point time;
    std::string name;
    JsonValue params = JsonValue::object();
};

class LocalAnalytics {
public:
    // The local service, the front's back end unless another is installed.
    static AnalyticsBackend& Get();

    static std::string FilePath();  // the data folder's "analytics.jsonl"
    // Every readable event of the file, oldest first; damaged lines are skipped.
    static std::vector<AnalyticsEvent> ReadAll();
};
