// The bot's tally counts what happens to soldiers from every hit on every character: whose hit it was,
// with what, and whether a kill was a head shot. Characters are built in code.
#include <gtest/gtest.h>

#include <string>

#include "../damage/DamageFixture.h"
#include "mission/bot/BotTally.h"
#include "weapons/Barrel.h"
#include "weapons/WeaponBehavior.h"

namespace {
class BotTallyTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        player = scene->CreateObject("Player");
        player->tag = "Player";
        pistol = Gun(player, "Pistol0");
        knife = Gun(player, "Knife");
        SceneObject* companion = scene->CreateObject("Companion");
        companion->tag = "kiesha";
        allyRifle = Gun(companion, "Rifle2");
        SceneObject* drum = scene->CreateObject("Drum");
        drum->AddComponent<Barrel>();
        barrel = &drum->transform();
        tally.Begin(0);
        SceneObject* listener = scene->CreateObject("Listener");
        CharacterDamage::AnyHit.Subscribe(listener, [this](const CharacterDamage& d, Transform* by,
                                                           const CharacterBodyPartDamage* part) {
            tally.Hit(d, by, part, player);
        });
    }
    Transform* Gun(SceneObject* holder, const char* name) {
        SceneObject* o = scene->CreateObject(name, &holder->transform());
        o->AddComponent<WeaponBehavior>();
        return &o->transform();
    }
    struct Soldier {
        CharacterBodyPartDamage* head;
        CharacterBodyPartDamage* torso;
    };
    Soldier NewSoldier() {
        CharacterDamage* d = Character("Enemy", 100);
        return {Part(d, "Head", 3), Part(d, "torso")};
    }

    SceneObject* player = nullptr;
    Transform *pistol = nullptr, *knife = nullptr, *allyRifle = nullptr, *barrel = nullptr;
    BotTally tally;
};

TEST_F(BotTallyTest, KillsGoByWeaponAndByWhomAndOnlyThePlayersHitsOnSoldiersCount) {
    // The pistol: a body hit a frame twice, then a head shot that kills (two in one frame are one shot).
    Soldier first = NewSoldier();
    Shoot(first.torso, 15, pistol);
    Shoot(first.torso, 1, pistol);
    Frames(1);
    Shoot(first.torso, 15, pistol);
    Frames(1);
    Shoot(first.head, 45, pistol);
    Frames(1);
    // The knife, twice through the body.
    Soldier second = NewSoldier();
    Shoot(second.torso, 50, knife);
    Frames(1);
    Shoot(second.head, 0, pistol);  // a graze that does no harm still lands
    Frames(1);
    Shoot(second.torso, 50, knife);
    Frames(1);
    // Others' kills: the companion's rifle to the head, a drum's blast, and a hit that names no one.
    Shoot(NewSoldier().head, 200, allyRifle);
    Shoot(NewSoldier().torso, 200, barrel);
    Shoot(NewSoldier().torso, 200, nullptr);
    // The player hitting someone who is not a soldier counts for nothing.
    Shoot(Part(Character("kiesha", 100), "torso"), 15, pistol);
    Frames(1);

    const std::string summary = tally.Summary();
    EXPECT_NE(summary.find("shots fired 0, hit 6 (2 on the head)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("kills 1 of the player's by head shots"), std::string::npos) << summary;
    EXPECT_NE(summary.find("by weapon: barrel 1, knife 1, other 1, pistol 1, rifle 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("by whom: ally 1, other 2, player 2"), std::string::npos) << summary;
    EXPECT_NE(tally.Outcome("Yard", "full").find("bot (full) unfinished Yard in 0.0 s: 0 stars, lowest health 100 %, "
                                                  "5 kills (2 by the player, 1 head shots)"),
              std::string::npos)
        << tally.Outcome("Yard", "full");
}
}  // namespace
