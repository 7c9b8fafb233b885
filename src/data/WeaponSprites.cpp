/*
 * Registers the record and describes its one list by name.
 */
#include "data/WeaponSprites.h"

NF_REGISTER(WeaponSprites)

void WeaponSprites::Describe(TypeBuilder<WeaponSprites>& t) { t.Field("sprites", &WeaponSprites::sprites); }
