// Plays the first mission headless from scripted input alone and checks that winning it unlocked and
// saved the next level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CompoundRun.h"
#include "platform/core/Files.h"
#include "platform/core/Reflect.h"
#include "support/TempFolder.h"

namespace {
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
    ASSERT_TRUE(PlayCompoundFile(data, input, 45)) << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    const JsonValue* gm = DumpFields(dump, "", "GameplayManager");
    ASSERT_TRUE(gm) << "no mission controller in the dump";
    EXPECT_TRUE((*gm)["isPlayerLaunched"].get<bool>());
    EXPECT_TRUE((*gm)["levelCompleted"].get<bool>());
    EXPECT_FALSE((*gm)["levelFailed"].get<bool>());
    EXPECT_EQ(SavedLevelsUnlocked(data), 2);
    // Still walking after the win, the player ends against the depot's front wall (z = 27), not inside it.
    const JsonValue* player = DumpObject(dump, "/Player");
    ASSERT_TRUE(player);
    EXPECT_GT((*player)["position"][2].get<double>(), 25.0);
    EXPECT_LT((*player)["position"][2].get<double>(), 27.0);
}

TEST(CompoundScenarioTest, APlayerWhoDoesNothingStandsReadyAndWinsNothing) {
    TempFolder data;
    ASSERT_TRUE(PlayCompound(data, "", 20)) << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    const JsonValue* gm = DumpFields(dump, "", "GameplayManager");
    ASSERT_TRUE(gm);
    EXPECT_TRUE((*gm)["isPlayerLaunched"].get<bool>());
    EXPECT_FALSE((*gm)["levelCompleted"].get<bool>());
    EXPECT_EQ(SavedLevelsUnlocked(data), 1);
}
}  // namespace
