/*
 * Appends each event to a text file as one line of JSON and reads the file back into events.
 * Nothing is kept in memory between calls, so ReadAll sees whatever LogEvent has written,
 * including in earlier runs. Writer and reader share a rule: a broken line may cost itself but not
 * its neighbours.
 */
#include "services/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace {
// write may take only part of the bytes or be interrupted by a signal, so the loop carries on from
// where it stopped. A result of zero counts as failure, which keeps it from spinning.
bool WriteWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A line torn by a crash must not swallow the next event.
bool EndsWithNewline(int fd) {
    // An empty file, or one that cannot be examined, counts as ending properly, so no separator is
    // added.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n';
}

class JsonLinesLog final : public AnalyticsBackend {
public:
    bool LogEvent(const std::string& name, const JsonValue& params) override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        JsonValue line = {{"time", ms.count()}, {"name", name}, {"params", params}};
        // Without indentation the dump has no raw line breaks, and those inside strings are
        // escaped, so one event stays on one line.
        std::string text = line.dump(-1, ' ', false, JsonValue::error_handler_t::replace) + "\n";

        std::string path = LocalAnalytics::FilePath();
        int fd = Files::OpenAppend(path);  // read too: the last byte; never through a link or into a FIFO
        if (fd < 0) return false;
        // After a torn {"time":17 the new event starts on its own line, and ReadAll skips only the
        // fragment.
        if (!EndsWithNewline(fd)) text = "\n" + text;
        bool ok = WriteWhole(fd, text);
        // Saved before close, which may overwrite errno; a failed close is reported only if the
        // write itself succeeded.
        int err = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok) Log::Error("Cannot write the analytics log " + path + ": " + std::strerror(err));
        return ok;
    }
};
}  // namespace

AnalyticsBackend& LocalAnalytics::Get() {
    static JsonLinesLog log;
    return log;
}

namespace {
void ResetAnalytics() { Analytics::SetBackend(nullptr); }
}  // namespace
NF_ON_ENGINE_RESET(ResetAnalytics)

std::string LocalAnalytics::FilePath() { return Files::persistentDataPath() + "/analytics.jsonl"; }

std::vector<AnalyticsEvent> LocalAnalytics::ReadAll() {
    std::vector<AnalyticsEvent> out;
    auto all = Files::ReadText(FilePath());
    // A file that cannot be read gives an empty stream, and so an empty result.
    std::istringstream in(all ? *all : std::string());
    std::string text;
    while (std::getline(in, text)) {
        std::string error;
        auto parsed = Json::Parse(text, FilePath(), error);
        if (!parsed || !parsed->is_object()) continue;
        const JsonValue& j = *parsed;
        auto time = j.find("time");
        auto name = j.find("name");
        // time must be a whole number and name a string, or the line is skipped. Missing or
        // unsuitable params merely leave the event with an empty object.
        if (time == j.end() || !time->is_number_integer() || name == j.end() || !name->is_string()) continue;
        AnalyticsEvent e;
        e.time = std::chrono::system_clock::time_point(std::chrono::milliseconds(time->get<std::int64_t>()));
        e.name = name->get<std::string>();
        auto params = j.find("params");
        if (params != j.end() && params->is_object()) e.params = *params;
        out.push_back(std::move(e));
    }
    return out;
}
