#pragma once
// The components a flying enemy works through (animator front, sound, inventory, health, body),
// fetched once from the flyer's object, and the two things both flyers do with them.
#include "platform/core/Scene.h"

class CharacterAnimation;
class CharacterDamage;
class CharacterInventory;
class CharacterSound;
class Rigidbody;

class FlyerParts {
public:
    // Fills what is still missing (a spawner's call can come before start-up).
    void Fetch(const Component& flyer);
    // Weapon 0's shot at `target`, when the flyer holds a weapon.
    void Fire(Transform* target) const;
    // The animator's "state" float.
    void SetState(float value) const;

    Ref<CharacterAnimation> animation;
    Ref<CharacterSound> sound;
    Ref<CharacterInventory> inventory;
    Ref<CharacterDamage> damage;
    Ref<Rigidbody> body;
};
