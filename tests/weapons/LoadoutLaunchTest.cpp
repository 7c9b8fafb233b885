// The loadout's selections equip the player when the mission launches.
#include <gtest/gtest.h>

#include "mission/MissionFixture.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

namespace {

class LoadoutLaunchTest : public MissionFixture {
protected:
    // Spawns the player through a real mission launch. Loadout and catalogue choices must be in
    // place before the call, as the equipping happens during Launch and the one frame after it.
    // Returns null when no player came out, so callers assert the result before reading it.
    CharacterInventory* LaunchAtLevel(int campaignLevel) {
        LevelselectionManager::currentLevel = campaignLevel;
        GameplayManager::LevelCurrentLevel = 1;
        Build({{"Depot"}}, [](Level&, GameplayManager& g) {
            std::string error;
            g.assaultPlayer.mainPlayer.path = "templates/Player";
            g.assaultPlayer.mainPlayer.asset = Assets::Load<Template>("templates/Player", error);
        });
        gm->Launch();
        Frames(1);
        SceneObject* player = gm->mainPlayer.get();
        return player ? player->GetComponent<CharacterInventory>() : nullptr;
    }
};

// The catalogue's equipSkin of 2 has to come out as the colour of skins[2] on the first renderer,
// and its grenade count of 3 as the ammo of projectiles[0].
TEST_F(LoadoutLaunchTest, LevelFiveLaunchesTheChosenSniperWithScopeFiveAndItsSkin) {
    WeaponLoadout::primaryWeaponType = 2;
    WeaponLoadout::primaryWeaponIndex = 1;
    WeaponLoadout::secondaryWeaponIndex = 1;
    game().sniper[1].equipSkin = 2;
    game().grenade = 3;
    CharacterInventory* inventory = LaunchAtLevel(5);
    ASSERT_TRUE(inventory);
    ASSERT_EQ(inventory->weaponList.size(), 2u);
    WeaponBehavior* sniper = inventory->weaponList[0].get();
    EXPECT_EQ(sniper->gameObject().name, "Sniper1");
    EXPECT_EQ(inventory->weaponList[1]->gameObject().name, "Pistol1");
    // No scope is picked above, so index 5 comes out of the launch itself.
    EXPECT_EQ(inventory->currentPrimaryScopeIndex, 5);
    EXPECT_EQ(sniper->currentScope.get(), sniper->scopes[5].get());
    EXPECT_TRUE(sniper->scopes[5]->activeSelf());
    EXPECT_EQ(sniper->skinnedMeshRenderers[0]->material.color, sniper->skins[2].color);
    EXPECT_EQ(inventory->projectiles[0]->ammo, 3);
    EXPECT_EQ(inventory->GetSelectedWeapon(), sniper);
}

// Sets no loadout of its own: the launch level is its only input.
TEST_F(LoadoutLaunchTest, TheFirstLevelsLaunchWithTheKnife) {
    CharacterInventory* inventory = LaunchAtLevel(1);
    ASSERT_TRUE(inventory);
    ASSERT_FALSE(inventory->weaponList.empty());
    EXPECT_EQ(inventory->weaponList[0]->gameObject().name, "Knife");
    EXPECT_TRUE(inventory->weaponList[0]->infiniteAmmo);
}

}  // namespace
