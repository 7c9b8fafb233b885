// Plays the first mission headless from scripted input alone and checks that winning it unlocked and
// saved the next level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Files.h"
#include "platform/Reflect.h"
#include "support/TempFolder.h"

namespace {
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Play(const TempFolder& data, const std::string& input, int seconds) {
    std::string cmd = std::string(NINEFOLD_BINARY) + " --headless --data-dir " + data.path().string() +
                      " --scene Compound --input " + input + " --seconds " + std::to_string(seconds) + " --dump " +
                      (data / "out.json") + " 2>" + (data / "stderr.txt");
    return std::system(cmd.c_str());
}

const JsonValue* Fields(const JsonValue& dump, const std::string& type) {
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == type) return &c["fields"];
    return nullptr;
}

int SavedLevelsUnlocked(const TempFolder& data) {
    auto bytes = Files::ReadAll(data / "SavedGameData");
    if (!bytes) return -1;
    auto record = Files::DecodeCbor(*bytes);
    if (!record || !record->contains("levelsUnlocked")) return -1;
    return (*record)["levelsUnlocked"].get<int>();
}

TEST(CompoundScenarioTest, WalkingThroughTheGateToTheDepotWinsTheMission) {
    TempFolder data;
    const std::string input = std::string(NINEFOLD_TEST_DIR) + "/scenarios/Compound-complete.json";
    ASSERT_EQ(Play(data, input, 45), 0) << ReadText(data / "stderr.txt");
    std::ifstream in(data / "out.json");
    JsonValue dump = JsonValue::parse(in);
    const JsonValue* gm = Fields(dump, "GameplayManager");
    ASSERT_TRUE(gm) << "no mission controller in the dump";
    EXPECT_TRUE((*gm)["isPlayerLaunched"].get<bool>());
    EXPECT_TRUE((*gm)["levelCompleted"].get<bool>());
    EXPECT_FALSE((*gm)["levelFailed"].get<bool>());
    EXPECT_EQ(SavedLevelsUnlocked(data), 2);
    // Still walking after the win, the player ends against the depot's front wall (z = 27), not inside it.
    for (auto& o : dump["objects"])
        if (o["path"] == "/Player") {
            EXPECT_GT(o["position"][2].get<double>(), 25.0);
            EXPECT_LT(o["position"][2].get<double>(), 27.0);
        }
}

TEST(CompoundScenarioTest, APlayerWhoDoesNothingStandsReadyAndWinsNothing) {
    TempFolder data;
    TempFolder script;
    std::ofstream(script / "idle.json") << R"({"events": []})";
    ASSERT_EQ(Play(data, script / "idle.json", 20), 0) << ReadText(data / "stderr.txt");
    std::ifstream in(data / "out.json");
    JsonValue dump = JsonValue::parse(in);
    const JsonValue* gm = Fields(dump, "GameplayManager");
    ASSERT_TRUE(gm);
    EXPECT_TRUE((*gm)["isPlayerLaunched"].get<bool>());
    EXPECT_FALSE((*gm)["levelCompleted"].get<bool>());
    EXPECT_EQ(SavedLevelsUnlocked(data), 1);
}
}  // namespace
