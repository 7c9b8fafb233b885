/*
 * Checks how a hit travels from a body part to its character and on to the feedback events, and
 * how regeneration and revival bring health back. The tests build tagged characters with
 * DamageFixture, hit them through a part, and compare health, flags and the events recorded by the
 * fixture. The tag and the ally flag decide which feedback follows. Regeneration runs on simulated
 * time with a tick of 0.9 seconds, so the waits are chosen to cover a known number of ticks.
 */
#include "damage/CharacterDamage.h"

#include <gtest/gtest.h>

#include "DamageFixture.h"
#include "damage/IExplosiveDamage.h"
#include "damage/IMeleeDamage.h"
#include "kits/KitDamageDirectionIndicator.h"

namespace {

class CharacterDamageTest : public DamageFixture {};

TEST_F(CharacterDamageTest, BodyPartsScaleShotsButNotMeleeHits) {
    struct Case {
        int multiplier;
        int damage;
        bool melee;
        int lost;
    } cases[] = {{3, 25, false, 75}, {3, 50, true, 50}, {1, 25, false, 25}, {2, 10, true, 10}};
    // A new enemy for each row keeps losses from adding up. On a x3 part, a shot of 25 costs 75
    // and leaves 125, while a melee hit of 50 costs just 50 and leaves 150.
    for (const Case& c : cases) {
        CharacterDamage* enemy = Character("Enemy", 200);
        CharacterBodyPartDamage* part = Part(enemy, "part", c.multiplier);
        if (c.melee) {
            IMeleeDamage* melee = part;
            melee->OnMeleeHit(c.damage, {0, 1, 0}, {0, 0, -1}, nullptr);
        } else {
            IDamage* shot = part;
            shot->OnHit(c.damage, {0, 1, 0}, {0, 0, -1}, nullptr);
        }
        EXPECT_EQ(enemy->health, 200 - c.lost) << "x" << c.multiplier << " " << c.damage << (c.melee ? " melee" : "");
    }
    // An amount without a place does nothing to a body part.
    CharacterDamage* enemy = Character("Enemy", 200);
    static_cast<IDamage*>(Part(enemy, "torso", 3))->OnHit(50);
    EXPECT_EQ(enemy->health, 200);
    // The total equals the four rows of the table, melee rows included; the amount without a place
    // adds none.
    EXPECT_EQ(Events("HitTarget"), 4) << "each shot on an enemy shows the hit marker";
}

TEST_F(CharacterDamageTest, AMeleeHitShakesTheViewOnlyForThePlayer) {
    CharacterBodyPartDamage* playerPart = Part(Character("Player"), "torso");
    CharacterBodyPartDamage* enemyPart = Part(Character("Enemy"), "torso");
    enemyPart->OnMeleeHit(10, {}, {}, nullptr);
    EXPECT_EQ(Events("CameraShake"), 0);
    playerPart->OnMeleeHit(10, {}, {}, nullptr);
    EXPECT_EQ(Events("CameraShake"), 1);
}

TEST_F(CharacterDamageTest, AnImmortalPlayerIgnoresKillingHitsButTakesTheOthers) {
    CharacterDamage* player = Character("Player", 20);
    player->isImmortal = true;
    int hits = 0;
    player->OnHitEvent.Subscribe(nullptr, [&] { ++hits; });
    CharacterBodyPartDamage* torso = Part(player, "torso");
    // 30 against 20 health would kill, so the whole hit is dropped and health is not even lowered.
    // The later 10 leaves 10 and counts as a normal hit.
    Shoot(torso, 30);
    EXPECT_EQ(player->health, 20);
    EXPECT_FALSE(player->isDead);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Events("PlayerHit") + Events("PlayerHealth") + Events("PlayerHitCustom"), 0) << "no feedback at all";
    Shoot(torso, 10);
    EXPECT_EQ(player->health, 10);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Events("PlayerHit"), 1);
    // The pair is current health, then maximum: starting with 20 health does not lower the maximum
    // of 100.
    EXPECT_EQ(lastPlayerHealth, std::make_pair(10, 100));
}

TEST_F(CharacterDamageTest, BulletProofAndDeadCharactersIgnoreEveryHit) {
    CharacterDamage* player = Character("Player", 50);
    CharacterBodyPartDamage* torso = Part(player, "torso");
    player->isBulletProof = true;
    Shoot(torso, 10);
    // 500 is far above the 50 health left, so this also covers a hit that would otherwise kill.
    Shoot(torso, 500);
    EXPECT_EQ(player->health, 50);
    EXPECT_FALSE(player->isDead);
    player->isBulletProof = false;
    // Health is still 50, so it is the flag, not an empty health count, that must stop the next
    // hit.
    player->isDead = true;
    Shoot(torso, 10);
    EXPECT_EQ(player->health, 50);
    EXPECT_EQ(Events("PlayerHit") + Events("PlayerDead"), 0);
}

// The angle is fire minus facing: 130 against 90 gives 40 and side 2, 131 gives 41 and side 4. The
// bands are not symmetric: side 4 begins above 40, but side 3 only beyond -60. At 120 and 139 the
// answer is 2 again, and at 140 it becomes 1.
TEST_F(CharacterDamageTest, TheHitDirectionFollowsTheAngleOfFireToTheFacing) {
    CharacterDamage* player = Character("Player", 1000);
    struct Case {
        float facing, fire;
        int side;
    } cases[] = {
        {0, 0, 2},     {0, 180, 1},   {0, 40, 2},    {0, 41, 4},    {0, 90, 4},   {0, 119, 4},
        {0, 120, 2},   {0, 139, 2},   {0, 140, 1},   {0, -60, 2},   {0, -61, 3},  {0, -90, 3},
        {0, -120, 2},  {0, -140, 1},  {0, -170, 1},  {90, 130, 2},  {90, 131, 4}, {90, 0, 3},
        {-45, 135, 1},
    };
    for (const Case& c : cases) {
        player->transform().SetRotation(QuatFromEuler({0, c.facing, 0}));
        Transform* shooter = Shooter(c.fire);
        EXPECT_EQ(player->GetHitDirection(shooter), c.side) << "facing " << c.facing << ", fire " << c.fire;
    }
    // The hub hears the side with every hit on the player.
    player->transform().SetRotation(glm::quat(1, 0, 0, 0));
    // This relies on the facing being reset: the last case left it at -45, and fire at -90 would
    // then give an angle of -45 and side 2 instead of 3.
    Shoot(Part(player, "torso"), 5, Shooter(-90));
    EXPECT_EQ(lastDirection, 3);
    EXPECT_FLOAT_EQ(lastDirectionValue, 1.0f);
    EXPECT_NEAR(player->hitAngle, -90, 1e-3);
}

TEST_F(CharacterDamageTest, RegenerationHealsAPointPerTickWithLowHealthHysteresis) {
    CharacterDamage* player = Character("Player", 100);
    CharacterBodyPartDamage* torso = Part(player, "torso");
    Shoot(torso, 55);  // 45 %: neither state changes
    EXPECT_FALSE(player->isHealthLowerLimit);
    EXPECT_TRUE(player->isHealthNormalLimit);
    EXPECT_EQ(lastPlayerHealth, std::make_pair(45, 100));
    Seconds(0.95f);
    EXPECT_EQ(player->health, 46);
    EXPECT_FALSE(player->isHealthLowerLimit);

    // Down to 38: the next tick reports 39 % and enters low health, once.
    Shoot(torso, 8);
    int entered = 0;
    bool wasLow = false;
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        // Counts changes from normal to low, not frames spent low, so a flag that flickered while
        // health climbs from 38 to about 42 would be counted more than once.
        if (player->isHealthLowerLimit && !wasLow) ++entered;
        wasLow = player->isHealthLowerLimit;
    }
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(player->isHealthLowerLimit);
    EXPECT_FALSE(player->isHealthNormalLimit);
    EXPECT_NEAR(player->health, 38 + 4 / 0.9f, 1) << "a point every 0.9 s";

    // Between 40 and 50 it stays low; above 50 it leaves.
    player->Heal(50 - player->health);
    EXPECT_FLOAT_EQ(BloodOverlay::minimumAmount, 0) << "healing clears the lasting blood";
    Seconds(0.9f);
    // One tick after the heal to 50. The step to 51 matters because leaving low health takes more
    // than 50 percent, whereas entering it happened below 40.
    EXPECT_EQ(player->health, 51);
    EXPECT_FALSE(player->isHealthLowerLimit);
    EXPECT_TRUE(player->isHealthNormalLimit);
    // Matches the share of health still missing: 49 of 100.
    EXPECT_NEAR(BloodOverlay::minimumAmount, 0.49f, 1e-5);
    EXPECT_EQ(lastPlayerHealth, std::make_pair(51, 100));

    // It never passes the maximum.
    player->health = 99;
    // Long enough for three ticks, which without a cap would carry 99 to 102.
    Seconds(3);
    EXPECT_EQ(player->health, 100);
}

TEST_F(CharacterDamageTest, RegenerationGoesOnWhileDeadAndAReviveRestoresTheMaximum) {
    CharacterDamage* player = Character("Player", 100);
    CharacterBodyPartDamage* torso = Part(player, "torso");
    Shoot(torso, 10);
    Shoot(torso, 95);
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(player->health, 0);
    // Two ticks lift health from 0 to 2. Positive health alone does not bring the character back:
    // isDead stays set until Revive.
    Seconds(1.85f);
    EXPECT_EQ(player->health, 2);
    EXPECT_TRUE(player->isDead);
    // Set by hand to a visible amount, so that the zero checked after the revive must come from
    // Revive itself.
    BloodOverlay::SetMinimumAmount(0.7f);
    player->Revive();
    EXPECT_FALSE(player->isDead);
    EXPECT_EQ(player->health, 100);
    EXPECT_FLOAT_EQ(BloodOverlay::minimumAmount, 0);
    Shoot(torso, 30);
    EXPECT_EQ(player->health, 70) << "hits land again after the revive";
}

TEST_F(CharacterDamageTest, SmallOrMissingMaximumsStillRegenerateSafely) {
    struct Case {
        int maxHealth, health, after2Ticks;
    } cases[] = {{50, 30, 31}, {200, 100, 103}, {0, 10, 9}};
    // The shot takes 1 first, then two ticks follow. With a maximum of 50, 29 becomes 31, one
    // point a tick; with 200, 99 becomes 103, two points a tick; with 0, health stays at 9.
    for (const Case& c : cases) {
        CharacterDamage* player = Character("Player", c.health);
        player->maxHealth = c.maxHealth;
        Shoot(Part(player, "torso"), 1);
        Seconds(1.85f);
        EXPECT_EQ(player->health, c.after2Ticks) << "max " << c.maxHealth;
        // Whole-number percentages: 31 of 50 gives 62 and 103 of 200 gives 51. A maximum of 0 must
        // give 0 and not divide.
        EXPECT_EQ(player->HealthPercent(), c.maxHealth ? player->health * 100 / c.maxHealth : 0);
        Destroy(&player->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterDamageTest, AlliesOnThePlayersSideGetNoPlayerFeedbackNorRegeneration) {
    CharacterDamage* friendly = Character("Player", 100);
    // The tag is still Player, so the ally flag alone has to keep this character out of the
    // player's feedback and regeneration.
    friendly->ally = true;
    Shoot(Part(friendly, "torso"), 30, Shooter(0, "Enemy"));
    EXPECT_EQ(friendly->health, 70);
    EXPECT_EQ(Events("PlayerHit") + Events("PlayerHealth"), 0);
    EXPECT_FALSE(friendly->regenRoutine.running());
    Seconds(2);
    EXPECT_EQ(friendly->health, 70);
}

TEST_F(CharacterDamageTest, TheCompanionReportsHerHealthAndIsRevivedInPlace) {
    CharacterDamage* kiesha = Character("kiesha", 100);
    CharacterBodyPartDamage* torso = Part(kiesha, "torso");
    Shoot(torso, 40);
    EXPECT_EQ(lastAllyHealth, std::make_pair(60, 100));
    // Exactly the 60 health left: reaching zero is enough to die, without going below it.
    Shoot(torso, 60);
    EXPECT_TRUE(kiesha->isDead);
    EXPECT_EQ(Events("AllyDead"), 1);
    EXPECT_EQ(Events("EnemyDeath"), 0);
    // Gives a removal on death time to show before the object is looked up.
    Frames(2);
    ASSERT_NE(scene->FindPath("/kieshaCharacter"), nullptr) << "she stays to be revived";
    kiesha->kieshaRevive();
    EXPECT_FALSE(kiesha->isDead);
    EXPECT_EQ(lastAllyHealth, std::make_pair(100, 100));
}

// The player is the one hit here, by two shooters tagged Enemy. The record's sender moves on to
// the latest shooter, while its damage stays at the first hit's 12.
TEST_F(CharacterDamageTest, AnEnemyHitByThePlayerFeedsTheDirectionIndicatorWithTheFirstDamage) {
    CharacterDamage* player = Character("Player", 100);
    auto* indicator = scene->CreateObject("Indicator")->AddComponent<DamageDirectionIndicator>();
    CharacterBodyPartDamage* torso = Part(player, "torso");
    Transform* gunA = Shooter(180, "Enemy");
    gunA->SetPosition({0, 1, 10});
    Transform* gunB = Shooter(90, "Enemy");
    gunB->SetPosition({-10, 1, 0});
    Shoot(torso, 12, gunA);
    Shoot(torso, 30, gunB);
    EXPECT_FLOAT_EQ(player->damageInfo.Damage, 12) << "the record keeps the first hit's damage";
    EXPECT_EQ(player->damageInfo.Sender.get(), &gunB->gameObject());
    EXPECT_EQ(indicator->player.get(), &player->transform());
    Frames(1);
    // The shooters stand on different sides, at z 10 and x -10, and each has its own arrow.
    EXPECT_EQ(indicator->Arrows().size(), 2u);
    // Shots from something that is not an enemy leave the record alone.
    Shoot(torso, 5, Shooter(0));
    EXPECT_EQ(player->damageInfo.Sender.get(), &gunB->gameObject());
}

}  // namespace
