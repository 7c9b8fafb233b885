#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

namespace {
std::vector<std::uint8_t> Bytes(const std::string& path) { return Files::ReadAll(path).value_or(std::vector<std::uint8_t>{}); }

class SaveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        Log::SetCapture(&log);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Log::SetCapture(nullptr);
    }
    // A boot: the holder on a fresh object in a fresh scene, as the first scene creates it.
    SingltonClass* Boot() {
        auto& s = SceneManager::CreateScene("Boot");
        return s.CreateObject("SingltonClass")->AddComponent<SingltonClass>();
    }
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataFolder().path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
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
    EXPECT_EQ(Json::ToJson(*g), Json::ToJson(h->gameData)) << "the live record is what the file holds";
    EXPECT_EQ(Json::ToJson(*p), Json::ToJson(h->profileData));
}

TEST_F(SaveTest, LaterRunsWriteNothingAndLoadWhatIsStored) {
    Boot()->gameData.goldCoins = 1;  // changed but never saved: lost, as intended
    GameData saved;
    saved.goldCoins = 777;
    saved.riffle[3].unlocked = true;
    ASSERT_TRUE(SaveLoadManager::SaveGameData(saved));
    auto gameBytes = Bytes(SaveLoadManager::GamePath());
    auto profileBytes = Bytes(SaveLoadManager::ProfilePath());
    auto stamp = std::filesystem::last_write_time(SaveLoadManager::GamePath());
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
    Ref<SceneObject> second = SceneManager::CreateScene("Again").CreateObject("SingltonClass");
    second->AddComponent<SingltonClass>();
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(SingltonClass::Instance, first);
    EXPECT_EQ(first->gameData.goldCoins, 42);
    EXPECT_EQ(&first->gameObject().scene(), &SceneManager::PersistentScene());
}

TEST_F(SaveTest, MissingFileLoadsNoneAndSaysSo) {
    EXPECT_FALSE(SaveLoadManager::LoadGameData());
    EXPECT_TRUE(Logged("No Data File Saved"));
}

TEST_F(SaveTest, UnreadableSaveIsKeptAsideAndTheGameGoesOnWithDefaults) {
    GameData other;
    ProfileData profile;
    ASSERT_TRUE(SaveLoadManager::SaveProfileData(profile));
    auto profileBytes = Bytes(SaveLoadManager::ProfilePath());
    std::filesystem::remove(SaveLoadManager::ProfilePath());
    other.goldCoins = 99;
    ASSERT_TRUE(SaveLoadManager::SaveGameData(other));
    auto good = Bytes(SaveLoadManager::GamePath());
    std::filesystem::remove(SaveLoadManager::GamePath());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"garbage", std::vector<std::uint8_t>(300, 0xA7)},
        {"empty", {}},
        {"another kind of record", profileBytes},
        {"plain text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        for (auto& f : Aside()) std::filesystem::remove(f);
        log.clear();
        ASSERT_TRUE(Files::WriteAtomic(SaveLoadManager::GamePath(), c.bytes));
        SingltonClass* h = Boot();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->gameData.goldCoins, 3500);
        EXPECT_TRUE(h->gameData.riffle[0].unlocked) << "a first-run record, initialised";
        auto aside = Aside();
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
    auto j = Files::DecodeCbor(Bytes(SaveLoadManager::GamePath()));
    ASSERT_TRUE(j);
    EXPECT_TRUE((*j)["playNextLevel"].is_boolean()) << "fields keep their kinds in the file";
    EXPECT_TRUE((*j)["sniper"][1]["magzineWatchedAds"][3].is_number_integer());
}

TEST_F(SaveTest, ControlLayoutKeysReadZeroUntilStored) {
    auto& s = SceneManager::CreateScene("Boot");
    PrefsHandler* h = s.CreateObject("Prefs")->AddComponent<PrefsHandler>();
    EXPECT_EQ(PrefsHandler::instance, h);
    EXPECT_EQ(h->GetSize("FireButton"), 0);
    EXPECT_EQ(h->GetTrans("FireButton"), 0);
    EXPECT_EQ(h->GetPos("FireButton"), glm::vec2(0));
    h->SetSize("FireButton", 1.5f);
    h->SetOpacity("FireButton", 0.5f);
    h->Setpos("FireButton", 100, -20);
    Prefs::Reset();
    EXPECT_FLOAT_EQ(h->GetSize("FireButton"), 1.5f);
    EXPECT_FLOAT_EQ(h->size, 1.5f);
    EXPECT_FLOAT_EQ(h->GetTrans("FireButton"), 0.5f);
    EXPECT_EQ(h->GetPos("FireButton"), glm::vec2(100, -20));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireButtonx"), 100);
    PrefsHandler* dup = s.CreateObject("Prefs2")->AddComponent<PrefsHandler>();
    EXPECT_EQ(PrefsHandler::instance, h) << "a later duplicate does not replace the first";
    (void)dup;
}
}  // namespace
