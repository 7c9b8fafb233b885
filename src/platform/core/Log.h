#pragma once
// Plain log messages, two levels. Every line goes to stderr as "info: ..." or "error: ...", and is
// appended to a log file once SetFile has named one (Files::SetDataPath points it at "ninefold.log" in
// the data folder). Each line is flushed at once, so a crash loses nothing already logged.
// Tests hand SetCapture a vector to read back what was logged. Main thread only.
#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    // Appends to `path` from now on; an empty path closes the file. A file grown past
    // kRotateBytes is first moved to path + ".1" (replacing an older one), so it never grows
    // without bound. Returns false (and logs why) when the file cannot be opened.
    static bool SetFile(const std::string& path);
    static const std::string& FilePath();

    // Also records each line ("info: ...") into *lines; nullptr stops recording.
    static void SetCapture(std::vector<std::string>* lines);

    static constexpr long long kRotateBytes = 1 << 20;

private:
    static void Write(std::string_view prefix, std::string_view message);
};
