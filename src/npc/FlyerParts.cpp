/*
 * Looks up a flyer's sibling components and passes shots and animator values on to them. Until
 * Fetch has filled the references, Fire and SetState do nothing.
 */
#include "npc/FlyerParts.h"

#include "damage/CharacterDamage.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterSound.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

void FlyerParts::Fetch(const Component& flyer) {
    // Only empty references are looked up, so a repeated call keeps what it has and tries again
    // for what was absent.
    if (!animation) animation = flyer.GetComponent<CharacterAnimation>();
    if (!sound) sound = flyer.GetComponent<CharacterSound>();
    if (!inventory) inventory = flyer.GetComponent<CharacterInventory>();
    if (!damage) damage = flyer.GetComponent<CharacterDamage>();
    if (!body) body = flyer.GetComponent<Rigidbody>();
}

void FlyerParts::Fire(Transform* target) const {
    CharacterInventory* inv = inventory.get();
    WeaponBehavior* weapon = inv ? inv->GetSelectedWeapon() : nullptr;
    if (weapon && target) weapon->Fire(target);
}

void FlyerParts::SetState(float value) const {
    if (CharacterAnimation* a = animation.get()) a->SetAnimatorState("state", value);
}
