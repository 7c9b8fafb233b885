/*
 * Checks that the game and profile records survive being written, interrupted, damaged and read
 * back, and that the holder object keeps the live copies in step with the files. Each test starts
 * with a fresh data folder and captures the log in the fixture, then compares what lies on disk,
 * what loads and what was logged. The repair tests turn a record into JSON fields, spoil one,
 * encode the result as a file and read it back through the manager. The last test covers the
 * stored control layout in the same fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/PrefsHandler.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/KillAtStep.h"

namespace {
// A file that cannot be read gives an empty vector, the same as a file with no bytes, so two equal
// results do not by themselves prove that the files exist.
std::vector<std::uint8_t> Bytes(const std::string& path) { return Files::ReadAll(path).value_or(std::vector<std::uint8_t>{}); }

class SaveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        Log::SetCapture(&log);
    }
    // The capture is released after the base teardown, so messages from that teardown still land
    // in log. It has to be released before the fixture goes, because the logger was given the
    // address of a member.
    void TearDown() override {
        EngineFixture::TearDown();
        Log::SetCapture(nullptr);
    }
    // A boot: the holder on a fresh object in a fresh scene, as the first scene creates it.
    SingltonClass* Boot() {
        auto& s = SceneManager::CreateScene("Boot");
        return s.CreateObject("SingltonClass")->AddComponent<SingltonClass>();
    }
    // Looks only at the top level of the data folder and returns full paths. Directory order is
    // unspecified, so a caller should check the count before relying on the first element.
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataFolder().path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    // Matches the text anywhere within a captured line, so it does not tell an error from another
    // kind of message unless the text itself does.
    bool Logged(const std::string& text) const {
        for (auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> log;
};

TEST_F(SaveTest, FirstRunWritesBothFilesWithInitialisedDefaults) {
    SingltonClass* h = Boot();
    ASSERT_EQ(SingltonClass::Instance, h);
    ASSERT_TRUE(Files::Exists(SaveLoadManager::GamePath()));
    ASSERT_TRUE(Files::Exists(SaveLoadManager::ProfilePath()));
    auto g = SaveLoadManager::LoadGameData();
    auto p = SaveLoadManager::LoadProfileData();
    ASSERT_TRUE(g && p);
    EXPECT_EQ(g->goldCoins, 3500);
    EXPECT_TRUE(g->riffle[0].unlocked && g->pistol[0].unlocked);
    EXPECT_FALSE(g->riffle[1].unlocked);
    EXPECT_TRUE(p->AllyAkTextureUnlocked[0]);
    EXPECT_FALSE(p->AllyAkTextureUnlocked[1]);
    // Comparing the serialised form covers the whole record at once, without naming its fields one
    // by one.
    EXPECT_EQ(Json::ToJson(*g), Json::ToJson(h->gameData)) << "the live record is what the file holds";
    EXPECT_EQ(Json::ToJson(*p), Json::ToJson(h->profileData));
}

// Killed at any step of the first run, the game finds either no save at all or both records.
TEST_F(SaveTest, AFirstRunKilledAtAnyStepLeavesBothRecordsOrNeither) {
    // The number of steps is not known beforehand: round 1 is to die at the first step, round 2 at
    // the second, and so on until a run gets through alive.
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        // Each round needs an empty folder, or files from the round before would make it a later
        // run instead of a first one.
        std::filesystem::remove_all(dataFolder().path());
        std::filesystem::create_directories(dataFolder().path());
        bool killed = KilledAtStep(step, [&] { Boot(); });
        // Both-or-neither is only checked after this recovery. Between the kill and this call the
        // folder may hold a half-finished save.
        SaveLoadManager::FinishInterruptedSave();
        EXPECT_EQ(Files::Exists(SaveLoadManager::GamePath()), Files::Exists(SaveLoadManager::ProfilePath()));
        // The round that was not killed has passed the check above as well before the loop ends.
        if (!killed) break;
        ASSERT_LT(step, 100) << "the first run never finished";
    }
}

TEST_F(SaveTest, LaterRunsWriteNothingAndLoadWhatIsStored) {
    Boot()->gameData.goldCoins = 1;  // changed but never saved: lost, as intended
    GameData saved;
    saved.goldCoins = 777;
    saved.riffle[3].unlocked = true;
    ASSERT_TRUE(SaveLoadManager::SaveGameData(saved));
    auto gameBytes = Bytes(SaveLoadManager::GamePath());
    auto profileBytes = Bytes(SaveLoadManager::ProfilePath());
    // The timestamp catches a rewrite with identical contents, which the byte comparisons below
    // would let through.
    auto stamp = std::filesystem::last_write_time(SaveLoadManager::GamePath());
    // Drops the running state, so the second boot has to take its values from the files: 777 as
    // stored, not the 1 left in memory.
    Engine::Reset();
    SingltonClass* h = Boot();
    EXPECT_EQ(h->gameData.goldCoins, 777);
    EXPECT_TRUE(h->gameData.riffle[3].unlocked);
    EXPECT_EQ(Bytes(SaveLoadManager::GamePath()), gameBytes);
    EXPECT_EQ(Bytes(SaveLoadManager::ProfilePath()), profileBytes);
    EXPECT_EQ(std::filesystem::last_write_time(SaveLoadManager::GamePath()), stamp);
}

TEST_F(SaveTest, SecondHolderRemovesItselfAndLeavesTheLiveRecords) {
    SingltonClass* first = Boot();
    first->gameData.goldCoins = 42;
    // Held through a Ref and not a plain pointer, so that it can be asked below whether the object
    // still exists.
    Ref<SceneObject> second = SceneManager::CreateScene("Again").CreateObject("SingltonClass");
    second->AddComponent<SingltonClass>();
    // A frame is run before looking, so that the duplicate's removal has been carried out.
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(SingltonClass::Instance, first);
    EXPECT_EQ(first->gameData.goldCoins, 42);
    // The first holder sits in the persistent scene, not in the "Boot" scene it was created in, so
    // opening another scene leaves it and its records alone.
    EXPECT_EQ(&first->gameObject().scene(), &SceneManager::PersistentScene());
}

TEST_F(SaveTest, MissingFileLoadsNoneAndSaysSo) {
    EXPECT_FALSE(SaveLoadManager::LoadGameData());
    EXPECT_TRUE(Logged("No Data File Saved"));
}

TEST_F(SaveTest, UnreadableSaveIsKeptAsideAndTheGameGoesOnWithDefaults) {
    GameData other;
    ProfileData profile;
    // Both records are written only to obtain genuine bytes and are then deleted, so that no
    // readable save is lying about when the cases begin.
    ASSERT_TRUE(SaveLoadManager::SaveProfileData(profile));
    auto profileBytes = Bytes(SaveLoadManager::ProfilePath());
    std::filesystem::remove(SaveLoadManager::ProfilePath());
    other.goldCoins = 99;
    ASSERT_TRUE(SaveLoadManager::SaveGameData(other));
    auto good = Bytes(SaveLoadManager::GamePath());
    std::filesystem::remove(SaveLoadManager::GamePath());

    // A record that still reads but is not what was written: its checksum no longer holds.
    nlohmann::json edited = *Files::DecodeCbor(good);
    // Without a stored checksum the edit below would prove nothing, so its presence is required
    // first.
    ASSERT_TRUE(edited.contains("$sum"));
    edited["goldCoins"] = 1000000;
    struct Case {
        const char* what;
        // Written as the whole game file. The profile bytes are a well-formed file of the wrong
        // kind, so decoding alone is not enough to accept a save.
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a field changed after writing", Files::EncodeCbor(edited)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"garbage", std::vector<std::uint8_t>(300, 0xA7)},
        {"empty", {}},
        {"another kind of record", profileBytes},
        {"plain text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the holder of the previous round would still be the live one, and the
        // new holder would remove itself.
        Engine::Reset();
        // Clears what earlier rounds set aside, so that the count of exactly one below belongs to
        // this case.
        for (auto& f : Aside()) std::filesystem::remove(f);
        log.clear();
        ASSERT_TRUE(Files::WriteAtomic(SaveLoadManager::GamePath(), c.bytes));
        SingltonClass* h = Boot();
        ASSERT_NE(h, nullptr);
        // 3500 is the first-run amount. Neither the 99 of the good save nor the edited 1000000 may
        // come through.
        EXPECT_EQ(h->gameData.goldCoins, 3500);
        EXPECT_TRUE(h->gameData.riffle[0].unlocked) << "a first-run record, initialised";
        auto aside = Aside();
        // Must stop the test on failure, as the lines below index the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Bytes(aside[0]), c.bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(Logged(aside[0])) << "the error names where it went";
        auto reloaded = SaveLoadManager::LoadGameData();
        ASSERT_TRUE(reloaded) << "a fresh file took its place";
        EXPECT_EQ(reloaded->goldCoins, 3500);
        std::filesystem::remove(SaveLoadManager::GamePath());
    }
}

TEST_F(SaveTest, RoundTripKeepsEveryField) {
    GameData g;
    g.InitializeGunNames();
    // The values are spread over the shapes a record contains: a list inside an array element, a
    // late array index, a flag, a fraction and a text.
    g.sniper[1].magzineWatchedAds = {1, 2, 3, 4};
    g.scopes[5].watchedAd = 7;
    g.objectivesDone[9] = 3;
    g.playNextLevel = true;
    ProfileData p;
    p.globalVolume = 0.35f;
    p.playerName = "Ana";
    ASSERT_TRUE(SaveLoadManager::SaveGameData(g));
    ASSERT_TRUE(SaveLoadManager::SaveProfileData(p));
    EXPECT_EQ(Json::ToJson(*SaveLoadManager::LoadGameData()), Json::ToJson(g));
    EXPECT_EQ(Json::ToJson(*SaveLoadManager::LoadProfileData()), Json::ToJson(p));
    // Decodes the file itself, since a flag stored as a number could still load back correctly and
    // pass the comparisons above.
    auto j = Files::DecodeCbor(Bytes(SaveLoadManager::GamePath()));
    ASSERT_TRUE(j);
    EXPECT_TRUE((*j)["playNextLevel"].is_boolean()) << "fields keep their kinds in the file";
    EXPECT_TRUE((*j)["sniper"][1]["magzineWatchedAds"][3].is_number_integer());
}

// A record as its file holds it, before the "$type" tag is added.
template <class T>
nlohmann::json FieldsOf(const T& record) {
    // The serialiser returns text; parsing it gives a tree in which a single field can be
    // replaced.
    return nlohmann::json::parse(Json::ToJson(record));
}

template <class T>
std::vector<std::uint8_t> FileOf(nlohmann::json fields) {
    // Fields arrive by value, so the tag never reaches the caller's copy, which is later compared
    // with an untagged record. No "$sum" is added, which lets a test change fields without the
    // file being refused for a stale checksum.
    fields["$type"] = Registry::Of<T>().name;
    return Files::EncodeCbor(fields);
}

// Reads `fields` as a file of kind T and hands back what the record then holds.
template <class T>
std::optional<nlohmann::json> ReadBack(const nlohmann::json& fields, const std::string& file) {
    std::optional<T> record;
    // The reader is chosen when the template is compiled; a type other than GameData goes to the
    // profile reader. The bytes are handed over directly, so the file name need not exist on disk
    // and serves for the messages.
    if constexpr (std::is_same_v<T, GameData>)
        record = SaveLoadManager::ReadGameData(FileOf<T>(fields), file);
    else
        record = SaveLoadManager::ReadProfileData(FileOf<T>(fields), file);
    // An empty result means the file was refused as a whole, which the callers keep apart from a
    // record that was read with some fields repaired.
    if (!record) return std::nullopt;
    return FieldsOf(*record);
}

// The same place is written in two ways: the pointer has the form "/riffle/3/muzzle", while the
// log says "riffle[3].muzzle".
struct BadField {
    const char* pointer;  // where in the record
    nlohmann::json bad;
    nlohmann::json repaired;
    const char* named;  // as the log names it
};

// One bad field at a time in an otherwise played-through record: that field is clamped (or, not
// being a number at all, defaulted), the error names the file and the field, the rest is kept.
template <class T>
void ExpectRepaired(const T& played, const std::vector<BadField>& cases, std::vector<std::string>& log) {
    const nlohmann::json base = FieldsOf(played);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        // An error left by an earlier case on the same field would otherwise count for this one.
        log.clear();
        nlohmann::json fields = base;
        fields[nlohmann::json::json_pointer(c.pointer)] = c.bad;
        std::optional<nlohmann::json> read = ReadBack<T>(fields, "/data/TheFile");
        ASSERT_TRUE(read) << "the record is kept";
        // Built from the untouched record with a single change, so a repair that disturbs some
        // other field shows up in the full comparison.
        nlohmann::json expected = base;
        expected[nlohmann::json::json_pointer(c.pointer)] = c.repaired;
        // The record holds a float while the JSON holds a double, so 0.2f may not come back bit
        // for bit. The field is compared with tolerance and then overwritten with the expected
        // value, so that the exact comparison below judges the rest.
        if (c.repaired.is_number_float()) {
            EXPECT_FLOAT_EQ((*read)[nlohmann::json::json_pointer(c.pointer)].get<float>(), c.repaired.get<float>());
            (*read)[nlohmann::json::json_pointer(c.pointer)] = c.repaired;
        }
        EXPECT_EQ(*read, expected);
        bool named = false;
        // Searching backwards from position 0 makes this a test for the start of the line. The
        // closing colon keeps a longer field name that begins alike from matching.
        for (const auto& line : log)
            named |= line.rfind("error: /data/TheFile: " + std::string(c.named) + ":", 0) == 0;
        EXPECT_TRUE(named) << (log.empty() ? "nothing logged" : log.back());
    }
}

// A valid record that differs from the first-run one, so falling back to defaults cannot pass for
// keeping the save: gold is 12345 here against 3500.
GameData PlayedGame() {
    GameData g = SaveLoadManager::FirstRunGameData();
    g.goldCoins = 12345;
    g.levelsUnlocked = 4;
    g.riffle[3].unlocked = true;
    g.riffle[3].muzzle = 2;
    g.objectivesDone[2] = 3;
    return g;
}

ProfileData PlayedProfile() {
    ProfileData p = SaveLoadManager::FirstRunProfileData();
    p.playerName = "Ana";
    p.playerRank = 3;
    p.normalSensitivity = 0.35f;
    return p;
}

// A newer build may add fields anywhere, nested records included; this build reads the rest.
TEST_F(SaveTest, FieldsFromANewerBuildAreSkippedAtAnyDepth) {
    nlohmann::json fields = FieldsOf(PlayedGame());
    fields["addedLater"] = 1;
    // Sits inside an array element and is itself a list, so the reader has to skip a whole nested
    // value and still find the fields beside it.
    fields["riffle"][3]["addedLater"] = {1, 2};
    auto read = ReadBack<GameData>(fields, "/data/TheFile");
    ASSERT_TRUE(read) << "the save reads";
    EXPECT_EQ((*read)["riffle"][3]["muzzle"], 2);
    EXPECT_EQ((*read)["goldCoins"], 12345);
}

// Whatever a tally reached in memory, the file holds it at its bound.
TEST_F(SaveTest, ATallyPastItsBoundIsSavedAtTheBound) {
    GameData g = PlayedGame();
    g.goldCoins = RecordRanges::kMaxCount + 2250;
    g.energyBars = -1;
    ASSERT_TRUE(SaveLoadManager::SaveGameData(g));
    // Messages from the saving step are dropped, so the last check speaks of the load alone.
    log.clear();
    auto read = SaveLoadManager::LoadGameData();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->goldCoins, RecordRanges::kMaxCount);
    EXPECT_EQ(read->energyBars, 0);
    EXPECT_EQ(read->levelsUnlocked, 4) << "the rest as saved";
    EXPECT_FALSE(Logged("error")) << "the file itself was in range";
}

TEST_F(SaveTest, OutOfRangeGameFieldsAreClampedOneByOne) {
    // Narrowing can hide these extremes. Read as signed, the largest unsigned value would be -1
    // and levelsUnlocked would end at 1, not 9. The lowest signed value cut to 32 bits would be 0,
    // which xp would take without the error expected here.
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    const std::int64_t hugeNegative = std::numeric_limits<std::int64_t>::min();
    const int most = RecordRanges::kMaxCount;
    ExpectRepaired(PlayedGame(),
                   {
                       {"/levelsUnlocked", huge, 9, "levelsUnlocked"},
                       {"/levelsUnlocked", 0, 1, "levelsUnlocked"},
                       {"/levelsUnlocked", hugeNegative, 1, "levelsUnlocked"},
                       {"/goldCoins", -100, 0, "goldCoins"},
                       {"/goldCoins", (1ll << 32) + 5, most, "goldCoins"},  // would wrap to 5
                       {"/platinumCoin", -1, 0, "platinumCoin"},
                       {"/energyBars", -3, 0, "energyBars"},
                       {"/xp", hugeNegative, 0, "xp"},
                       {"/medKits", huge, most, "medKits"},
                       {"/objectivesDone/9", 4, 3, "objectivesDone[9]"},
                       {"/riffle/3/muzzle", 9, 3, "riffle[3].muzzle"},
                       {"/sniper/1/equipSkin", 4, 3, "sniper[1].equipSkin"},
                       {"/pistol/0/equipMagzine", -1, 0, "pistol[0].equipMagzine"},
                       {"/shotGun/0/skinWatchedAds/2", -7, 0, "shotGun[0].skinWatchedAds[2]"},
                       {"/scopes/5/watchedAd", -2, 0, "scopes[5].watchedAd"},
                       {"/totalEnemyKills", -1, 0, "totalEnemyKills"},
                   },
                   log);
}

TEST_F(SaveTest, OutOfRangeProfileFieldsAreClampedOrDefaultedOneByOne) {
    // Non-finite values take the default and not the nearer bound: minus infinity in
    // aimSensitivity becomes 0.1, although the next test accepts 0.005 there. A finite value such
    // as 1e300 is clamped, in globalVolume to 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ExpectRepaired(PlayedProfile(),
                   {
                       {"/normalSensitivity", nan, 0.2f, "normalSensitivity"},
                       {"/aimSensitivity", -inf, 0.1f, "aimSensitivity"},
                       {"/aimSensitivity", 5.0, 0.51f, "aimSensitivity"},
                       {"/normalSensitivity", -0.5, 0.0, "normalSensitivity"},
                       {"/globalVolume", 1e300, 1.0, "globalVolume"},
                       {"/globalVolume", nan, 1.0, "globalVolume"},
                       {"/qualityLevel", 7, 2, "qualityLevel"},
                       {"/playerRank", -1, 0, "playerRank"},
                       {"/playerRank", 10, 9, "playerRank"},
                       {"/playerAvatar", -4, 0, "playerAvatar"},
                       {"/CurrentKeishaTexture", 2, 1, "CurrentKeishaTexture"},
                       {"/CurrentAktexture", 3, 2, "CurrentAktexture"},
                   },
                   log);
}

TEST_F(SaveTest, ValuesAtTheEdgesOfTheirRangesLoadAsTheyAreAndQuietly) {
    GameData g = PlayedGame();
    g.levelsUnlocked = 9;
    g.energyBars = 25;  // adverts grant past the full bar
    g.objectivesDone[0] = 3;
    g.riffle[4].equipSkin = 3;
    g.goldCoins = RecordRanges::kMaxCount;
    ProfileData p = PlayedProfile();
    p.normalSensitivity = 0.505f;  // one step past 0.5, where the settings stop
    p.aimSensitivity = 0.005f;
    p.globalVolume = 0;
    p.qualityLevel = 2;
    // The reader returns an optional, so a refused file compares unequal and fails here too. The
    // comparison is exact, fractions included.
    EXPECT_EQ(ReadBack<GameData>(FieldsOf(g), "g"), FieldsOf(g));
    EXPECT_EQ(ReadBack<ProfileData>(FieldsOf(p), "p"), FieldsOf(p));
    // Only lines that begin as errors count; other messages are allowed.
    for (const auto& line : log) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

TEST_F(SaveTest, AStartWithAnOutOfRangeFieldKeepsTheRestOfTheSave) {
    nlohmann::json fields = FieldsOf(PlayedGame());
    fields["levelsUnlocked"] = std::numeric_limits<std::uint64_t>::max();
    // Goes through the real path and a full boot, unlike the tests above, which hand bytes to the
    // reader.
    ASSERT_TRUE(Files::WriteAtomic(SaveLoadManager::GamePath(), FileOf<GameData>(fields)));
    SingltonClass* h = Boot();
    EXPECT_EQ(h->gameData.levelsUnlocked, 9);
    // The gold shows that the stored record was kept: a replacement by first-run defaults would
    // give 3500.
    EXPECT_EQ(h->gameData.goldCoins, 12345);
    EXPECT_TRUE(Aside().empty()) << "a repaired save is not a damaged one";
    EXPECT_TRUE(Logged(SaveLoadManager::GamePath() + ": levelsUnlocked:"));
}

TEST_F(SaveTest, ControlLayoutKeysReadZeroUntilStored) {
    auto& s = SceneManager::CreateScene("Boot");
    PrefsHandler* h = s.CreateObject("Prefs")->AddComponent<PrefsHandler>();
    EXPECT_EQ(PrefsHandler::instance, h);
    // A key that was never stored reads as zero, so a caller cannot tell it from a stored zero.
    EXPECT_EQ(h->GetSize("FireButton"), 0);
    EXPECT_EQ(h->GetTrans("FireButton"), 0);
    EXPECT_EQ(h->GetPos("FireButton"), glm::vec2(0));
    h->SetSize("FireButton", 1.5f);
    h->SetOpacity("FireButton", 0.5f);
    h->Setpos("FireButton", 100, -20);
    // The reads that follow expect the stored values to outlive this reset.
    Prefs::Reset();
    EXPECT_FLOAT_EQ(h->GetSize("FireButton"), 1.5f);
    // Reading a size also leaves it in this member.
    EXPECT_FLOAT_EQ(h->size, 1.5f);
    EXPECT_FLOAT_EQ(h->GetTrans("FireButton"), 0.5f);
    EXPECT_EQ(h->GetPos("FireButton"), glm::vec2(100, -20));
    // The stored key is the button's name with the axis appended, so renaming a button loses its
    // saved place.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireButtonx"), 100);
    PrefsHandler* dup = s.CreateObject("Prefs2")->AddComponent<PrefsHandler>();
    EXPECT_EQ(PrefsHandler::instance, h) << "a later duplicate does not replace the first";
    (void)dup;
}
}  // namespace
