/*
 * Stores the spawner's id and passes it with the health to the damage component; without one, only
 * the id is kept.
 */
#include "npc/GustavoBehavior.h"

#include "damage/CharacterDamage.h"

NF_REGISTER(GustavoBehavior)

void GustavoBehavior::Describe(TypeBuilder<GustavoBehavior>& t) {
    t.State("characterID", &GustavoBehavior::characterID);
}

void GustavoBehavior::InitialSetting(int id, Transform*, int health, bool) {
    characterID = id;
    if (!damage_) damage_ = GetComponent<CharacterDamage>();
    if (CharacterDamage* d = damage_.get()) {
        d->SetCharacterID(id);
        d->SetHealth(health);
    }
}
