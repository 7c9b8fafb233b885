// Plays the first mission headless from scripted input alone: a player who does nothing wins nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CompoundRun.h"
#include "platform/core/Files.h"
#include "platform/core/Reflect.h"
#include "support/TempFolder.h"

namespace {
// Plays once into a fresh temporary folder, then judges the outcome from two sides: the
// GameplayManager fields in the state dump and the save record decoded from disk. The helper
// returns -1 for an unreadable file, a failed decode or an absent key, so a lost save fails
// against the expected 1.
int SavedLevelsUnlocked(const TempFolder& data) {
    auto bytes = Files::ReadAll(data / "SavedGameData");
    if (!bytes) return -1;
    auto record = Files::DecodeCbor(*bytes);
    if (!record || !record->contains("levelsUnlocked")) return -1;
    return (*record)["levelsUnlocked"].get<int>();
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
