/*
 * Tests file reading, atomic replacement, setting files aside and the CBOR coding of records. File
 * tests work in a temporary folder owned by the fixture and judge the result by contents, by the
 * names left in the folder and by captured log lines. The CBOR tests stay in memory and feed the
 * decoder good, malformed, truncated, deeply nested and randomly damaged bytes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetCapture(&logged); }
    // Runs before the members are destroyed, so the log lets go of `logged` first. SetDataPath
    // also moves the log into the data folder, so the log file is closed while that folder still
    // exists.
    void TearDown() override {
        Log::SetCapture(nullptr);
        Log::SetFile("");
    }

    bool LoggedErrorMentioning(const std::string& text) const {
        for (const auto& line : logged)
            if (line.rfind("error: ", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }

    // Entries of the folder other than `keep`.
    std::set<std::string> OtherEntries(const std::set<std::string>& keep) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            std::string name = e.path().filename().string();
            if (!keep.count(name)) out.insert(name);
        }
        return out;
    }

    // Counts by prefix: "SavedGameData.tmp-abc123" is a temp of "SavedGameData", whatever follows
    // the dash.
    int TempsOf(const std::string& name) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind(name + ".tmp-", 0) == 0) ++n;
        return n;
    }

    // Goes round WriteAtomic on purpose: that call sweeps leftover temps, which would disturb the
    // files a test is planting.
    static void WriteRaw(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    TempFolder folder;
    std::vector<std::string> logged;
};

// Makes contents that depend on both position and seed: the first byte is 7 for seed 1 and 14 for
// seed 2. The i / 4099 term shifts the values now and then, so a large buffer is not one 256-byte
// block repeated.
static Bytes Pattern(std::size_t size, int seed) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + i / 4099) & 0xFF);
    return out;
}

// ---- data folder -------------------------------------------------------------------------------

TEST_F(FilesTest, SetDataPathCreatesParentsAndDropsTrailingSlash) {
    Files::SetDataPath(folder.path() / "a/b/c/");
    std::string expected = (folder.path() / "a/b/c").string();
    EXPECT_EQ(Files::persistentDataPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // Works only because SetDataPath made the folders; WriteAtomic fails when the parent folder is
    // missing.
    ASSERT_TRUE(Files::WriteAtomic(Files::persistentDataPath() + "/SavedGameData", std::string_view("x")));
    EXPECT_TRUE(Files::Exists(expected + "/SavedGameData"));
}

// ---- reading and writing -----------------------------------------------------------------------

TEST_F(FilesTest, WriteAtomicReplacesTheWholeFile) {
    const std::string target = folder / "SavedGameData";
    // Each write follows the previous one, so shrinking and growing both show up.
    const std::vector<Bytes> contents = {
        Pattern(5000, 1), Pattern(10, 2), {}, Bytes{0, 0, 0xFF, 0}, Pattern(70000, 3)};
    for (const Bytes& bytes : contents) {
        ASSERT_TRUE(Files::WriteAtomic(target, bytes));
        auto read = Files::ReadAll(target);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, bytes);
    }
    // After five writes in a row only the target may remain, with no temp beside it.
    EXPECT_EQ(OtherEntries({"SavedGameData"}), std::set<std::string>{});
    EXPECT_TRUE(logged.empty());
}

TEST_F(FilesTest, WriteAtomicFailureIsLoggedAndLeavesNoTemp) {
    fs::create_directories(folder.path() / "occupied/inner");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"folder missing", folder / "missing/SavedGameData"},
        {"target is a non-empty folder", folder / "occupied"},
        {"no file name", folder.path().string() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so an error logged for an earlier path cannot satisfy the check
        // below.
        logged.clear();
        EXPECT_FALSE(Files::WriteAtomic(c.path, std::string_view("data")));
        EXPECT_TRUE(LoggedErrorMentioning(c.path));
    }
    // The folder in the way must keep its contents; it may not be emptied to make room for the
    // file.
    EXPECT_TRUE(fs::is_directory(folder.path() / "occupied/inner"));
    EXPECT_EQ(OtherEntries({"occupied"}), std::set<std::string>{});
}

TEST_F(FilesTest, ReadAllOfMissingFileIsQuietOtherFailuresAreLogged) {
    // A missing file and an unreadable one both give an empty optional. Only the log tells them
    // apart: the first adds no line, the second an error with the path.
    EXPECT_FALSE(Files::ReadAll(folder / "nothing").has_value());
    EXPECT_FALSE(Files::Exists(folder / "nothing"));
    EXPECT_TRUE(logged.empty());

    fs::create_directory(folder.path() / "dir");
    EXPECT_FALSE(Files::ReadAll(folder / "dir").has_value());
    // Exists answers for files only, so a folder at that path counts as absent.
    EXPECT_FALSE(Files::Exists(folder / "dir"));
    EXPECT_TRUE(LoggedErrorMentioning(folder / "dir"));
}

TEST_F(FilesTest, NextWriteSweepsOnlyLeftoverTempsOfItsOwnTarget) {
    // The two temps to be swept end in exactly six letters or digits. "keepme-not" begins with six
    // but goes on, so a sweep that looked only at the "data.tmp-" prefix would wrongly delete it.
    for (const char* name :
         {"data.tmp-abc123", "data.tmp-zz9zz9", "data.tmp-keepme-not", "other.tmp-abc123", "data"})
        WriteRaw(folder / name, "old");
    ASSERT_TRUE(Files::WriteAtomic(folder / "data", std::string_view("new")));
    EXPECT_EQ(OtherEntries({"data"}), (std::set<std::string>{"data.tmp-keepme-not", "other.tmp-abc123"}));
}

// A writer killed at any moment leaves the old or the new file. Each kill may leave the one temp of
// the write it interrupted, never more, and the next write removes it.
TEST_F(FilesTest, KilledWriterLeavesOneWholeFile) {
    const std::string name = "SavedGameData";
    const std::string target = folder / name;
    // The two contents differ in size as well as bytes, so a file made of parts of both equals
    // neither. Megabytes of data also keep each write going longer, which gives a kill more chance
    // to land inside one.
    const Bytes first = Pattern(3 << 20, 1);
    const Bytes second = Pattern((2 << 20) + 4321, 2);
    ASSERT_TRUE(Files::WriteAtomic(target, first));

    int killsMidWrite = 0;
    // The wait before each kill, in microseconds, depends on the round: 500 for round 0, 8419 for
    // round 1, and 8014 for round 6, where the product has wrapped at 40000. Kills therefore land
    // at many different points of a write.
    for (int round = 0; round < 60; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run the parent's assertions or the
            // fixture's teardown on the shared folder.
            for (;;) {
                Files::WriteAtomic(target, second);
                Files::WriteAtomic(target, first);
            }
        }
        ::usleep(static_cast<useconds_t>(500 + (round * 7919) % 40000));
        ::kill(child, SIGKILL);
        // The child is waited for before anything is read, so no writer is active during the
        // checks.
        int status = 0;
        ::waitpid(child, &status, 0);

        auto now = Files::ReadAll(target);
        ASSERT_TRUE(now.has_value());
        ASSERT_TRUE(*now == first || *now == second) << "torn file after round " << round;
        int temps = TempsOf(name);
        ASSERT_LE(temps, 1) << "round " << round;
        // temps is 0 or 1 at this point, so the sum is the number of rounds whose kill left a temp
        // behind.
        killsMidWrite += temps;
    }
    // Otherwise no kill landed inside a write and the test proved nothing.
    EXPECT_GT(killsMidWrite, 0);

    ASSERT_TRUE(Files::WriteAtomic(target, second));
    EXPECT_EQ(TempsOf(name), 0);
}

// ---- setting aside -----------------------------------------------------------------------------

TEST_F(FilesTest, SetAsideNeverOverwrites) {
    const std::string target = folder / "SavedGameData";
    WriteRaw(target, "one");
    auto firstAside = Files::SetAside(target, "damaged");
    ASSERT_TRUE(firstAside.has_value());
    EXPECT_FALSE(fs::exists(target));
    // The file stays in its own folder and gets the reason added to its name.
    EXPECT_EQ(fs::path(*firstAside).parent_path(), folder.path());
    EXPECT_EQ(fs::path(*firstAside).filename().string().rfind("SavedGameData.damaged-", 0), 0u);

    // Squat on the next suffix: if the clock has not moved on it has to be skipped, not replaced.
    WriteRaw(*firstAside + "-1", "squatter");
    // Maps each path taken so far to the content it must still hold at the end.
    std::map<std::string, std::string> expected = {{*firstAside, "one"}, {*firstAside + "-1", "squatter"}};
    for (const char* content : {"two", "three", "four"}) {
        WriteRaw(target, content);
        auto aside = Files::SetAside(target, "damaged");
        ASSERT_TRUE(aside.has_value());
        EXPECT_FALSE(expected.count(*aside)) << *aside << " was reused";
        expected[*aside] = content;
    }
    // Checked after the last move, so a file overwritten by any later SetAside is noticed too.
    for (const auto& [path, content] : expected) {
        auto read = Files::ReadAll(path);
        ASSERT_TRUE(read.has_value()) << path;
        EXPECT_EQ(std::string(read->begin(), read->end()), content) << path;
    }
}

TEST_F(FilesTest, SetAsideKeepsTheReasonInsideTheFolder) {
    const std::string target = folder / "prefs.json";
    WriteRaw(target, "x");
    // The reason becomes part of a file name, so slashes and dots in it must not be able to lead
    // out of the folder.
    auto aside = Files::SetAside(target, "../../escape me");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(fs::path(*aside).parent_path(), folder.path());
    EXPECT_TRUE(fs::exists(*aside));
}

TEST_F(FilesTest, SetAsideOfMissingFileFails) {
    EXPECT_FALSE(Files::SetAside(folder / "nothing", "damaged").has_value());
    EXPECT_TRUE(LoggedErrorMentioning(folder / "nothing"));
}

// ---- CBOR --------------------------------------------------------------------------------------

static nlohmann::json SampleRecord() {
    // "big" is 2^53 + 1, the first whole number a double cannot hold, so it would come back
    // changed if integers went through floating point. The inner lists of "weapons" consist of
    // string-keyed pairs, which the JSON library turns into objects.
    return {
        {"goldCoins", 1500},
        {"platinum", -3},
        {"big", 9007199254740993ull},
        {"sensitivity", 0.35},
        {"playerName", "Кеша \"K\" 🎯"},
        {"musicOn", true},
        {"nothing", nullptr},
        {"weapons", {{{"owned", true}, {"level", 2}}, {{"owned", false}, {"level", 0}}}},
        {"grid", {{1, 2, 3}, {}, {4}}},
        {"empty", nlohmann::json::object()},
    };
}

TEST_F(FilesTest, CborRoundTripsARecord) {
    const nlohmann::json record = SampleRecord();
    Bytes bytes = Files::EncodeCbor(record);
    ASSERT_FALSE(bytes.empty());
    auto back = Files::DecodeCbor(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
}

TEST_F(FilesTest, CborRejectsMalformedInput) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The huge lengths and counts promise far more than the few bytes that follow, so they must be
    // checked against the input before memory is reserved for them. The last two cases are
    // well-formed CBOR and are refused all the same: map keys have to be text, and tags are not
    // accepted.
    const Case cases[] = {
        {"empty", {}},
        {"lone break", {0xFF}},
        {"reserved additional info", {0x1C}},
        {"two items", {0x01, 0x02}},
        {"string longer than input", {0x65, 'a', 'b'}},
        {"huge string length", {0x5B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"huge array count", {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {"huge map count", {0xBB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 'a', 0x00}},
        {"invalid UTF-8 text", {0x62, 0xC3, 0x28}},
        {"overlong UTF-8 text", {0x62, 0xC0, 0xAF}},
        {"UTF-16 surrogate in text", {0x63, 0xED, 0xA0, 0x80}},
        {"break inside definite array", {0x82, 0x01, 0xFF}},
        {"indefinite map with dangling key", {0xBF, 0x61, 'a', 0xFF}},
        {"indefinite array never closed", {0x9F, 0x01, 0x02}},
        {"chunk of the wrong kind", {0x7F, 0x41, 'a', 0xFF}},
        {"non-text map key", {0xA1, 0x01, 0x02}},
        {"tagged item", {0xC1, 0x1A, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Files::DecodeCbor(c.bytes).has_value()) << c.what;
    }
}

TEST_F(FilesTest, CborRejectsEveryTruncation) {
    const Bytes bytes = Files::EncodeCbor(SampleRecord());
    // Stops one short of the full size, since the complete encoding is the one prefix that must
    // decode. Size 0 is included.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(Files::DecodeCbor(std::span(bytes.data(), size)).has_value()) << "prefix of " << size;
    }
}

TEST_F(FilesTest, CborNestingIsBounded) {
    // Builds `depth` one-item arrays around a single zero. The zero does not count as a level:
    // kMaxCborDepth arrays still decode, and one more is refused.
    auto nested = [](int depth) {
        Bytes bytes(static_cast<std::size_t>(depth), 0x81);  // [[[...
        bytes.push_back(0x00);
        return bytes;
    };
    EXPECT_TRUE(Files::DecodeCbor(nested(Files::kMaxCborDepth)).has_value());
    EXPECT_FALSE(Files::DecodeCbor(nested(Files::kMaxCborDepth + 1)).has_value());
    // Deep enough to overflow the stack of a recursive decoder.
    EXPECT_FALSE(Files::DecodeCbor(nested(1'000'000)).has_value());
}

// Damaged files come in every shape. Whatever decodes must be a value the rest of the game can
// use, including printing it.
TEST_F(FilesTest, CborSurvivesCorruptedRecords) {
    const Bytes good = Files::EncodeCbor(SampleRecord());
    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    int decoded = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        Bytes bytes = good;
        // Overwrites one to four bytes. A draw may hit the same place twice or write the value
        // already there, so some trials change less.
        int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        auto value = Files::DecodeCbor(bytes);
        if (!value) continue;
        ++decoded;
        // dump throws on text that is not valid UTF-8, so this also proves that damaged strings
        // and keys do not get through the decoder.
        EXPECT_NO_THROW((void)value->dump());
    }
    // If no damaged record had decoded, the dump check above would never have run.
    EXPECT_GT(decoded, 0);
}
