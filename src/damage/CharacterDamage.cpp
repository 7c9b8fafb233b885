#include "damage/CharacterDamage.h"

#include <algorithm>

NF_REGISTER(CharacterDamage)

void CharacterDamage::Describe(TypeBuilder<CharacterDamage>& t) {
    t.Field("health", &CharacterDamage::health)
        .Field("maxHealth", &CharacterDamage::maxHealth)
        .Field("isBulletProof", &CharacterDamage::isBulletProof)
        .Field("isImmortal", &CharacterDamage::isImmortal)
        .Op("Revive", &CharacterDamage::Revive)
        .Op("Heal", &CharacterDamage::Heal);
}

void CharacterDamage::Revive() {
    isDead = false;
    health = maxHealth;
    // TODO: reset the blood overlay's minimum amount once the overlay exists.
}

void CharacterDamage::Heal(int amount) {
    health = std::min(health + amount, maxHealth);
    // TODO: reset the blood overlay's minimum amount once the overlay exists.
}
