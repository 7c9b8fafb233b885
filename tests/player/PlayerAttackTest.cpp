/*
 * Drives the player's weapon handling the way input does, by raising events on PlayerBehaviour or
 * calling PlayerAttack directly, and then reads the outcome from the inventory, the weapons and
 * the control flags. Actions that take time lock control through flags on the behaviour and must
 * release them when they end, so a typical test acts, advances time and checks both sides of the
 * lock. Frames steps the game, while RunRealtime is used for waits measured in real seconds.
 * Launch has to come first, since it gives the player the weapons that the tests then look up.
 */
#include "player/PlayerAttack.h"

#include <gtest/gtest.h>

#include "damage/CharacterDamage.h"
#include "data/JsonClassData.h"
#include "player/PlayerFixture.h"
#include "weapons/BoostBehavior.h"
#include "weapons/CharacterInventory.h"
#include "weapons/DrawProjection.h"
#include "weapons/WeaponFixture.h"

namespace {

// The player template standing at the origin with a camera at its view pivot, looking along +z.
class PlayerAttackTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        SpawnPlayer();
        Frames(1);
        SceneObject* cameraObject = scene->CreateObject("MainCamera");
        cameraObject->tag = "MainCamera";
        // The camera copies the pivot's position once and is not attached to it, so the player has
        // to be spawned before this and is expected to stay put.
        cameraObject->transform().SetPosition(player->transform().Find("ViewPivot")->position());
        camera = cameraObject->AddComponent<Camera>();
        attack = player->GetComponent<PlayerAttack>();
        inventory = player->GetComponent<CharacterInventory>();
        body = &SpawnedBehaviour();
    }
    PlayerBehaviour& SpawnedBehaviour() { return *player->GetComponent<PlayerBehaviour>(); }
    DamageDummy* Dummy(const glm::vec3& position) {
        SceneObject* o = scene->CreateObject("Dummy");
        o->transform().SetPosition(position);
        // The box gives shots and the crosshair something to hit; the dummy records what reaches
        // it in `hits`.
        o->AddComponent<BoxCollider>()->size = {1, 2, 1};
        return o->AddComponent<DamageDummy>();
    }
    // Rifle 0 and pistol 0, as the mission start hands them over.
    void Launch(int primaryScope = 0) {
        // The weapon type is set before the selection, and the frame afterwards lets the new
        // weapons start before a test uses them.
        attack->SetPlayerWeaponType(0, 0);
        attack->SelectWeapon(0, 0, primaryScope, 0, 0, false);
        Frames(1);
    }

    Camera* camera = nullptr;
    PlayerAttack* attack = nullptr;
    CharacterInventory* inventory = nullptr;
    PlayerBehaviour* body = nullptr;
};

TEST_F(PlayerAttackTest, HoldingFireShootsWhatLiesUnderTheScreenCentreUntilTheMagazineIsEmpty) {
    DamageDummy* enemy = Dummy({0, 0.7f, 12});
    Launch();
    WeaponBehavior* rifle = inventory->GetSelectedWeapon();
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->gameObject().name, "Rifle0");
    // Remembered before firing, because the ammo count falls with the shots and the hits are
    // compared with the full magazine.
    const int magazine = rifle->ammo;
    // Holding fire is reported anew each frame. The bound of 600 frames makes a rifle that stops
    // firing fail the check below instead of looping forever.
    for (int i = 0; i < 600 && rifle->ammo > 0; ++i) {
        body->OnFireHold();
        Frames(1);
    }
    EXPECT_EQ(rifle->ammo, 0);
    // One hit per round means that none missed, was blocked or counted twice.
    EXPECT_EQ(static_cast<int>(enemy->hits.size()), magazine) << "the player's own body is not in the way";
    EXPECT_EQ(attack->hitPoint.object.get(), &enemy->gameObject());
}

TEST_F(PlayerAttackTest, LaunchMakesPrimaryAndSecondaryAndShowsOnlyThePrimary) {
    Launch(2);
    ASSERT_EQ(inventory->weaponList.size(), 2u);
    WeaponBehavior* primary = inventory->weaponList[0].get();
    WeaponBehavior* secondary = inventory->weaponList[1].get();
    // Both weapons exist from the start, the primary at index 0 and the secondary at index 1;
    // switching only changes which object is active.
    EXPECT_TRUE(primary->gameObject().activeSelf());
    EXPECT_FALSE(secondary->gameObject().activeSelf());
    EXPECT_EQ(primary->transform().parent(), inventory->inventoryParent.get());
    EXPECT_EQ(primary->transform().localPosition(), glm::vec3(0, -3, 0));
    // Scope 2: the rail and only the third scope object are shown.
    EXPECT_TRUE(primary->scopePlatform->activeSelf());
    for (std::size_t i = 0; i < primary->scopes.size(); ++i) EXPECT_EQ(primary->scopes[i]->activeSelf(), i == 2) << i;
    // Scope 0 has its own object but needs no rail, so the rail must go while the weapon stays the
    // same.
    attack->SelectPrimaryScopeOnRuntime(0);
    EXPECT_FALSE(primary->scopePlatform->activeSelf());
    EXPECT_TRUE(primary->scopes[0]->activeSelf());
    attack->SelectSecondaryWeapon();
    EXPECT_FALSE(primary->gameObject().activeSelf());
    EXPECT_TRUE(secondary->gameObject().activeSelf());
    EXPECT_EQ(inventory->GetSelectedWeapon(), secondary);
}

TEST_F(PlayerAttackTest, AReloadLocksControlAndKeepsThePlayerBulletProofOnlyWhileItRuns) {
    Launch();
    WeaponBehavior* rifle = inventory->GetSelectedWeapon();
    auto* damage = player->GetComponent<CharacterDamage>();
    // A full magazine refuses the reload: no lock, and no immunity to stand in the open with.
    body->OnReloadClick();
    // Half a second is allowed to pass so that a lock or immunity that starts late would also be
    // caught.
    RunRealtime(0.5);
    EXPECT_FALSE(damage->isBulletProof);
    EXPECT_TRUE(body->allowPlayerControl);
    // With rounds missing from the magazine, the same click is now accepted.
    rifle->ammo = 3;
    int done = 0;
    // Subscribed after the refused click, so the counter covers only the real reload.
    body->CvF_OnReloadDoneEvent.Subscribe(nullptr, [&] { ++done; });
    body->OnReloadClick();
    Frames(2);
    EXPECT_TRUE(damage->isBulletProof) << "while the reload runs";
    EXPECT_FALSE(body->allowPlayerControl);
    EXPECT_FALSE(body->allowPlayerSprint);
    Time::SetTimeScale(0.05f);  // the reload runs in real time
    // At a time scale of 0.05 a reload counted in game time would have covered only a twentieth of
    // its length by now, so finishing here shows that it ignores slow motion.
    RunRealtime(rifle->reloadTime + 0.1);
    // Normal speed is restored before the checks, so that a failing one does not leave the slow
    // scale behind.
    Time::SetTimeScale(1);
    EXPECT_TRUE(body->allowPlayerControl);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(damage->isBulletProof);
    EXPECT_EQ(rifle->ammo, rifle->magazineSize);
}

TEST_F(PlayerAttackTest, AThrowShowsThePreviewThenThrowsWithControlLocked) {
    Launch();
    WeaponBehavior* grenade = inventory->projectiles[0].get();
    DrawProjection* preview = attack->throwProjection.get();
    ASSERT_TRUE(grenade && preview);
    // No grenades: nothing shows and the release does nothing.
    inventory->SetProjectiles(0, 0);
    body->OnStartThrowGrenade(0);
    EXPECT_FALSE(preview->gameObject().activeSelf());
    body->OnReleaseThrowGrenade(0);
    EXPECT_TRUE(attack->allowThrow);
    EXPECT_TRUE(body->allowPlayerControl);

    // The first count belongs to projectile 0, the one thrown here; it drops from 3 to 2 below.
    inventory->SetProjectiles(3, 0);
    body->OnStartThrowGrenade(0);
    EXPECT_TRUE(attack->throwInProcess);
    EXPECT_TRUE(preview->gameObject().activeSelf());
    // The line is filled in by a frame update, so its points are counted only after one has run.
    Frames(1);
    EXPECT_GT(preview->GetComponent<LineRenderer>()->positionCount(), 10) << "the trajectory is drawn";
    body->OnReleaseThrowGrenade(0);
    EXPECT_FALSE(preview->gameObject().activeSelf());
    // The release locks throwing and control at once, before any frame runs, so a second throw
    // cannot start in between.
    EXPECT_FALSE(attack->allowThrow);
    EXPECT_FALSE(body->allowPlayerControl);
    Frames(1);
    EXPECT_TRUE(grenade->gameObject().activeSelf()) << "the grenade in the hand";
    // The throw is checked in two stages: by 1.3 s the thrown object exists and the ammo is spent,
    // and by 1.7 s the hand is empty and control is back.
    RunRealtime(1.3);
    SceneObject* thrown = grenade->spawnedThrowObject.get();
    ASSERT_TRUE(thrown);
    EXPECT_EQ(grenade->ammo, 2) << "one throw, one grenade";
    RunRealtime(0.4);
    EXPECT_TRUE(attack->allowThrow);
    EXPECT_FALSE(attack->throwInProcess);
    EXPECT_TRUE(body->allowPlayerControl);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    // The player stands at the origin facing +z, so a z beyond 2 means that the grenade left the
    // hand and flew ahead.
    EXPECT_GT(thrown->transform().position().z, 2.0f) << "thrown forward";
}

TEST_F(PlayerAttackTest, TheBoostHaltsControlForTwoSecondsAndUsesOneKit) {
    Launch();
    BoostBehavior* kit = inventory->boosts[0].get();
    inventory->SetBoosts(1);
    body->OnBoost(0);
    EXPECT_FALSE(body->allowPlayerControl);
    EXPECT_TRUE(kit->gameObject().activeSelf());
    // The kit is spent when the boost starts, not when its two seconds are over.
    EXPECT_EQ(kit->amount, 0);
    RunRealtime(2.1);
    EXPECT_TRUE(body->allowPlayerControl);
    EXPECT_FALSE(kit->gameObject().activeSelf());
    // With the amount at 0 the call must do nothing; a lock taken here would show at once, as it
    // did on the first use.
    body->OnBoost(0);
    EXPECT_TRUE(body->allowPlayerControl) << "no kits left";
}

TEST_F(PlayerAttackTest, AutoFireHoldsWhileTheCrosshairIsOnATargetButNotOnAnIgnoredTag) {
    SceneObject* crosshair = scene->CreateObject("Crosshair");
    SceneObject* ignore = scene->CreateObject("Ignore");
    // Hidden beforehand, so finding it active later proves that the attack code showed it.
    ignore->SetActive(false);
    attack->SetCrosshairs(crosshair, ignore);
    Launch();
    attack->autoFire = true;
    DamageDummy* ally = Dummy({0, 0.7f, 12});
    ally->gameObject().tag = "Ally";
    // The layer stays the same throughout; only the tag changes from Ally to Enemy, so the tag
    // alone decides whether fire is held back.
    ally->gameObject().layer = Layers::NameToLayer("Character");
    Frames(10);
    EXPECT_TRUE(ignore->activeSelf());
    EXPECT_FALSE(attack->allowShoot);
    EXPECT_TRUE(ally->hits.empty());
    ally->gameObject().tag = "Enemy";
    Frames(10);
    EXPECT_FALSE(ignore->activeSelf());
    EXPECT_TRUE(attack->autoFireInProcess);
    EXPECT_FALSE(ally->hits.empty());
    Destroy(&ally->gameObject());
    // Once the target is destroyed, auto-fire has to let go of the trigger by itself. The dummy's
    // pointer is not used after this.
    Frames(2);
    EXPECT_FALSE(attack->autoFireInProcess);
    // A weapon without auto-fire switches it off.
    inventory->weaponList[1]->allowAutoFire = false;
    attack->SelectSecondaryWeapon();
    EXPECT_FALSE(attack->autoFire);
}

TEST_F(PlayerAttackTest, AMountedGunTakesTheHandsAndGivesThemBackToThePrimary) {
    Launch();
    // The secondary is in hand before mounting, so that getting the primary back at the end cannot
    // be mistaken for a return to the last weapon used.
    attack->SelectSecondaryWeapon();
    SceneObject* gun = scene->CreateObject("MountedGun");
    auto* gunWeapon = gun->AddComponent<WeaponBehavior>();
    gunWeapon->infiniteAmmo = true;
    // Movement is halted first, and the gun is handed over in a separate call.
    attack->HaltOnMountedWeapon();
    EXPECT_FALSE(body->allowPlayerMovement);
    attack->SetMountedWeapon(gun, 15, -15, 60, -60, 0.05f);
    EXPECT_EQ(inventory->GetSelectedWeapon(), gunWeapon);
    // The mounted gun is moved under the same parent as the carried weapons and becomes the
    // selected one, while the secondary is hidden.
    EXPECT_EQ(gun->transform().parent(), inventory->inventoryParent.get());
    EXPECT_FALSE(inventory->weaponList[1]->gameObject().activeSelf());
    attack->CancelMountedWeapon(gun);
    // The hand-back is checked after one frame: movement is allowed again and the primary is both
    // selected and visible.
    Frames(1);
    EXPECT_TRUE(body->allowPlayerMovement);
    EXPECT_EQ(inventory->GetSelectedWeapon(), inventory->weaponList[0].get());
    EXPECT_TRUE(inventory->weaponList[0]->gameObject().activeSelf());
}

}  // namespace
