// The difficulty table: the shipped one loads with a row per level and gets no easier as the
// campaign goes on; a broken row is refused naming the file and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DifficultyTable.h"
#include "platform/core/Assets.h"
#include "platform/core/Json.h"
#include "support/EngineFixture.h"

namespace {
// Adds nothing to EngineFixture, but gives these tests a suite name of their own and the engine
// set up around each.
class DifficultyTableTest : public EngineFixture {};

// Reads the asset again on each call, so a caller may damage its copy without spoiling the next
// one. A failed read is recorded as a test failure and yields a default JsonValue, so no empty
// result is dereferenced.
JsonValue Shipped() {
    std::string error;
    auto j = Assets::ReadJson(DifficultyTable::kAsset, error);
    EXPECT_TRUE(j) << error;
    return j ? *j : JsonValue();
}

TEST_F(DifficultyTableTest, TheShippedTableHasEveryLevelAndLaterLevelsAreNoEasier) {
    std::string error;
    auto table = Assets::Load<DifficultyTable>(DifficultyTable::kAsset, error);
    ASSERT_TRUE(table) << error;
    // Stops the test here on a wrong count, since the loop below asks for rows 1 to 8.
    ASSERT_EQ(table->levels.size(), 8u);
    // Starts at 2 so that each row has one before it: 2 is held against 1, and 8 against 7. Equal
    // neighbours pass.
    for (int level = 2; level <= 8; ++level) {
        const DifficultyLevel& before = table->Row(level - 1);
        const DifficultyLevel& row = table->Row(level);
        EXPECT_EQ(row.level, level);
        EXPECT_GE(row.soldierHealth, before.soldierHealth) << level;
        EXPECT_GE(row.accuracy, before.accuracy) << level;
        EXPECT_GE(row.waveSize, before.waveSize) << level;
        EXPECT_GE(row.grenadierShare, before.grenadierShare) << level;
    }
    // The loop would accept a table that is flat throughout, so these two ask for a real rise
    // between the ends.
    EXPECT_GT(table->Row(8).soldierHealth, table->Row(1).soldierHealth);
    EXPECT_GT(table->Row(8).accuracy, table->Row(1).accuracy);
    // Addresses are compared, not values: 0 must give the very row of level 1, and 12 that of
    // level 8.
    EXPECT_EQ(&table->Row(0), &table->Row(1)) << "levels outside the campaign take the nearer end";
    EXPECT_EQ(&table->Row(12), &table->Row(8));
}

TEST_F(DifficultyTableTest, ABrokenRowIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(JsonValue&)> breakIt;
        // Text the error must contain. Indexes count from zero, so levels[7] is level 8; swapping
        // indexes 3 and 4 puts level 5 where 4 belongs, and the first misplaced row is the one
        // named.
        const char* names;
    } cases[] = {
        {"a text for a number", [](JsonValue& j) { j["levels"][2]["accuracy"] = "high"; }, "levels[2].accuracy"},
        {"no health at all", [](JsonValue& j) { j["levels"][0]["soldierHealth"] = 0; }, "levels[0].soldierHealth"},
        {"a share past the whole", [](JsonValue& j) { j["levels"][7]["grenadierShare"] = 1.5; }, "levels[7].grenadierShare"},
        {"a wave of nobody", [](JsonValue& j) { j["levels"][4]["waveSize"] = 0; }, "levels[4].waveSize"},
        {"rows out of order", [](JsonValue& j) { std::swap(j["levels"][3], j["levels"][4]); }, "levels[3].level"},
        {"a level missing", [](JsonValue& j) { j["levels"].erase(7); }, "levels: needs one row for each level"},
        {"a misspelt field", [](JsonValue& j) { j["levels"][1]["acuracy"] = 1; }, "acuracy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonValue j = Shipped();
        c.breakIt(j);
        std::string error;
        EXPECT_FALSE(DifficultyTable::FromValue(j, "data/Difficulty.json", error));
        EXPECT_NE(error.find("data/Difficulty.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
    // The untouched table passes through the same call, which shows that the refusals above come
    // from the edits.
    std::string error;
    EXPECT_TRUE(DifficultyTable::FromValue(Shipped(), "data/Difficulty.json", error)) << error;
}
}  // namespace
