/*
 * Pins down the defaults and lookups of the two saved records, how JSON is applied to them, and
 * the experience steps between ranks. The records are built in memory, so no save file is
 * involved; only the rank test loads an asset. Several checks depend on array positions, because
 * weapon ids and types are turned into indices before a record is reached.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/RankData.h"
#include "platform/core/Assets.h"
#include "platform/core/Json.h"

TEST(GameDataTest, FirstRunRecordHoldsTheDefaults) {
    GameData g;
    g.InitializeGunNames();
    g.initializeObjectives();
    EXPECT_EQ(g.goldCoins, 3500);
    EXPECT_EQ(g.platinumCoin, 0);
    EXPECT_EQ(g.grenade, 4);
    EXPECT_EQ(g.fireBottle, 4);
    EXPECT_EQ(g.medKits, 4);
    EXPECT_EQ(g.levelsUnlocked, 1);
    EXPECT_EQ(g.energyBars, 10);
    EXPECT_EQ(g.totalGoldCoins, 3500);
    // Counts the unlocked entries, each true flag adding 1; the generic parameter lets it take
    // weapon and scope arrays alike.
    auto owned = [](auto& arr) {
        int n = 0;
        for (auto& w : arr) n += w.unlocked;
        return n;
    };
    EXPECT_TRUE(g.riffle[0].unlocked);
    EXPECT_TRUE(g.pistol[0].unlocked);
    // With the two checks above, a total of 2 proves that no other gun is owned.
    EXPECT_EQ(owned(g.riffle) + owned(g.pistol) + owned(g.shotGun) + owned(g.sniper), 2);
    EXPECT_EQ(owned(g.scopes), 0);
    for (auto* arr : {&g.riffle[0], &g.riffle[4], &g.sniper[1], &g.pistol[1], &g.shotGun[0]}) {
        EXPECT_TRUE(arr->skin[0].unlocked);
        EXPECT_FALSE(arr->skin[1].unlocked || arr->skin[2].unlocked || arr->skin[3].unlocked);
    }
    for (auto& a : g.achievements) EXPECT_FALSE(a.unlocked || a.claimed);
    EXPECT_EQ(g.achievements.size(), 33u);
    EXPECT_EQ(g.objectivesDone.size(), 10u);
}

TEST(GameDataTest, PrimaryIndexConversionAndWeaponLookUp) {
    // Ids 0 to 4 keep their value, 7 and 9 both become position 1, and the other ids tried,
    // negative ones included, fall back to 0.
    struct Case {
        int id, position;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 1}, {9, 1}, {5, 0}, {6, 0}, {8, 0}, {10, 0}, {-1, 0}};
    for (auto c : cases) {
        EXPECT_EQ(GameData::PrimaryWeaponIndexConverter(c.id), c.position) << "id " << c.id;
        EXPECT_EQ(ProfileData::PrimaryWeaponIndexConverter(c.id), c.position) << "id " << c.id;
    }
    GameData g;
    g.sniper[1].equipSkin = 2;
    g.pistol[1].equipSkin = 3;
    // The type picks the array and the converted id the place in it: type 2 with id 7 gives
    // sniper[1], while id 6 falls back to sniper[0]. Type 1 with id 9 still gives the first
    // shotgun, although the converter alone maps 9 to 1.
    EXPECT_EQ(g.GetSelectedPrimaryWeaponProperty(2, 7), &g.sniper[1]);
    EXPECT_EQ(g.GetSelectedPrimaryWeaponProperty(2, 6), &g.sniper[0]);
    EXPECT_EQ(g.GetSelectedPrimaryWeaponProperty(1, 9), &g.shotGun[0]);
    EXPECT_EQ(g.GetSelectedPrimaryWeaponProperty(0, 3), &g.riffle[3]);
    EXPECT_EQ(g.GetSelectedPrimaryWeaponProperty(3, 0), nullptr);
    EXPECT_EQ(g.GetSelectedSecondaryWeaponProperty(1, 0), nullptr);
    EXPECT_EQ(g.GetSelectedSecondaryWeaponProperty(0, 5), nullptr) << "out of range is none, not a crash";
    EXPECT_EQ(g.GetCurrentPrimaryWeaponSkin(2, 9), 2);
    EXPECT_EQ(g.GetCurrentSecondaryWeaponSkin(0, 1), 3);
}

TEST(GameDataTest, ProfileDefaultsOwnOnlyTheFirstOutfits) {
    ProfileData p;
    // The second outfit starts out unlocked, so the expected {true, false} shows that the
    // initialiser also clears flags and does not only set the first.
    p.keishaTexturesunlocked = {true, true};
    p.initializeKeishaTextures();
    p.initializeKTacoTextures();
    p.initializeAKTextures();
    p.initializeSPASTextures();
    EXPECT_EQ(p.playerName, "origin");
    EXPECT_EQ(p.rankName, "Noob");
    EXPECT_FLOAT_EQ(p.normalSensitivity, 0.2f);
    EXPECT_FLOAT_EQ(p.aimSensitivity, 0.1f);
    EXPECT_TRUE(p.isFirstLaunch && p.weaponVisit && p.profileVisit && p.campaignWalkThrough && p.gunSelectionHelp);
    EXPECT_FALSE(p.KeishaUnlocked || p.TacoUnlocked);
    EXPECT_EQ(p.keishaTexturesunlocked, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(p.TacoTexturesUnlocked, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(p.AllyAkTextureUnlocked, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(p.AllySPAStexturesUnlocked, (std::array<bool, 3>{true, false, false}));
}

TEST(GameDataTest, JsonFillsKnownKeysAndRejectsWrongKinds) {
    GameData g;
    std::string error;
    // The list must have its full five entries; an empty object leaves that entry as it was, and
    // the unknown key is ignored.
    ASSERT_TRUE(Json::FromJson(R"({"goldCoins": 12, "somethingElse": [1,2], "riffle": [{}, {"unlocked": true}, {}, {}, {}]})", g, error));
    EXPECT_EQ(g.goldCoins, 12);
    EXPECT_TRUE(g.riffle[1].unlocked);
    EXPECT_EQ(g.grenade, 4) << "fields left out keep their defaults";
    // Two entries against an array of five is an error, not a partial fill, and the message starts
    // with the given file name and the field.
    EXPECT_FALSE(Json::FromJson(R"({"riffle": [{}, {}]})", g, error, "x.json")) << "fixed lengths hold";
    EXPECT_NE(error.find("x.json: riffle"), std::string::npos) << error;
    EXPECT_FALSE(Json::FromJson(R"({"goldCoins": "lots"})", g, error, "x.json"));
    EXPECT_NE(error.find("goldCoins"), std::string::npos) << error;
}

TEST(GameDataTest, RankStepsEvery320AndStopsAtNine) {
    std::string error;
    auto ranks = Assets::Load<RankData>("data/RankData", error);
    ASSERT_TRUE(ranks) << error;
    // Values sit on both sides of a step: 319 is still rank 0 and 320 is rank 1. 3200 / 320 would
    // be 10, but the rank is held at 9, and negative experience counts as rank 0.
    struct Case {
        int xp, rank;
    } cases[] = {{0, 0}, {319, 0}, {320, 1}, {639, 1}, {3199, 9}, {3200, 9}, {100000, 9}, {-5, 0}};
    for (auto c : cases) EXPECT_EQ(ranks->GetRank(c.xp), c.rank) << c.xp;
    EXPECT_EQ(ranks->GetRankTitle(0), "Noob");
    EXPECT_EQ(ranks->GetNextRankXP(0), 320);
    // The last rank has no next one, which is reported as 0.
    EXPECT_EQ(ranks->GetNextRankXP(9), 0);
}
