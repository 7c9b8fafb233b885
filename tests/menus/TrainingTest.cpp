// The training ground as a player meets it: TRAINING on the main menu opens it without energy, its
// briefing names it, its crate refills the guns, its targets stand up again round after round, and
// the last round down or the clock run out puts the player back at the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/CharacterDamage.h"
#include "effects/OnEnableEvents.h"
#include "menus/MenuSceneFixture.h"
#include "mission/ResupplyPoint.h"
#include "npc/EnemyBehavior.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

namespace {
class TrainingTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Physics::LoadProjectSettings(error)) << error;
        Profile().isFirstLaunch = false;  // no tutorial over the range
        Open("MainmenuStreet");
        Run(1);
        energy = Game().energyBars;
        ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/Training"));
        ASSERT_TRUE(RunUntil([] { return InScene("Range") && GameplayManager::Instance; }, 10));
        gm = GameplayManager::Instance;
        ASSERT_TRUE(RunUntil([this] { return gm->isPlayerLaunched; }, 15));
    }
    static bool InScene(const char* name) {
        return SceneManager::ActiveScene() && SceneManager::ActiveScene()->name() == name;
    }
    template <class F>
    static bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 0.25) Run(0.25);
        return done();
    }
    // Every target standing now: the soldiers of the range that are alive.
    static std::vector<CharacterDamage*> Standing() {
        std::vector<CharacterDamage*> out;
        for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>())
            if (auto* d = e->GetComponent<CharacterDamage>(); d && !d->isDead && e->gameObject().activeInHierarchy())
                out.push_back(d);
        return out;
    }
    static void DownAll() {
        for (CharacterDamage* d : Standing()) d->OnHit(100000, d->transform().position(), {0, 0, 1}, nullptr, nullptr);
    }
    GameplayManager* gm = nullptr;
    int energy = 0;
};

TEST_F(TrainingTest, ThreeRoundsOfTargetsThenBackToTheMenu) {
    EXPECT_EQ(Game().energyBars, energy) << "training is free";
    EXPECT_EQ(Get<Text>("/HUD/Canvas/Briefing/Name")->text, "TRAINING GROUND");
    EXPECT_EQ(Get<Text>("/HUD/Canvas/Briefing/Episode")->text, "") << "no episode number";

    const char* notices[] = {"/RangeHud/Round2", "/RangeHud/Round3", "/RangeHud/AllDown"};
    const std::size_t sizes[] = {4, 4, 5};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_EQ(Standing().size(), sizes[round]);
        DownAll();
        Run(1.5);
        EXPECT_TRUE(Shown(notices[round]));
    }
    EXPECT_TRUE(Standing().empty());
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Range") << "the last line shows a while first";
    ASSERT_TRUE(RunUntil([] { return InScene("MainmenuStreet"); }, 8));
    EXPECT_EQ(Game().energyBars, energy);
}

TEST_F(TrainingTest, TheClockEndsItWhereverThePlayerIs) {
    SceneObject* clock = At("/Range/Clock");
    ASSERT_TRUE(clock && clock->activeInHierarchy()) << "running since the player took control";
    EXPECT_FLOAT_EQ(clock->GetComponent<OnEnableEvents>()->delay, 240);
    // The same clock, wound down to two seconds.
    clock->SetActive(false);
    clock->GetComponent<OnEnableEvents>()->delay = 2;
    clock->SetActive(true);
    Run(2.5);
    EXPECT_TRUE(Shown("/RangeHud/TimeUp"));
    EXPECT_FALSE(Standing().empty());
    ASSERT_TRUE(RunUntil([] { return InScene("MainmenuStreet"); }, 8));
}

TEST_F(TrainingTest, TheCrateRefillsEveryGunAndAgainAfterItsPause) {
    SceneObject* player = gm->mainPlayer.get();
    ASSERT_TRUE(player);
    auto* inventory = player->GetComponent<CharacterInventory>();
    ASSERT_FALSE(inventory->weaponList.empty());
    // The pistol in hand (a new player's other weapon is the knife, which needs no rounds), and every
    // gun emptied.
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/SecondaryWeapon"));
    Run(1);
    WeaponBehavior* held = inventory->GetSelectedWeapon();
    ASSERT_TRUE(held && !held->infiniteAmmo);
    std::vector<WeaponBehavior*> guns;
    for (const auto& w : inventory->weaponList)
        if (!w->infiniteAmmo) guns.push_back(w.get());
    for (WeaponBehavior* w : guns) w->ammo = w->maxAmmo = 0;

    const glm::vec3 start = player->transform().position(), crate = At("/Range/Ammo")->transform().position();
    const glm::vec3 in{crate.x - 1.1f, start.y, crate.z};  // in its volume, beside the crate
    auto walk = [&](glm::vec3 from, glm::vec3 to) {
        for (int i = 0; i <= 40; ++i) {
            player->transform().SetPosition(glm::mix(from, to, i / 40.0f));
            Frames(1);
        }
    };
    walk(start, in);
    ASSERT_TRUE(Shown("/RangeHud/Resupplied"));
    for (WeaponBehavior* w : guns) {
        SCOPED_TRACE(w->gameObject().name);
        EXPECT_EQ(w->ammo, w->magazineSize);
        EXPECT_EQ(w->maxAmmo, 10 * w->magazineSize);
    }
    EXPECT_EQ(Get<Text>("/HUD/Canvas/BulletText1")->text, std::to_string(held->magazineSize));
    EXPECT_EQ(Get<Text>("/HUD/Canvas/BulletText2")->text, std::to_string(10 * held->magazineSize));

    // Standing by it is no second refill until the crate is ready again.
    held->ammo = 1;
    auto* point = Get<ResupplyPoint>("/Range/Ammo");
    Run(point->cooldown - 1);
    EXPECT_EQ(held->ammo, 1) << "within the crate's pause";
    Run(1.5);
    EXPECT_EQ(held->ammo, held->magazineSize);
}
}  // namespace
