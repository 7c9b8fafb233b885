/*
 * Checks that the authored weapon catalogue and mission objectives fit the code that indexes them.
 * The fixture loads the catalogue into a component on an inactive object, activates the object,
 * and then picks the component up through its static instance. The tests compare its lists with
 * the arrays of a default progress record and look scopes up by type and position. The objectives
 * test needs no fixture and loads its asset directly.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/JsonClassData.h"
#include "data/MissionObjectives.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
class CatalogueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* o = SceneManager::CreateScene("Test").CreateObject("Catalogue");
        // The object stays inactive until the asset is assigned, so activation finds testjson
        // already filled.
        o->SetActive(false);
        auto* c = o->AddComponent<JsonClassData>();
        std::string error;
        c->testjson.path = "data/WeaponCatalogue";
        c->testjson.asset = Assets::Load<TextAsset>(c->testjson.path, error);
        // A fatal failure here leaves SetUp early, and gtest then skips the test body, so the null
        // catalogue is not used.
        ASSERT_TRUE(c->testjson) << error;
        o->SetActive(true);
        catalogue = JsonClassData::instance;
    }
    JsonClassData* catalogue = nullptr;
};

TEST_F(CatalogueTest, AuthoredCatalogueMatchesTheProgressArrays) {
    ASSERT_NE(catalogue, nullptr);
    const JsonData& d = catalogue->gameJsonData;
    GameData g;
    EXPECT_EQ(d.riffle.size(), g.riffle.size());
    EXPECT_EQ(d.shotGun.size(), g.shotGun.size());
    EXPECT_EQ(d.sniper.size(), g.sniper.size());
    EXPECT_EQ(d.pistol.size(), g.pistol.size());
    EXPECT_EQ(d.scopes.purchaseWithGold.size(), g.scopes.size());
    for (auto* list : {&d.riffle, &d.shotGun, &d.sniper, &d.pistol})
        for (auto& w : *list) {
            for (auto* levels : {&w.muzzleUpgrdes, &w.muzzleUpgradeWithGold, &w.accuracyUpgrdes, &w.magzinePackUpgrdes,
                                 &w.magzineUpgradeWithAds, &w.skinPurchaseWithGold})
                EXPECT_EQ(levels->size(), 4u) << "levels 0 to 3 line up with the watched-advert arrays";
            // Equal neighbours pass; only a drop from one level to the next fails.
            EXPECT_TRUE(std::is_sorted(w.magzinePackUpgrdes.begin(), w.magzinePackUpgrdes.end()));
            for (int s : w.compatibleScope) EXPECT_TRUE(s >= 0 && s < 6);
        }
    EXPECT_EQ(d.riffle[0].purchaseWithGold, 0) << "the starting rifle is free";
}

TEST_F(CatalogueTest, CompatibleScopesByTypeAndPosition) {
    EXPECT_FALSE(catalogue->GetCompatibleScopes(4, 0));
    EXPECT_FALSE(catalogue->GetCompatibleScopes(0, 5)) << "outside the catalogue is none, not a crash";
    // Type 2 is the sniper list and type 3 the pistol list; position 1 is the second weapon in
    // each.
    auto second = catalogue->GetCompatibleScopes(2, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, catalogue->gameJsonData.sniper[1].compatibleScope);
    EXPECT_EQ(*catalogue->GetCompatibleScopes(3, 1), catalogue->gameJsonData.pistol[1].compatibleScope);
}

TEST(MissionObjectivesTest, EveryCampaignLevelHasItsObjectives) {
    std::string error;
    auto asset = Assets::Load<MissionObjectives>("data/MissionObjectives", error);
    ASSERT_TRUE(asset) << error;
    for (int level = 1; level <= 8; ++level) {
        // Levels come in groups of four, both numbers counted from 1: level 6 gives 5 / 4 + 1 = 2
        // and 5 % 4 + 1 = 2.
        ObjectiveText* t = asset->Find((level - 1) / 4 + 1, (level - 1) % 4 + 1);
        ASSERT_NE(t, nullptr) << "level " << level;
        EXPECT_EQ(t->ObjectiveTexts.size(), t->objectiveTypes.size());
        EXPECT_GT(t->Gold, 0);
    }
    EXPECT_EQ(asset->Find(3, 1), nullptr);
    EXPECT_EQ(asset->Find(1, 0), nullptr);
    EXPECT_STREQ(TypeName(asset->Find(1, 1)->objectiveTypes[0].objectiveType), "Headshot");
}
}  // namespace
