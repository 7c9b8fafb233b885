/*
 * Exercises the Prefs store against a real file in a temporary folder: defaults, type conversion,
 * exact round trips, damaged files, refused values and failed writes. Prefs, Files and Log are
 * reached through static calls and keep state between tests, so the fixture points them at its own
 * folder and log vector first and resets them afterwards. Prefs::Reset plays the part of a
 * restart: it drops what is in memory, and the next read has to come from disk. Errors are
 * observed through the captured log lines.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    // The path is set before the reset, so whatever a test touches first is read from the fresh
    // folder and not from values left by an earlier test.
    void SetUp() override {
        Files::SetDataPath(folder.path());
        Prefs::Reset();
        Log::SetCapture(&logged);
    }
    void TearDown() override {
        // Capture has to end here: the vector is a member of the fixture and is destroyed with it,
        // so a later log line would be written into freed memory.
        Log::SetCapture(nullptr);
        Prefs::Reset();
        Log::SetFile("");
    }

    // Needs the "error: " prefix and the text in the same line; rfind with position 0 is a
    // starts-with test, so a prefix further along does not count.
    bool LoggedError(const std::string& text) const {
        for (const auto& line : logged)
            if (line.rfind("error: ", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }

    // Binary mode keeps NUL bytes and line endings as they are on disk, which the byte-for-byte
    // comparison of damaged files depends on.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Files set aside next to prefs.json.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }

    TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(PrefsTest, AbsentKeysReadDefaultsAndWriteNothing) {
    EXPECT_EQ(Prefs::GetInt("PCMode"), 0);
    EXPECT_EQ(Prefs::GetFloat("JoystickScale"), 0.0f);
    EXPECT_EQ(Prefs::GetString("LoadScene"), "");
    EXPECT_EQ(Prefs::GetInt("PCMode", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("JoystickScale", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("LoadScene", "Main"), "Main");
    EXPECT_FALSE(Prefs::HasKey("PCMode"));
    // Deleting from an empty store must not create the file either; the last check covers the
    // reads and both deletes.
    Prefs::DeleteKey("PCMode");
    Prefs::DeleteAll();
    EXPECT_FALSE(fs::exists(Prefs::FilePath()));
}

TEST_F(PrefsTest, EachKeyKeepsItsTypeAndConverts) {
    struct Case {
        const char* key;
        void (*set)();
        // Floats read as ints are cut toward zero (2.75 gives 2, -2.75 gives -2) and clamp at the
        // int limits (1e20 gives INT_MAX). Strings do not convert, even "12": reading it as an int
        // returns the default -1.
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults of -1 / -1.0f / "dflt" show where a read does not apply.
    const Case cases[] = {
        {"int", [] { Prefs::SetInt("int", 3); }, 3, 3.0f, "dflt"},
        {"float", [] { Prefs::SetFloat("float", 2.75f); }, 2, 2.75f, "dflt"},
        {"negative float", [] { Prefs::SetFloat("negative float", -2.75f); }, -2, -2.75f, "dflt"},
        {"huge float", [] { Prefs::SetFloat("huge float", 1e20f); }, INT_MAX, 1e20f, "dflt"},
        {"huge negative", [] { Prefs::SetFloat("huge negative", -1e20f); }, INT_MIN, -1e20f, "dflt"},
        {"string", [] { Prefs::SetString("string", "12"); }, -1, -1.0f, "12"},
        {"empty string", [] { Prefs::SetString("empty string", ""); }, -1, -1.0f, ""},
    };
    // The first pass reads from memory. The Reset that ends it makes the second pass read the same
    // values from the file, so the stored type has to survive as well.
    for (bool reloaded : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (reloaded ? " after reload" : ""));
            if (!reloaded) c.set();
            EXPECT_TRUE(Prefs::HasKey(c.key));
            EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(Prefs::GetString(c.key, "dflt"), c.asString);
        }
        Prefs::Reset();
    }
}

TEST_F(PrefsTest, ValuesSurviveReloadExactly) {
    // Includes values that need enough digits to come back unchanged (0.1f), negative zero, the
    // largest finite float and the smallest normal one.
    const float floats[] = {0.1f, 1e-7f, 123456.789f, -0.0f, 3.4028235e38f, 1.17549435e-38f, 2.0f};
    for (std::size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetString("LoadScene", "Compound");
    Prefs::SetString("odd text", "Кеша \"quoted\"\n\ttab \\ 🎯");
    Prefs::SetString("key with \"quotes\" and ünïcode", "v");

    Prefs::Reset();
    Prefs::Load();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float back = Prefs::GetFloat("f" + std::to_string(i));
        EXPECT_EQ(back, floats[i]) << i;
        // -0.0f == 0.0f is true, so the equality check alone would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
    }
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::GetString("LoadScene"), "Compound");
    EXPECT_EQ(Prefs::GetString("odd text"), "Кеша \"quoted\"\n\ttab \\ 🎯");
    EXPECT_EQ(Prefs::GetString("key with \"quotes\" and ünïcode"), "v");
    EXPECT_TRUE(logged.empty());
}

TEST_F(PrefsTest, EveryChangeIsOnDiskAtOnce) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("a", "now text");  // a new type replaces the old one
    // No save call comes before the reset, so what is read next must have been written by the
    // setters themselves.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("a"), "now text");
    EXPECT_EQ(Prefs::GetInt("a"), 0);
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    Prefs::DeleteKey("a");
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));

    Prefs::DeleteAll();
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    struct Case {
        const char* what;
        // A std::string because the garbage case begins with a NUL byte. That case passes its
        // length, 3 escaped bytes plus 7 letters, since a C string would end at the first byte.
        std::string content;
    };
    const Case cases[] = {
        {"garbage", std::string("\x00\xff\x13garbage", 10)},
        {"empty", ""},
        {"truncated", "{\"a\": 1, \"b\""},
        {"not an object", "[1, 2]"},
        {"invalid UTF-8", "{\"a\": \"\xff\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case set aside, so that exactly one file can be expected below.
        for (const auto& old : SetAsideFiles()) fs::remove(old);
        std::ofstream(Prefs::FilePath(), std::ios::binary) << c.content;
        Prefs::Reset();
        logged.clear();

        // This first read triggers the load. The default must come back even for the truncated
        // case, whose text still shows "a": 1.
        EXPECT_EQ(Prefs::GetInt("a", 42), 42);
        EXPECT_FALSE(Prefs::HasKey("b"));
        EXPECT_TRUE(LoggedError(Prefs::FilePath()));
        auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Slurp(aside[0]), c.content);

        Prefs::SetInt("a", 5);
        Prefs::Reset();
        EXPECT_EQ(Prefs::GetInt("a"), 5);
        // Still one: the file written after the damage loads normally and is not set aside in
        // turn.
        ASSERT_EQ(SetAsideFiles().size(), 1u);
    }
}

TEST_F(PrefsTest, OneBadValueIsRepairedAndTheOtherKeysAreKept) {
    std::ofstream(Prefs::FilePath(), std::ios::binary)
        << R"({"keep": 3, "name": "Ada", "volume": 0.5, "flag": true, "list": [1], "none": null,)"
           R"( "big": 4294967296, "low": -4294967296, "huge": 1e300})";
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("keep"), 3);
    EXPECT_EQ(Prefs::GetString("name"), "Ada");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    // 4294967296 is 2^32, which cut to 32 bits would be 0; whole numbers out of range clamp to the
    // nearest int limit instead.
    EXPECT_EQ(Prefs::GetInt("big"), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("low"), INT_MIN);
    // 1e300 is a number but exceeds the float range, so it is dropped like the unsupported types.
    // Each dropped key gets an error naming the file and the key.
    for (const char* dropped : {"flag", "list", "none", "huge"}) {
        SCOPED_TRACE(dropped);
        EXPECT_FALSE(Prefs::HasKey(dropped));
        EXPECT_TRUE(LoggedError(Prefs::FilePath() + ": " + dropped + ":"));
    }
    EXPECT_TRUE(SetAsideFiles().empty());

    // The next change writes the repaired store; nothing is lost on the way.
    Prefs::SetInt("keep", 4);
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("keep"), 4);
    EXPECT_EQ(Prefs::GetString("name"), "Ada");
    EXPECT_FALSE(Prefs::HasKey("flag"));
}

TEST_F(PrefsTest, ChangingTheDataFolderRereads) {
    TempFolder other;
    Prefs::SetString("LoadScene", "Streets");
    // No Reset here: changing the data path alone must make the next access use the other folder's
    // file.
    Files::SetDataPath(other.path());
    EXPECT_FALSE(Prefs::HasKey("LoadScene"));
    Prefs::SetInt("PCMode", 1);
    Files::SetDataPath(folder.path());
    EXPECT_EQ(Prefs::GetString("LoadScene"), "Streets");
    EXPECT_FALSE(Prefs::HasKey("PCMode"));
}

TEST_F(PrefsTest, UnstorableValuesAreRefused) {
    Prefs::SetFloat("scale", 1.5f);
    Prefs::SetString("name", "ok");
    logged.clear();

    Prefs::SetFloat("scale", std::nanf(""));
    Prefs::SetFloat("scale", INFINITY);
    // \xC3 opens a two-byte UTF-8 sequence and \x28 cannot continue it, so the text is invalid.
    Prefs::SetString("name", "bad \xC3\x28 text");
    Prefs::SetInt("bad key \xff", 1);
    // One line for each of the four refused calls.
    EXPECT_EQ(logged.size(), 4u);

    Prefs::Reset();
    EXPECT_EQ(Prefs::GetFloat("scale"), 1.5f);
    EXPECT_EQ(Prefs::GetString("name"), "ok");
    EXPECT_FALSE(Prefs::HasKey("bad key \xff"));
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PrefsTest, FailedWriteKeepsTheValueForThisRun) {
    // With its folder gone the file cannot be written, yet the value must stay readable from
    // memory.
    fs::remove_all(folder.path());
    Prefs::SetInt("PCMode", 1);
    EXPECT_TRUE(LoggedError(Prefs::FilePath()));
    EXPECT_EQ(Prefs::GetInt("PCMode"), 1);

    fs::create_directories(folder.path());
    // Writing any key writes the whole store, so PCMode reaches the disk along with this one. A
    // Reset before this line would have dropped its sole copy.
    Prefs::SetInt("CurrentLevel", 3);
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("PCMode"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 3);
}
