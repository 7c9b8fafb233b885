/*
 * Checks Device in a headless run: which addresses may be opened and how the opener program is
 * started, how memory size and reachability are worked out, and how settings are held in range.
 * The fixture resets Device around each test and collects log messages, so a refusal can be
 * matched with the message it left. To see what an opener receives, a small shell script is passed
 * to Device as the opener and its output files are polled, because it runs on its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/backends/sdl_gl/SdlDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "support/TempFolder.h"

namespace {
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        Log::SetCapture(&log);
    }
    // The capture is switched off while log still exists, since Log was given a pointer to that
    // member. The quit request is kept by Engine and is cleared so that it does not reach the next
    // test.
    void TearDown() override {
        Log::SetCapture(nullptr);
        Device::Reset();
        Engine::ClearQuit();
    }
    // A program that writes how many arguments it got and the first one into the folder.
    std::string MakeRecorder() {
        std::string path = dir / "record";
        // Each result is written under a .tmp name and then renamed, so WaitFor cannot read a
        // half-written file. arg is renamed before argc: once argc exists, arg does too.
        std::ofstream(path) << "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s' \"$#\" > \"$d/argc.tmp\"\n"
                               "printf '%s' \"$1\" > \"$d/arg.tmp\"\nmv \"$d/arg.tmp\" \"$d/arg\"\n"
                               "mv \"$d/argc.tmp\" \"$d/argc\"\n";
        // A script can be started directly only with its execute bit set. The temporary stream
        // above has closed by now, so the file is complete.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    // The recorder runs detached; wait for it to finish.
    std::string WaitFor(const std::string& name) {
        // Gives up after 400 waits of 10 ms, about 4 seconds. If the file is still not there, the
        // stream fails to open and the result is an empty string.
        for (int i = 0; i < 400 && !std::filesystem::exists(dir / name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempFolder dir;
    std::vector<std::string> log;
};

TEST_F(DeviceTest, OpenURLRefusesAnythingButWebAddresses) {
    Device::SetHeadlessUrlOpener(MakeRecorder());
    // The rows cover other schemes, a missing host, characters before the scheme, blanks and line
    // breaks, shell and quoting characters, and a host with bytes outside ASCII.
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com/x",
                             "mailto:someone@example.com",
                             "http://",
                             "https:///etc/passwd",
                             "-https://example.com",
                             " https://example.com",
                             "https://exa mple.com",
                             "https://example.com/\nrm -rf ~",
                             "https://example.com/`id`",
                             "https://example.com/\"quoted\"",
                             "https://example.com/a|b",
                             "https://example.com/<x>",
                             "https://example.com/\\x",
                             "https://example.com/{a}",
                             "https://ex\xc3\xa4mple.com"};
    for (const char* url : refused) {
        log.clear();
        EXPECT_FALSE(Device::OpenURL(url)) << url;
        ASSERT_EQ(log.size(), 1u) << url;
        EXPECT_NE(log[0].find("error"), std::string::npos);
    }
    // An opener would run detached, so its file could appear late; the pause gives a wrongly
    // started one time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "arg"));  // the program never ran
    EXPECT_TRUE(Device::IsOpenableURL("HTTPS://Example.com/path?q=1&r=2#top"));
    EXPECT_TRUE(Device::IsOpenableURL("http://localhost:8080/"));
}

TEST_F(DeviceTest, OpenURLPassesTheAddressAsOneArgumentWithoutAShell) {
    Device::SetHeadlessUrlOpener(MakeRecorder());
    // Every one of these means something to a shell; none may be interpreted.
    const std::string url = "https://example.com/a;touch$IFS./pwned&b=$(touch$IFS./pwned2)'x'#*?";
    // In a shell, $IFS would expand to blanks, so touch$IFS./pwned would create a file in the
    // working directory. That is why the checks below look there as well as in the script's
    // folder.
    ASSERT_TRUE(Device::OpenURL(url));
    EXPECT_EQ(WaitFor("argc"), "1");
    EXPECT_EQ(WaitFor("arg"), url);
    EXPECT_EQ(Device::lastOpenedURL(), url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(DeviceTest, OpenURLReportsAnOpenerThatCannotStart) {
    Device::SetHeadlessUrlOpener((dir / "missing-program"));
    EXPECT_FALSE(Device::OpenURL("https://example.com"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Cannot start"), std::string::npos);
    // Headless without an opener: accepted and logged, nothing started.
    Device::SetHeadlessUrlOpener("");
    EXPECT_TRUE(Device::OpenURL("https://example.com/privacy"));
    EXPECT_EQ(Device::lastOpenedURL(), "https://example.com/privacy");
}

TEST_F(DeviceTest, MemorySizeComesFromMeminfo) {
    struct Case {
        const char* text;
        int mb;
    };
    // Kilobytes become megabytes by whole division by 1024: 16318420 / 1024 is 15935.96, giving
    // 15935, and 2252800 / 1024 is exactly 2200. The MemTotal line need not come first, and text
    // without it gives 0.
    const Case cases[] = {{"MemTotal:       16318420 kB\nMemFree:  1000 kB\n", 15935},
                          {"MemFree:  1000 kB\nMemTotal: 2252800 kB\n", 2200},
                          {"MemFree:  1000 kB\n", 0},
                          {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(Device::ParseMemInfoMB(c.text), c.mb) << c.text;
    // The real machine's figure, as the windowed backend reports it.
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    int real = SdlDevice().SystemMemorySize();
    EXPECT_GT(real, 0);
    EXPECT_EQ(real, Device::ParseMemInfoMB(text.str()));
    // Headless runs report a fixed, settable size.
    EXPECT_EQ(Device::SystemMemorySize(), 4096);
    Device::SetHeadlessMemory(2200);
    EXPECT_EQ(Device::SystemMemorySize(), 2200);
}

TEST_F(DeviceTest, ReachabilityFromNetworkInterfaces) {
    using N = Device::NetInterface;
    using R = NetworkReachability;
    struct Case {
        std::vector<N> interfaces;
        R expected;
    };
    // After the name, the second flag is false in the row without carrier, the third is true for
    // loopback, and the fourth is false in the row without an address. The last row lists the
    // mobile link first, yet the local network wins.
    const Case cases[] = {
        {{}, R::NotReachable},
        {{{"lo", true, true, true, true}}, R::NotReachable},
        {{{"lo", true, true, true, true}, {"eth0", true, false, false, true}}, R::NotReachable},  // no carrier
        {{{"eth0", true, true, false, false}}, R::NotReachable},                                 // no address
        {{{"eth0", true, true, false, true}}, R::ViaLocalArea},
        {{{"wlan0", true, true, false, true}}, R::ViaLocalArea},
        {{{"rmnet0", true, true, false, true}}, R::ViaCarrier},
        {{{"wwan0", true, true, false, true}, {"wlan0", true, true, false, true}}, R::ViaLocalArea},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::ClassifyInterfaces(c.interfaces), c.expected);
    EXPECT_EQ(Device::internetReachability(), R::ViaLocalArea);
    Device::SetHeadlessReachability(R::NotReachable);
    EXPECT_EQ(Device::internetReachability(), R::NotReachable);
}

TEST_F(DeviceTest, QualityVSyncAndFrameRateStayInRange) {
    ASSERT_EQ(Device::qualityNames().size(), 3u);
    EXPECT_EQ(Device::GetQualityLevel(), 1);
    // Three names make 0 to 2 the valid levels; 5 is pulled down to 2 and -1 up to 0.
    const std::pair<int, int> quality[] = {{0, 0}, {2, 2}, {5, 2}, {-1, 0}};
    for (auto [in, out] : quality) {
        Device::SetQualityLevel(in);
        EXPECT_EQ(Device::GetQualityLevel(), out);
    }
    Device::SetVSyncCount(0);
    EXPECT_EQ(Device::vSyncCount(), 0);
    Device::SetVSyncCount(7);
    EXPECT_EQ(Device::vSyncCount(), 2);
    EXPECT_EQ(Device::targetFrameRate(), -1);
    EXPECT_EQ(Device::targetFrameInterval(), 0);
    Device::SetTargetFrameRate(30);
    EXPECT_DOUBLE_EQ(Device::targetFrameInterval(), 1.0 / 30);
    // Zero reads back as -1, the value for no target, whose interval is 0 rather than 1 / 0.
    Device::SetTargetFrameRate(0);
    EXPECT_EQ(Device::targetFrameRate(), -1);
    Device::SetSleepTimeout(Device::kNeverSleep);
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
}

TEST_F(DeviceTest, ScreenPointerPlatformAndQuit) {
    EXPECT_EQ(Device::screenWidth(), 1280);
    EXPECT_EQ(Device::screenHeight(), 720);
    Device::SetScreenSize(1920, 1080);
    EXPECT_EQ(Input::screenWidth(), 1920);
    EXPECT_EQ(Input::screenHeight(), 1080);
    Device::SetCursorLocked(true);
    Device::SetCursorVisible(false);
    EXPECT_TRUE(Device::cursorLocked());
    EXPECT_FALSE(Device::cursorVisible());
    EXPECT_EQ(Device::platformName(), "LinuxPlayer");
    Device::SetHeadlessPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::platformName(), "Android");
    // Quit leaves a request in Engine and returns, so the test can go on and look at it.
    Device::Quit();
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(DeviceTest, LowMemoryNotificationReachesSubscribers) {
    int calls = 0;
    Device::lowMemory.Subscribe(nullptr, [&] { ++calls; });
    Device::lowMemory.Invoke();
    Device::lowMemory.Invoke();
    EXPECT_EQ(calls, 2);
}
}  // namespace
