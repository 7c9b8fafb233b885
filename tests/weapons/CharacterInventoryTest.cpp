/*
 * An inventory on a soldier object is wired by hand to weapons and boosts, and the tests then
 * check how it passes on amounts and switches objects on and off. Each item sits on its own scene
 * object, so its active flag can be read separately. The lists must be filled before the setters
 * or the selection are called.
 */
#include "weapons/CharacterInventory.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "weapons/BoostBehavior.h"
#include "weapons/WeaponBehavior.h"
#include "support/EngineFixture.h"

namespace {

class CharacterInventoryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        inventory = scene->CreateObject("Soldier")->AddComponent<CharacterInventory>();
    }
    WeaponBehavior* Weapon(const char* name) { return scene->CreateObject(name)->AddComponent<WeaponBehavior>(); }
    Scene* scene = nullptr;
    CharacterInventory* inventory = nullptr;
};

TEST_F(CharacterInventoryTest, ConsumablesFillThrowablesAndBoost) {
    WeaponBehavior* grenade = Weapon("Grenade");
    WeaponBehavior* molotov = Weapon("Molotov");
    auto* medkit = scene->CreateObject("Medkit")->AddComponent<BoostBehavior>();
    inventory->projectiles = {Ref<WeaponBehavior>(grenade), Ref<WeaponBehavior>(molotov)};
    inventory->boosts = {Ref<BoostBehavior>(medkit)};
    ISetInventory* set = inventory;
    // The amounts go by position in the list: 3 to the grenade and 0 to the molotov. Each becomes
    // both the ammo and its maximum.
    set->SetProjectiles(3, 0);
    set->SetBoosts(4);
    EXPECT_EQ(grenade->ammo, 3);
    EXPECT_EQ(grenade->maxAmmo, 3);
    EXPECT_EQ(molotov->ammo, 0);
    EXPECT_EQ(molotov->maxAmmo, 0);
    EXPECT_EQ(medkit->amount, 4);
}

TEST_F(CharacterInventoryTest, OnlyTheSelectedWeaponIsShown) {
    WeaponBehavior* primary = Weapon("Primary");
    WeaponBehavior* secondary = Weapon("Secondary");
    inventory->weaponList = {Ref<WeaponBehavior>(primary), Ref<WeaponBehavior>(secondary)};
    EXPECT_EQ(inventory->SelectWeapon(0), &primary->gameObject());
    EXPECT_EQ(inventory->SelectWeapon(1), &secondary->gameObject());
    EXPECT_FALSE(primary->gameObject().activeSelf());
    EXPECT_TRUE(secondary->gameObject().activeSelf());
    // With two entries, index 2 is one past the end. The call returns null and leaves the current
    // weapon as it was.
    EXPECT_EQ(inventory->SelectWeapon(2), nullptr) << "no such entry";
    EXPECT_EQ(inventory->currentWeapon.get(), secondary);
    // Hides the selected weapon without another taking its place.
    inventory->DeactivateWeapon();
    EXPECT_FALSE(secondary->gameObject().activeSelf());
}

}  // namespace
