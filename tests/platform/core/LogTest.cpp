/*
 * Checks that a log line reaches stderr, the log file and the capture list in the same form, and
 * how the file is opened, appended to, rotated and closed. The capture pointer and log file are
 * state shared by the whole process, so the fixture sets the capture up for each test and clears
 * both afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetCapture(&logged); }
    void TearDown() override {
        Log::SetCapture(nullptr);
        Log::SetFile("");
    }

    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
    std::vector<std::string> logged;
};

// Runs `body` with stderr sent to a file and returns what it printed there.
static std::string StderrOf(const TempFolder& folder, void (*body)()) {
    std::string path = folder / "stderr.txt";
    // Empties the buffer first, so text printed earlier does not end up in the sink. The flush
    // after `body` does the reverse and keeps its output from reaching the restored stderr.
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, since dup2 closes what descriptor 2 referred
    // to.
    int saved = ::dup(2);
    std::FILE* sink = std::fopen(path.c_str(), "w");
    ::dup2(::fileno(sink), 2);
    body();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(sink);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, LinesGoToStderrFileAndCaptureAlike) {
    ASSERT_TRUE(Log::SetFile(folder / "ninefold.log"));
    // Only a lambda without captures converts to the plain function pointer StderrOf takes.
    std::string printed = StderrOf(folder, [] {
        Log::Info("No pool with tag: Blood");
        Log::Error("No Data File Saved {not a format}");
    });
    const std::string expected = "info: No pool with tag: Blood\nerror: No Data File Saved {not a format}\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(Slurp(folder / "ninefold.log"), expected);
    EXPECT_EQ(logged, (std::vector<std::string>{"info: No pool with tag: Blood",
                                                "error: No Data File Saved {not a format}"}));
}

TEST_F(LogTest, FileIsAppendedAcrossRunsAndClosedOnRequest) {
    const std::string path = folder / "ninefold.log";
    std::ofstream(path) << "info: earlier run\n";
    ASSERT_TRUE(Log::SetFile(path));
    Log::Info("this run");
    Log::SetFile("");
    Log::Info("after closing");
    EXPECT_EQ(Slurp(path), "info: earlier run\ninfo: this run\n");

    Log::SetCapture(nullptr);
    Log::Info("not captured");
    // The last captured line is still the one logged before the capture was removed.
    EXPECT_EQ(logged.back(), "info: after closing");
}

TEST_F(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    const std::string path = folder / "missing/ninefold.log";
    EXPECT_FALSE(Log::SetFile(path));
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().rfind("error: ", 0), 0u);
    EXPECT_NE(logged.back().find(path), std::string::npos);
    Log::Info("still here");
    EXPECT_EQ(logged.back(), "info: still here");
}

TEST_F(LogTest, LargeFileIsRotatedWhenOpened) {
    const std::string path = folder / "ninefold.log";
    // One byte over kRotateBytes, enough to make the next SetFile move the old file to ".1".
    std::string old(static_cast<std::size_t>(Log::kRotateBytes) + 1, 'x');
    std::ofstream(path) << old;
    ASSERT_TRUE(Log::SetFile(path));
    Log::Info("fresh");
    EXPECT_EQ(Slurp(path), "info: fresh\n");
    EXPECT_EQ(Slurp(path + ".1"), old);
}

TEST_F(LogTest, DataFolderCarriesTheLog) {
    Files::SetDataPath(folder.path() / "data");
    // No SetFile call is needed: SetDataPath points the log at the new folder by itself.
    Log::Info("in the data folder");
    EXPECT_EQ(Log::FilePath(), (folder.path() / "data/ninefold.log").string());
    EXPECT_EQ(Slurp(folder.path() / "data/ninefold.log"), "info: in the data folder\n");
}
