/*
 * Checks that a commit over two files in one folder takes effect for both or for neither, even
 * when it is cut short partway. The tests put the folder into a known state, run Commit or
 * Recover, then compare the file contents and look for a leftover journal or staged file. Log
 * lines are captured so that a dropped journal can be matched to the error it causes.
 */
#include "platform/core/FileTransaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "support/KillAtStep.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

class FileTransactionTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetCapture(&logged); }
    void TearDown() override { Log::SetCapture(nullptr); }

    // A file that cannot be read comes back as "(none)", which equals none of the contents used
    // here, so a lost file fails a comparison instead of stopping the test.
    std::string Read(const std::string& path) const {
        auto bytes = Files::ReadAll(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }
    std::set<std::string> Entries() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path())) out.insert(e.path().filename().string());
        return out;
    }
    // Empties the folder before writing, so a journal or staged file from the previous round
    // cannot influence the next. A failed ASSERT in here only ends this helper; the calling test
    // carries on.
    void Reset(const std::string& a, const std::string& b) {
        for (const auto& e : fs::directory_iterator(folder.path())) fs::remove(e.path());
        ASSERT_TRUE(Files::WriteAtomic(gamePath, Text(a)));
        ASSERT_TRUE(Files::WriteAtomic(profilePath, Text(b)));
    }
    // rfind with position 0 can only match at the start of the line, which makes it a prefix test.
    bool LoggedError(const std::string& text) const {
        for (const auto& l : logged)
            if (l.rfind("error: ", 0) == 0 && l.find(text) != std::string::npos) return true;
        return false;
    }

    TempFolder folder;
    std::string gamePath = folder / "SavedGameData";
    std::string profilePath = folder / "ProfileGameData";
    std::vector<std::string> logged;
};

TEST_F(FileTransactionTest, ACommitReplacesEveryFileAndLeavesNothingElse) {
    Reset("game 1", "profile 1");
    ASSERT_TRUE(FileTransaction::Commit({{gamePath, Text("game 2")}, {profilePath, Text("profile 2")}}));
    EXPECT_EQ(Read(gamePath), "game 2") << "each target stays one plain whole file";
    EXPECT_EQ(Read(profilePath), "profile 2");
    EXPECT_EQ(Entries(), (std::set<std::string>{"SavedGameData", "ProfileGameData"}));
}

// Each kill is followed by a restart, which finishes or drops the cut-short change, and by a later
// change, which must not be overwritten by anything left of the earlier one.
TEST_F(FileTransactionTest, AKillAtAnyStepLeavesEveryFileOldOrEveryFileNew) {
    int sawOld = 0, sawNew = 0, n = 1;
    // The step count of a commit is not fixed here: n grows until a commit finishes before its
    // n-th step, and that run ends the loop.
    for (;; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        Reset("game old", "profile old");
        bool killed = KilledAtStep(n, [&] {
            FileTransaction::Commit({{gamePath, Text("game new")}, {profilePath, Text("profile new")}});
        });
        // Leaves before Recover is called, so the checks after the loop see what the uncut commit
        // wrote by itself.
        if (!killed) break;
        ASSERT_TRUE(FileTransaction::Recover(folder.path().string()));
        std::string game = Read(gamePath), profile = Read(profilePath);
        bool old = game == "game old" && profile == "profile old";
        bool fresh = game == "game new" && profile == "profile new";
        // A mix such as "game new / profile old" sets neither flag and fails here.
        ASSERT_TRUE(old || fresh) << game << " / " << profile;
        (old ? sawOld : sawNew)++;
        EXPECT_EQ(Entries(), (std::set<std::string>{"SavedGameData", "ProfileGameData"}));

        ASSERT_TRUE(FileTransaction::Commit({{gamePath, Text("game later")}, {profilePath, Text("profile later")}}));
        ASSERT_TRUE(FileTransaction::Recover(folder.path().string()));
        EXPECT_EQ(Read(gamePath), "game later");
        EXPECT_EQ(Read(profilePath), "profile later");
    }
    // Kills landed both before the commit point and after it, and the uncut run wrote everything.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    EXPECT_EQ(Read(gamePath), "game new");
    EXPECT_EQ(Read(profilePath), "profile new");
}

TEST_F(FileTransactionTest, AJournalThatIsNotOursIsDroppedAndTouchesNothing) {
    // Sits beside the test folder, not in it: a folder named x gives x-outside. Reset does not
    // reach it, so the loop removes it and its staged file itself.
    const std::string outside = (folder.path().parent_path() / (folder.path().filename().string() + "-outside")).string();
    struct Case {
        const char* what;
        Bytes journal;
    } cases[] = {
        {"garbage", Bytes(40, 0xA7)},
        {"a name leaving the folder", Files::EncodeCbor({{"replace", {"../" + fs::path(outside).filename().string()}}})},
        {"an absolute path", Files::EncodeCbor({{"replace", {outside}}})},
        {"no names", Files::EncodeCbor({{"replace", nlohmann::json::array()}})},
        {"names of the wrong kind", Files::EncodeCbor({{"replace", {1, 2}}})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        Reset("game old", "profile old");
        ASSERT_TRUE(Files::WriteAtomic(outside, Text("outside old")));
        // Staged files wait for both the outside and the inside target, so a Recover that followed
        // a bad journal would have something to move and the change would show.
        ASSERT_TRUE(Files::WriteAtomic(outside + ".staged", Text("outside new")));
        ASSERT_TRUE(Files::WriteAtomic(gamePath + ".staged", Text("game new")));
        ASSERT_TRUE(Files::WriteAtomic(folder / FileTransaction::kJournalName, c.journal));
        ASSERT_TRUE(FileTransaction::Recover(folder.path().string()));
        EXPECT_EQ(Read(gamePath), "game old");
        EXPECT_EQ(Read(outside), "outside old");
        // The journal and the game's staged file must both be gone: without a usable journal a
        // staged file is discarded, not put in place.
        EXPECT_EQ(Entries(), (std::set<std::string>{"SavedGameData", "ProfileGameData"}));
        EXPECT_TRUE(LoggedError(FileTransaction::kJournalName));
        fs::remove(outside);
        fs::remove(outside + ".staged");
    }
}

TEST_F(FileTransactionTest, FilesOfSeveralFoldersOrOneFileTwiceAreRefused) {
    Reset("game old", "profile old");
    fs::create_directory(folder / "sub");
    EXPECT_FALSE(FileTransaction::Commit({{gamePath, Text("x")}, {folder / "sub/ProfileGameData", Text("y")}}));
    EXPECT_FALSE(FileTransaction::Commit({{gamePath, Text("x")}, {gamePath, Text("y")}}));
    EXPECT_EQ(Read(gamePath), "game old");
    // Neither refused commit may leave a staged file or journal behind, so the listing gains only
    // the folder made above.
    EXPECT_EQ(Entries(), (std::set<std::string>{"SavedGameData", "ProfileGameData", "sub"}));
}

TEST_F(FileTransactionTest, ACommitThatCannotStageChangesNothing) {
    Reset("game old", "profile old");
    // A folder where the profile's staged file would go: staging it fails after the game's is written.
    fs::create_directory(profilePath + ".staged");
    EXPECT_FALSE(FileTransaction::Commit({{gamePath, Text("game new")}, {profilePath, Text("profile new")}}));
    EXPECT_EQ(Read(gamePath), "game old");
    EXPECT_EQ(Read(profilePath), "profile old");
    // This one had been written before the profile's failed, so the failing commit has to take it
    // away again.
    EXPECT_FALSE(fs::exists(gamePath + ".staged"));
    EXPECT_FALSE(fs::exists(folder / FileTransaction::kJournalName));
}
}  // namespace
