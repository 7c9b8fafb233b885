#include "damage/CharacterDamage.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace {

TEST(CharacterDamageTest, HealStopsAtTheMaximumAndReviveRestoresIt) {
    Engine::Reset();
    auto* damage = SceneManager::CreateScene("Test").CreateObject("Player")->AddComponent<CharacterDamage>();
    damage->health = 40;
    IEffect* effect = damage;
    effect->Heal(30);
    EXPECT_EQ(damage->health, 70);
    effect->Heal(1000);
    EXPECT_EQ(damage->health, damage->maxHealth);
    damage->health = 0;
    damage->isDead = true;
    damage->Revive();
    EXPECT_FALSE(damage->isDead);
    EXPECT_EQ(damage->health, damage->maxHealth);
    Engine::Reset();
}

}  // namespace
