/*
 * Events logged through the Analytics front are read back from a file of JSON lines, and the tests
 * check what survives the trip. The fixture points the data path at a temporary folder and
 * captures log lines, so each test sees just its own events and messages. Calls pass through the
 * front's checks first and then reach either the local file or a backend set by the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "services/LocalAnalytics.h"
#include "support/TempFolder.h"

namespace {
class AnalyticsTest : public ::testing::Test {
protected:
    // The data path has to be set before the first event, since the analytics file lives directly
    // under it.
    void SetUp() override {
        Files::SetDataPath(folder.path());
        Log::SetCapture(&logged);
    }
    // The backend and the capture are shared beyond the fixture. The capture points at a member,
    // so it must be detached before the fixture is destroyed.
    void TearDown() override {
        Analytics::SetBackend(nullptr);
        Log::SetCapture(nullptr);
        Log::SetFile("");
    }
    std::string FileText() const {
        std::ifstream in(LocalAnalytics::FilePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(AnalyticsTest, EventsRoundTripOneLineEach) {
    // The window is a millisecond wider at each end, so a time stored in whole milliseconds still
    // falls inside it.
    auto before = std::chrono::system_clock::now() - std::chrono::milliseconds(1);
    ASSERT_TRUE(Analytics::LogEvent("Episode_Start_3_Sugarbar"));
    ASSERT_TRUE(Analytics::LogEvent("Purchase", {{"item", "riffle"}, {"price", 250}, {"ads", true}}));
    auto after = std::chrono::system_clock::now() + std::chrono::milliseconds(1);

    EXPECT_EQ(LocalAnalytics::FilePath(), Files::persistentDataPath() + "/analytics.jsonl");
    std::string text = FileText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    auto events = LocalAnalytics::ReadAll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Episode_Start_3_Sugarbar");
    EXPECT_EQ(events[0].params, JsonValue::object());
    EXPECT_EQ(events[1].name, "Purchase");
    EXPECT_EQ(events[1].params["item"], "riffle");
    EXPECT_EQ(events[1].params["price"], 250);
    for (auto& e : events) {
        EXPECT_GE(e.time, before);
        EXPECT_LE(e.time, after);
    }
}

TEST_F(AnalyticsTest, LaterRunsAppendAndATornLineCostsOnlyItself) {
    ASSERT_TRUE(Analytics::LogEvent("first"));
    {
        // A crash in the middle of a write left half a line.
        std::ofstream out(LocalAnalytics::FilePath(), std::ios::app);
        // The half line has no newline. The next write must therefore start a line of its own, or
        // "second" would be glued to the torn text and lost with it.
        out << R"({"time":1,"name":"tor)";
    }
    Files::SetDataPath(folder.path());  // the next run, same folder
    ASSERT_TRUE(Analytics::LogEvent("second"));
    ASSERT_TRUE(Analytics::LogEvent("third"));
    auto events = LocalAnalytics::ReadAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "first");
    EXPECT_EQ(events[1].name, "second");
    EXPECT_EQ(events[2].name, "third");
}

TEST_F(AnalyticsTest, RefusesWhatItCannotRecordFaithfully) {
    EXPECT_FALSE(Analytics::LogEvent(""));
    EXPECT_FALSE(Analytics::LogEvent("list", JsonValue::array({1, 2})));
    EXPECT_TRUE(LocalAnalytics::ReadAll().empty());
    // Each of the two refusals above logs one message.
    EXPECT_EQ(logged.size(), 2u);

    // Text that is not UTF-8 is kept readable rather than losing the event.
    ASSERT_TRUE(Analytics::LogEvent("bad\xff", {{"v", "x\xfe"}}));
    auto events = LocalAnalytics::ReadAll();
    ASSERT_EQ(events.size(), 1u);
    // The byte 0xFF can't occur in UTF-8, so it comes back as the replacement character U+FFFD,
    // whose encoding is EF BF BD.
    EXPECT_EQ(events[0].name, "bad\xEF\xBF\xBD");
}

TEST_F(AnalyticsTest, AFailedWriteIsReported) {
    if (::geteuid() == 0) {
        // root ignores permissions: make the log path a folder instead.
        ASSERT_EQ(::mkdir(LocalAnalytics::FilePath().c_str(), 0755), 0);
    } else {
        // Mode 0500 takes away write permission on the folder. No event has been logged yet, so
        // the file would have to be created there, and that fails.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    }
    EXPECT_FALSE(Analytics::LogEvent("lost"));
    ::chmod(folder.path().c_str(), 0700);
    ASSERT_FALSE(logged.empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with "error: ".
    EXPECT_EQ(logged.back().rfind("error: ", 0), 0u);
}
TEST_F(AnalyticsTest, AnotherServiceGetsTheEventsTheFrontAccepts) {
    struct Recording : AnalyticsBackend {
        std::vector<std::pair<std::string, JsonValue>> events;
        bool LogEvent(const std::string& name, const JsonValue& params) override {
            events.emplace_back(name, params);
            return true;
        }
    } other;
    Analytics::SetBackend(&other);
    EXPECT_TRUE(Analytics::LogEvent("Episode_Complete_1_Compound", nullptr));
    EXPECT_FALSE(Analytics::LogEvent(""));
    EXPECT_FALSE(Analytics::LogEvent("list", JsonValue::array({1})));
    // The backend is a local object, so the front must let go of it before the test returns.
    Analytics::SetBackend(nullptr);
    ASSERT_EQ(other.events.size(), 1u);
    EXPECT_EQ(other.events[0].first, "Episode_Complete_1_Compound");
    EXPECT_EQ(other.events[0].second, JsonValue::object());  // no params reach the service as none
    EXPECT_TRUE(LocalAnalytics::ReadAll().empty());

    ASSERT_TRUE(Analytics::LogEvent("local again"));
    ASSERT_EQ(LocalAnalytics::ReadAll().size(), 1u);
}
}  // namespace
