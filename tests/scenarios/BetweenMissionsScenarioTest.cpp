// Settings, the touch layout and the squad's outfits, clicked through on the built game's own screens
// and found again after the game is started anew.
#include <gtest/gtest.h>

#include <sstream>

#include "data/GameData.h"
#include "data/SaveLoadManager.h"
#include "platform/core/Files.h"
#include "scenarios/CompoundRun.h"

namespace {
bool Play(const TempFolder& data, const std::string& scene, double seconds, const std::string& input = "",
          bool autoplay = false) {
    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << data.path().string() << " --scene " << scene
        << " --seconds " << seconds << " --dump " << (data / "out.json");
    if (!input.empty()) cmd << " --input " << NINEFOLD_TEST_DIR << "/scenarios/" << input;
    if (autoplay) cmd << " --autoplay";
    cmd << " 2>" << (data / "stderr.txt");
    return std::system(cmd.str().c_str()) == 0;
}

const JsonValue& Profile(const JsonValue& dump) { return (*DumpFields(dump, "", "SingltonClass"))["profileData"]; }
float CameraSensitivity(const JsonValue& dump) {
    return (*DumpFields(dump, "/MainCamera", "CameraBehaviour"))["sensitivity"].get<float>();
}

// Pauses the Compound, opens the settings from the pause panel, holds camera + and goes back.
TEST(BetweenMissionsScenarioTest, SensitivityChangedInARunningMissionTurnsTheCameraAtOnceAndIsKept) {
    TempFolder data;
    ASSERT_TRUE(Play(data, "Compound", 9, "MissionSettings.json")) << ReadLog(data);
    JsonValue dump = ReadDump(data);
    EXPECT_NEAR(CameraSensitivity(dump), 0.35f, 1e-4);  // 0.2 and fifteen held frames, past the old 0.3 cap
    EXPECT_NEAR(Profile(dump)["normalSensitivity"].get<float>(), 0.35f, 1e-4);
    EXPECT_FALSE((*DumpObject(dump, "/HUD/Panels/Settings"))["active"].get<bool>());
    EXPECT_EQ(ReadLog(data).find("error"), std::string::npos) << ReadLog(data);

    ASSERT_TRUE(Play(data, "Compound", 2)) << ReadLog(data);
    EXPECT_NEAR(CameraSensitivity(ReadDump(data)), 0.35f, 1e-4);
}

// Drags the fire button on the layout editor of the main menu's settings and saves; the next mission's
// fire button stands where it was dropped.
TEST(BetweenMissionsScenarioTest, AFireButtonDraggedInTheLayoutEditorStandsThereInTheNextMission) {
    TempFolder data;
    ASSERT_TRUE(Play(data, "MainmenuStreet", 6, "LayoutEditor.json")) << ReadLog(data);
    EXPECT_EQ(ReadLog(data).find("error"), std::string::npos) << ReadLog(data);
    ASSERT_TRUE(Play(data, "Compound", 2)) << ReadLog(data);
    JsonValue dump = ReadDump(data);
    const JsonValue* fire = DumpFields(dump, "/HUD/Canvas/Mission/Fire", "RectTransform");
    ASSERT_TRUE(fire);
    // Dropped at (900, 420) on a 1280x720 screen; the button is anchored at the bottom-right corner.
    EXPECT_NEAR((*fire)["anchoredPosition"][0].get<float>(), 900 - 1280, 0.5);
    EXPECT_NEAR((*fire)["anchoredPosition"][1].get<float>(), 720 - 420, 0.5);
    const JsonValue* aim = DumpFields(dump, "/HUD/Canvas/Mission/Aim", "RectTransform");
    EXPECT_NEAR((*aim)["anchoredPosition"][0].get<float>(), -280, 0.5);  // the others stay put
}

// Buys Keisha's second outfit on the squad screen and leaves it; a fresh start finds it bought and worn.
TEST(BetweenMissionsScenarioTest, AnOutfitBoughtOnTheSquadScreenIsStoredAndWornAfterARestart) {
    TempFolder data;
    {
        const std::string before = Files::persistentDataPath();
        Files::SetDataPath(data.path());
        GameData g = SaveLoadManager::FirstRunGameData();
        g.platinumCoin = 100;
        ASSERT_TRUE(SaveLoadManager::SaveGameData(g));
        Files::SetDataPath(before);
    }
    ASSERT_TRUE(Play(data, "MainmenuStreet", 7, "SquadOutfit.json")) << ReadLog(data);
    EXPECT_EQ(ReadLog(data).find("error"), std::string::npos) << ReadLog(data);
    ASSERT_TRUE(Play(data, "MainmenuStreet", 1)) << ReadLog(data);
    JsonValue dump = ReadDump(data);
    EXPECT_EQ(Profile(dump)["CurrentKeishaTexture"], 1);
    EXPECT_EQ(Profile(dump)["keishaTexturesunlocked"][1], true);
    EXPECT_EQ((*DumpFields(dump, "", "SingltonClass"))["gameData"]["platinumCoin"], 60);
    const JsonValue* torso = DumpFields(dump, "/SquadScene/Keisha/Model/Hips/Spine/TorsoMesh", "MeshRenderer");
    ASSERT_TRUE(torso);
    EXPECT_EQ((*torso)["material"]["texture"], "textures/allies/keisha_urban");

    // And she wears it into the next mission (the bot closes the briefing; allies join at launch).
    ASSERT_TRUE(Play(data, "Streets", 12, "", true)) << ReadLog(data);
    dump = ReadDump(data);
    int worn = 0;
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "MeshRenderer" && c["fields"]["material"]["texture"] == "textures/allies/keisha_urban") ++worn;
    EXPECT_GT(worn, 0) << "no renderer in Streets wears the bought outfit";
}
}  // namespace
