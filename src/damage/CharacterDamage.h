#pragma once
// Health of one character. The player's locomotion listens to the two death notifications and
// revives through Revive().
#include "damage/IEffect.h"
#include "platform/Events.h"
#include "platform/Reflect.h"
#include "platform/Scene.h"

class CharacterDamage : public Component, public IEffect {
public:
    int health = 100;
    int maxHealth = 100;
    bool isBulletProof = false;
    bool isImmortal = false;
    bool isDead = false;

    Notification<> OnNormalDeadEvent;
    Notification<> OnRagdollDeadEvent;

    // TODO: hits by body part, death by kind, corpses and ragdolls, regeneration, hub events.
    void Revive();
    void Heal(int amount) override;

    static void Describe(TypeBuilder<CharacterDamage>& t);
};
