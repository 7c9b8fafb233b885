// Runs the built game headless and checks what it leaves in the data folder and the dump.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Reflect.h"
#include "support/TempFolder.h"

namespace {
// Starts the built game as a separate process on a temporary data folder and judges it from
// outside, by its exit status, its saves, its log and its JSON dump. A test calls RunGame first
// and then reads the files that run left; Holder picks the saved records out of the dump. Runs in
// one test share the folder, so a second run meets the first one's saves, while the dump and the
// error text are those of the latest run to write them. The sound test builds its own command,
// because RunGame starts the game headless.
int RunGame(const TempFolder& data, const std::string& extra = "") {
    // The extra arguments come after --seconds 1, so a --seconds among them is the second on the
    // line. The shell's 2> empties stderr.txt at each start, which keeps one run's messages out of
    // the next run's checks.
    std::string cmd = std::string(NINEFOLD_BINARY) + " --headless --data-dir " + data.path().string() +
                      " --seconds 1 --dump " + (data / "out.json") + " " + extra + " 2>" + (data / "stderr.txt");
    return std::system(cmd.c_str());
}

JsonValue ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    return JsonValue::parse(in);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns a reference into the dump, so the dump has to outlive it. A dump without the component
// throws, which gtest reports as a failure of the calling test.
const JsonValue& Holder(const JsonValue& dump) {
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "SingltonClass") return c["fields"];
    throw std::runtime_error("no SingltonClass in the dump");
}

TEST(BootScenarioTest, FirstRunCreatesDefaultSavesAndLaterRunsLeaveThemAlone) {
    TempFolder data;
    ASSERT_EQ(RunGame(data), 0) << ReadText(data / "stderr.txt");
    ASSERT_TRUE(std::filesystem::exists(data / "SavedGameData"));
    ASSERT_TRUE(std::filesystem::exists(data / "ProfileGameData"));
    JsonValue dump = ReadJsonFile(data / "out.json");
    const JsonValue& h = Holder(dump);
    EXPECT_EQ(h["gameData"]["goldCoins"], 3500);
    EXPECT_EQ(h["gameData"]["achievements"].size(), 33u);
    EXPECT_EQ(h["gameData"]["riffle"][0]["unlocked"], true);
    EXPECT_EQ(h["gameData"]["pistol"][0]["unlocked"], true);
    EXPECT_EQ(h["gameData"]["riffle"][1]["unlocked"], false);
    EXPECT_EQ(h["profileData"]["playerName"], "origin");
    // The clock in the dump should match the --seconds 1 given; 0.05 allows about three frames at
    // 60 a second.
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 0.05);

    auto game = Files::ReadAll(data / "SavedGameData");
    auto profile = Files::ReadAll(data / "ProfileGameData");
    // The write time is compared as well as the bytes, since a save rewritten with the same
    // content would pass the byte checks.
    auto stamp = std::filesystem::last_write_time(data / "SavedGameData");
    ASSERT_EQ(RunGame(data), 0);
    EXPECT_EQ(Files::ReadAll(data / "SavedGameData"), game);
    EXPECT_EQ(Files::ReadAll(data / "ProfileGameData"), profile);
    EXPECT_EQ(std::filesystem::last_write_time(data / "SavedGameData"), stamp);
}

TEST(BootScenarioTest, DamagedSaveIsKeptAsideAndTheGamePlaysOn) {
    TempFolder data;
    ASSERT_EQ(RunGame(data), 0);
    std::string garbage = "this is not a save file";
    ASSERT_TRUE(Files::WriteAtomic(data / "SavedGameData", garbage));
    ASSERT_EQ(RunGame(data), 0) << ReadText(data / "stderr.txt");
    std::string kept;
    // The kept file's name goes on after "damaged-" with a part the test does not know, so it is
    // found by its beginning; rfind with position 0 matches only there.
    for (auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("SavedGameData.damaged-", 0) == 0) kept = e.path().string();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadText(kept), garbage);
    EXPECT_NE(ReadText(data / "ninefold.log").find(kept), std::string::npos) << "the log names the kept file";
    // The game starts over with the first run's 3500 gold after setting the damaged file aside.
    EXPECT_EQ(Holder(ReadJsonFile(data / "out.json"))["gameData"]["goldCoins"], 3500);
}

TEST(BootScenarioTest, BadCommandLinesAndUnknownScenesFail) {
    TempFolder data;
    EXPECT_NE(RunGame(data, "--bogus"), 0);
    EXPECT_NE(RunGame(data, "--scene NoSuchScene"), 0);
    // Holds only the second run's messages, as the --bogus run's text was overwritten.
    const std::string log = ReadText(data / "stderr.txt");
    EXPECT_NE(log.find("NoSuchScene"), std::string::npos);
    // The message names what there is to play instead.
    for (const char* scene : {"Boot", "Compound", "Streets", "MissionCompleteScene"})
        EXPECT_NE(log.find(std::string(" ") + scene), std::string::npos) << scene << " in: " << log;
    // A run that would never end, or whose frame count overflows, is refused before it starts.
    for (const char* seconds : {"nan", "inf", "1e308", "-1", "1000001"}) {
        SCOPED_TRACE(seconds);
        // Each value fails in its own way: nan compares false with both limits, so a plain "below
        // 0 or above the maximum" check would let it through, 1e308 is finite but far too large
        // for a frame count, and 1000001 is one past the limit.
        EXPECT_NE(RunGame(data, std::string("--seconds ") + seconds), 0);
        EXPECT_NE(ReadText(data / "stderr.txt").find("--seconds needs a number of seconds from 0 to 1000000"),
                  std::string::npos);
    }
    // A FIFO given as the input timeline is refused, not waited on.
    ASSERT_EQ(::mkfifo((data / "input.json").c_str(), 0600), 0);
    EXPECT_NE(RunGame(data, "--input " + (data / "input.json")), 0);
    EXPECT_NE(ReadText(data / "stderr.txt").find(data / "input.json"), std::string::npos);
}

// A window without a sound card (as here, or any machine with its sound off): the sound libraries'
// own complaints stay quiet, and the game says in one line that it plays without sound.
TEST(BootScenarioTest, AStartWithoutASoundCardSaysSoInOneLine) {
    TempFolder data;
    // There is no --headless here, because the sound output has to be tried for real; SDL's
    // offscreen driver gives the window without needing a display.
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") +
                            NINEFOLD_BINARY + " --data-dir " + data.path().string() + " --seconds 0.1 2>" +
                            (data / "stderr.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadText(data / "stderr.txt");
    std::istringstream log(ReadText(data / "stderr.txt"));
    int soundLines = 0, libraryLines = 0;
    for (std::string line; std::getline(log, line);) {
        // The comparison yields 0 or 1, so a line holding both phrases counts once. Exactly one
        // such line is wanted: none would hide the missing sound, two would repeat it.
        soundLines += line.find("Playing without sound") != std::string::npos || line.find("Sound output") != std::string::npos;
        libraryLines += line.rfind("ALSA lib", 0) == 0;
    }
    EXPECT_EQ(soundLines, 1) << log.str();
    EXPECT_EQ(libraryLines, 0) << log.str();
}
}  // namespace
