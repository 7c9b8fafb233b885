// The firing range as authored: it loads through the boot scene, its barrel cluster goes off together
// and takes the soldier behind it along, and walking up to its mounted gun puts the player behind it.
#include <gtest/gtest.h>

#include "../mission/MissionSceneFixture.h"
#include "damage/CharacterDamage.h"
#include "mission/SharedEventManager.h"
#include "weapons/Barrel.h"
#include "weapons/CharacterInventory.h"
#include "weapons/MachineGunBehavior.h"
#include "weapons/WeaponBehavior.h"

namespace {
// Drives the loaded scene in process: one test hits a barrel and counts explosion events, the
// other moves the player's transform into the gun's trigger, checks the mounted state and leaves
// through the interaction call.
class RangeScenarioTest : public MissionSceneFixture {
protected:
    RangeScenarioTest() : MissionSceneFixture({"Range", 1, 12}) {}
    void SetUp() override {
        MissionSceneFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this stops
        // before gm is dereferenced.
        if (HasFatalFailure()) return;
        player = gm->mainPlayer.get();
        ASSERT_TRUE(player);
    }
    SceneObject* player = nullptr;
};

TEST_F(RangeScenarioTest, TheBarrelClusterGoesOffTogetherAndTakesTheSoldierBehindItAlong) {
    int explosions = 0;
    SharedEventManager::Instance->OnExplosion.AddListener([&explosions] { ++explosions; });
    Barrel* shot = Get<Barrel>("/Range/Barrel0");
    CharacterDamage* behind = Get<CharacterDamage>("/Range/Soldier0");
    CharacterDamage* far = Get<CharacterDamage>("/Range/Soldier2");
    ASSERT_TRUE(shot && behind && far);
    // The damage equals the barrel's whole remaining health. No frame runs before the count is
    // checked, so the chain has to finish inside this call.
    shot->OnHit(shot->health);
    EXPECT_EQ(explosions, 3) << "the three barrels of the cluster";
    EXPECT_TRUE(behind->isDead);
    EXPECT_FALSE(far->isDead);
    Run(1);
    EXPECT_TRUE(Get<Barrel>("/Range/Barrel3")) << "the next cluster is out of reach";
}

TEST_F(RangeScenarioTest, WalkingIntoTheMountedGunsVolumePutsThePlayerBehindTheGun) {
    MachineGunBehavior* gun = Get<MachineGunBehavior>("/Range/MountedGun");
    ASSERT_TRUE(gun);
    const glm::vec3 start = player->transform().position();
    const glm::vec3 volume = At("/Range/MountedGun/Trigger")->transform().position();
    // Steps along a straight line at the starting height, one frame each so the game can react: i
    // = 30 is halfway, i = 60 the volume's centre. It stops once the gun has an operator, so the
    // walk no longer moves a player who is being mounted.
    for (int i = 0; i <= 60 && !gun->machineGunOperator; ++i) {
        player->transform().SetPosition(glm::mix(start, glm::vec3(volume.x, start.y, volume.z), i / 60.0f));
        Frames(1);
    }
    ASSERT_EQ(gun->machineGunOperator.get(), &player->transform());
    Run(1);
    EXPECT_EQ(player->transform().parent(), gun->operatePoint.get());
    ASSERT_TRUE(gun->weaponInstance);
    EXPECT_EQ(player->GetComponent<CharacterInventory>()->GetSelectedWeapon(),
              gun->weaponInstance->GetComponent<WeaponBehavior>());

    // The interact button is the way off the gun.
    SceneObject* interact = At("/HUD/Canvas/InteractButton");
    ASSERT_TRUE(interact);
    EXPECT_TRUE(interact->activeSelf());
    gm->OnInteraction();
    Run(MachineGunBehavior::kLeaveTime + 0.5);
    EXPECT_FALSE(interact->activeSelf());
    EXPECT_EQ(MachineGunBehavior::inUse, nullptr);
    // The mounted weapon may be gone by now; the comparison is then with null, which still demands
    // that the player has some weapon selected.
    EXPECT_NE(player->GetComponent<CharacterInventory>()->GetSelectedWeapon(),
              gun->weaponInstance ? gun->weaponInstance->GetComponent<WeaponBehavior>() : nullptr);
    EXPECT_LT(glm::distance(player->transform().position(), gun->cancelPoint->position()), 0.5f);
}
}  // namespace
