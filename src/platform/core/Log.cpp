/*
 * Sends each message to stderr, the open log file and a capture vector, the last two only while
 * set. Both public levels go through one writer, which reads the file and capture pointers held
 * here. Switching files closes the old one, rotates the new path if large, then opens it.
 */
#include "platform/core/Log.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Files.h"

static std::FILE* g_file = nullptr;
static std::string g_filePath;
static std::vector<std::string>* g_capture = nullptr;

void Log::Info(std::string_view message) {
    Write("info: ", message);
}

void Log::Error(std::string_view message) {
    Write("error: ", message);
}

void Log::Write(std::string_view prefix, std::string_view message) {
    std::string line = fmt::format("{}{}\n", prefix, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (g_file != nullptr) {
        std::fwrite(line.data(), 1, line.size(), g_file);
        std::fflush(g_file);
    }
    if (g_capture != nullptr) {
        // Captured lines carry no newline; cut only after both writes above have used it.
        line.pop_back();
        g_capture->push_back(std::move(line));
    }
}

static void RotateIfLarge(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and is skipped. Exactly 1048576 bytes stays, 1048577 is moved.
    if (ec || size <= static_cast<std::uintmax_t>(Log::kRotateBytes)) return;
    std::filesystem::rename(path, path + ".1", ec);
}

bool Log::SetFile(const std::string& path) {
    if (g_file != nullptr) std::fclose(g_file);
    // Cleared before the steps below, whose errors come back through Write and would otherwise
    // reach a closed stream.
    g_file = nullptr;
    g_filePath.clear();
    if (path.empty()) return true;

    RotateIfLarge(path);
    // "e": the descriptor must not leak into anything the game starts.
    // Not through a link, and never a FIFO: the log is a plain file of the data folder.
    int fd = Files::OpenAppend(path);
    g_file = fd < 0 ? nullptr : ::fdopen(fd, "a");
    if (g_file == nullptr) {
        // A failed fdopen leaves the descriptor open.
        if (fd >= 0) ::close(fd);
        Error(fmt::format("cannot open log file {}", path));
        return false;
    }
    g_filePath = path;
    return true;
}

const std::string& Log::FilePath() {
    return g_filePath;
}

void Log::SetCapture(std::vector<std::string>* lines) {
    // Borrowed, so the vector must outlive the capture.
    g_capture = lines;
}
