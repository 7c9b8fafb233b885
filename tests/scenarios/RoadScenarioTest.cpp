// The road a player walks: the splash, the main menu, the shop, the level select, the loadout and the
// first mission, clicked through on the on-screen buttons of the built game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>
#include <fstream>
#include <sstream>

#include "data/GameData.h"
#include "data/SaveLoadManager.h"
#include "platform/core/Files.h"
#include "platform/core/Reflect.h"
#include "scenarios/CompoundRun.h"
#include "support/TempFolder.h"

namespace {
// Runs the game from its boot scene, as a player starts it.
bool PlayRoad(const TempFolder& data, double seconds, const std::string& extra = "") {
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " --seconds " << seconds
        << " --dump " << (data / "out.json") << " " << extra << " 2>" << (data / "stderr.txt");
    return std::system(cmd.str().c_str()) == 0;
}

const JsonValue& Game(const JsonValue& dump) { return (*DumpFields(dump, "", "SingltonClass"))["gameData"]; }

void SeedGold(const TempFolder& data, int gold) {
    const std::string before = Files::persistentDataPath();
    Files::SetDataPath(data.path());
    GameData g = SaveLoadManager::FirstRunGameData();
    g.goldCoins = gold;
    ASSERT_TRUE(SaveLoadManager::SaveGameData(g));
    Files::SetDataPath(before);
}

TEST(RoadScenarioTest, TheGameOpensOnTheSplashAndGoesOnToTheMainMenu) {
    TempFolder data;
    ASSERT_TRUE(PlayRoad(data, 2)) << ReadLog(data);
    EXPECT_EQ(ReadDump(data)["scene"], "splash");
    ASSERT_TRUE(PlayRoad(data, 7)) << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    EXPECT_EQ(dump["scene"], "MainmenuStreet");
    const JsonValue* menu = DumpObject(dump, "/Menu/MenuCanvas");
    ASSERT_TRUE(menu);
    EXPECT_TRUE((*menu)["activeInHierarchy"].get<bool>());
    EXPECT_TRUE((*DumpObject(dump, "/Soldier"))["activeInHierarchy"].get<bool>());
    // A first-time player is pointed at the campaign.
    EXPECT_TRUE((*DumpObject(dump, "/Menu/MenuCanvas/CampaignHint"))["active"].get<bool>());
    EXPECT_EQ(ReadLog(data).find("error"), std::string::npos) << ReadLog(data);
}

// Buys the Magnum in the shop, chooses it in the loadout and starts level 1: the Compound opens through
// the loading screen with the Magnum in the player's hand and one energy bar charged.
TEST(RoadScenarioTest, AWeaponBoughtInTheShopGoesIntoTheFirstMission) {
    TempFolder data;
    SeedGold(data, 20000);
    ASSERT_TRUE(PlayRoad(data, 40, std::string("--input ") + NINEFOLD_TEST_DIR + "/scenarios/Road.json"))
        << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    ASSERT_EQ(dump["scene"], "Compound") << ReadLog(data);
    const JsonValue& g = Game(dump);
    EXPECT_EQ(g["pistol"][1]["unlocked"], true);
    EXPECT_EQ(g["goldCoins"], 20000 - 8000);  // the catalogue's price of the Magnum
    EXPECT_EQ(g["energyBars"], 9);
    EXPECT_TRUE(DumpObject(dump, "/Player/ViewPivot/Holder/Hand/Pistol1"));
    EXPECT_FALSE(DumpObject(dump, "/Player/ViewPivot/Holder/Hand/Pistol0"));
    bool started = false;
    std::ifstream analytics(data / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        started |= JsonValue::parse(line)["name"] == "Episode_Start_1_Compound";
    EXPECT_TRUE(started);

    // The purchase was saved at once: the next start finds the Magnum owned.
    ASSERT_TRUE(PlayRoad(data, 1)) << ReadLog(data);
    EXPECT_EQ(Game(ReadDump(data))["pistol"][1]["unlocked"], true);
}

// The menus are heard: their music plays from the moment the menu opens.
TEST(RoadScenarioTest, TheMainMenuPlaysItsMusic) {
    TempFolder data;
    ASSERT_TRUE(PlayRoad(data, 7, "--audio-out " + (data / "menu.wav"))) << ReadLog(data);
    std::ifstream wav(data / "menu.wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(wav)), {});
    ASSERT_GT(bytes.size(), 44u);
    // 16-bit samples after the header; the splash is silent, the menu is not.
    auto rms = [&](double from, double to, int rate, int channels) {
        const auto* s = reinterpret_cast<const std::int16_t*>(bytes.data() + 44);
        const std::size_t n = (bytes.size() - 44) / 2;
        std::size_t a = static_cast<std::size_t>(from * rate) * channels, b = static_cast<std::size_t>(to * rate) * channels;
        double sum = 0;
        for (std::size_t i = a; i < b && i < n; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(b - a)) / 32768.0;
    };
    std::int32_t rate = 0;
    std::int16_t channels = 0;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    ASSERT_GT(rate, 0);
    EXPECT_LT(rms(0.5, 1.5, rate, channels), 0.001);
    EXPECT_GT(rms(6.0, 7.0, rate, channels), 0.02);
}
}  // namespace
