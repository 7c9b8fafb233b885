// Whatever sits in the data or asset folder where a file belongs: a FIFO or a device is refused at
// once with the path named (nothing waits on it), a link in the data folder is not followed (its
// target stays as it was), and an input timeline or a count too large to honour fails its load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/SaveLoadManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "services/LocalAnalytics.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

class UntrustedFilesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        // The log keeps a pointer to this fixture's vector, so TearDown has to take it away before
        // the fixture is destroyed.
        Log::SetCapture(&logged);
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        Log::SetFile("");
        EngineFixture::TearDown();
    }
    bool LoggedError(const std::string& text) const {
        for (const auto& line : logged)
            if (line.rfind("error: ", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }
    // Reads with a plain stream, apart from the code under test. A file that cannot be opened
    // gives an empty string.
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Data(const std::string& name) const { return Files::persistentDataPath() + "/" + name; }
    std::vector<std::string> logged;
};

TEST_F(UntrustedFilesTest, AFifoWhereAFileBelongsIsRefusedNamingThePath) {
    TempFolder assets;
    fs::create_directories(assets.path() / "scenes");
    fs::create_directories(assets.path() / "templates");
    Assets::SetRoot(assets.path().string());
    struct Case {
        const char* what;
        std::string path;
        std::function<bool(std::string& error)> read;  // true when it was refused
    };
    // The readers report in different ways: some fill `error`, others only write to the log. Each
    // lambda turns its result into "refused", and the loop accepts the path from either place.
    const Case cases[] = {
        {"preferences", Data("prefs.json"),
         [](std::string&) {
             Prefs::Load();
             return !Prefs::HasKey("a");
         }},
        {"the log", Data("ninefold.log"), [this](std::string&) { return !Log::SetFile(Data("ninefold.log")); }},
        {"a scene", assets / "scenes/Piped.json",
         [](std::string& error) { return SceneLoader::Build("Piped", error) == nullptr; }},
        {"a template", assets / "templates/Piped.json",
         [](std::string& error) { return !Assets::Load<Template>("templates/Piped", error); }},
        {"an input timeline", Data("input.json"),
         [this](std::string& error) { return !Input::LoadScript(Data("input.json"), error); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::SetFile("");
        fs::remove(c.path);
        // Opening a FIFO for reading normally blocks until someone writes to it. Nobody does here,
        // so a reader that opened it that way would hang the test. The remove above matters
        // because mkfifo fails on a name that exists.
        ASSERT_EQ(::mkfifo(c.path.c_str(), 0600), 0);
        logged.clear();
        std::string error;
        EXPECT_TRUE(c.read(error));
        EXPECT_TRUE(LoggedError(c.path) || error.find(c.path) != std::string::npos) << error;
        fs::remove(c.path);
    }
}

TEST_F(UntrustedFilesTest, ADeviceBehindALinkOutsideTheDataFolderIsNotRead) {
    TempFolder other;
    // /dev/zero never reaches an end, so reading it whole would not return.
    fs::create_symlink("/dev/zero", other / "zero.json");
    EXPECT_FALSE(Files::ReadAll(other / "zero.json"));
    EXPECT_TRUE(LoggedError(other / "zero.json"));
}

// Each file the game writes or appends to in the data folder, planted as a link to a file elsewhere.
TEST_F(UntrustedFilesTest, ALinkInTheDataFolderIsNotFollowed) {
    TempFolder elsewhere;
    const fs::path victim = elsewhere.path() / "victim";
    struct Case {
        const char* name;
        std::function<void()> use;
    };
    // Each entry pairs a file name with the call that makes the game write it.
    const Case cases[] = {
        {"ninefold.log",
         [this] {
             Log::SetFile(Data("ninefold.log"));
             Log::Info("a line for the log");
         }},
        {"analytics.jsonl", [] { LocalAnalytics::Get().LogEvent("level_start", JsonValue::object()); }},
        {"prefs.json",
         [] {
             Prefs::Reset();
             Prefs::SetInt("a", 1);
         }},
        {"SavedGameData", [] { SaveLoadManager::SaveGameData(GameData()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten for each case, so that one case's damage cannot show up in the next. The
        // temporary stream closes at the end of the statement, which puts the text on disk before
        // the link is used.
        std::ofstream(victim) << "precious";
        Log::SetFile("");
        // Removes a link itself, not the file it points to, so the victim stays in place.
        fs::remove(Data(c.name));
        fs::create_symlink(victim, Data(c.name));
        logged.clear();
        c.use();
        // Only the target's content matters here; whether the link was replaced or left alone is
        // not checked.
        EXPECT_EQ(Slurp(victim), "precious");
        Log::SetFile("");
        fs::remove(Data(c.name));
    }
    // Reading through a link is refused with the path named.
    std::ofstream(victim) << R"({"a": 7})";
    fs::remove(Data("prefs.json"));
    fs::create_symlink(victim, Data("prefs.json"));
    logged.clear();
    Prefs::Reset();
    // The victim now holds valid preferences with "a" set to 7, so following the link would return
    // 7 instead of the default.
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(LoggedError(Data("prefs.json")));
    // A linked folder inside the data folder takes no writes.
    fs::create_directory_symlink(elsewhere.path(), Data("linked"));
    // Here the last part of the path is an ordinary name and the link is the folder above it, so
    // checking the file name alone would miss it.
    EXPECT_FALSE(Files::WriteAtomic(Data("linked/record"), std::string_view("x")));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "record"));
    EXPECT_TRUE(LoggedError(Data("linked/record")));
}

TEST_F(UntrustedFilesTest, AnInputTimelineIsBoundedInEventsAndBytes) {
    const std::string path = Data("input.json");
    std::string error;
    {
        // The inner block closes the stream, so the whole text is written before LoadScript opens
        // the file.
        std::ofstream out(path);
        out << R"({"events": [)";
        // `<=` writes one event more than the limit: a limit of 3 would give i = 0 to 3, four
        // events.
        for (std::size_t i = 0; i <= InputScript::kMaxEvents; ++i) out << (i ? "," : "") << R"({"t": 0, "key": "Space"})";
        out << "]}";
    }
    EXPECT_FALSE(Input::LoadScript(path, error));
    EXPECT_NE(error.find("at most"), std::string::npos) << error;
    {
        std::ofstream out(path);
        // Well-formed JSON with no events, padded with blanks. The padding alone equals the byte
        // limit, and the 14 other characters take the file past it, so only its size can be the
        // reason for refusal.
        out << R"({"events": [])" << std::string(InputScript::kMaxBytes, ' ') << "}";
    }
    EXPECT_FALSE(Input::LoadScript(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}
}  // namespace
