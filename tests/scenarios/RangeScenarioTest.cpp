// The firing range as authored: it loads through the boot scene, its barrel cluster goes off together
// and takes the soldier behind it along, and walking up to its mounted gun puts the player behind it.
#include <gtest/gtest.h>

#include "damage/CharacterDamage.h"
#include "menus/LevelselectionManager.h"
#include "mission/GameplayManager.h"
#include "mission/SharedEventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"
#include "weapons/Barrel.h"
#include "weapons/CharacterInventory.h"
#include "weapons/MachineGunBehavior.h"
#include "weapons/WeaponBehavior.h"

namespace {
class RangeScenarioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        LevelselectionManager::currentLevel = 1;
        GameplayManager::LevelCurrentLevel = 0;
        std::string error;
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Engine::Step(Engine::kHeadlessFrame);
        ASSERT_TRUE(SceneLoader::LoadNow("Range", error)) << error;
        gm = GameplayManager::Instance;
        ASSERT_TRUE(gm);
        Run(12);
        ASSERT_TRUE(gm->isPlayerLaunched);
        player = gm->mainPlayer.get();
        ASSERT_TRUE(player);
    }
    template <class T>
    T* At(const char* path) {
        SceneObject* o = SceneManager::FindPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    GameplayManager* gm = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(RangeScenarioTest, TheBarrelClusterGoesOffTogetherAndTakesTheSoldierBehindItAlong) {
    int explosions = 0;
    SharedEventManager::Instance->OnExplosion.AddListener([&explosions] { ++explosions; });
    Barrel* shot = At<Barrel>("/Range/Barrel0");
    CharacterDamage* behind = At<CharacterDamage>("/Range/Soldier0");
    CharacterDamage* far = At<CharacterDamage>("/Range/Soldier2");
    ASSERT_TRUE(shot && behind && far);
    shot->OnHit(shot->health);
    EXPECT_EQ(explosions, 3) << "the three barrels of the cluster";
    EXPECT_TRUE(behind->isDead);
    EXPECT_FALSE(far->isDead);
    Run(1);
    EXPECT_TRUE(At<Barrel>("/Range/Barrel3")) << "the next cluster is out of reach";
}

TEST_F(RangeScenarioTest, WalkingIntoTheMountedGunsVolumePutsThePlayerBehindTheGun) {
    MachineGunBehavior* gun = At<MachineGunBehavior>("/Range/MountedGun");
    ASSERT_TRUE(gun);
    const glm::vec3 start = player->transform().position();
    const glm::vec3 volume = SceneManager::FindPath("/Range/MountedGun/Trigger")->transform().position();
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
    SceneObject* interact = SceneManager::FindPath("/HUD/Canvas/InteractButton");
    ASSERT_TRUE(interact);
    EXPECT_TRUE(interact->activeSelf());
    gm->OnInteraction();
    Run(MachineGunBehavior::kLeaveTime + 0.5);
    EXPECT_FALSE(interact->activeSelf());
    EXPECT_EQ(MachineGunBehavior::inUse, nullptr);
    EXPECT_NE(player->GetComponent<CharacterInventory>()->GetSelectedWeapon(),
              gun->weaponInstance ? gun->weaponInstance->GetComponent<WeaponBehavior>() : nullptr);
    EXPECT_LT(glm::distance(player->transform().position(), gun->cancelPoint->position()), 0.5f);
}
}  // namespace
