/*
 * Counts down to its object's removal from the moment it is enabled.
 */
#include "weapons/WeaponDestroy.h"

NF_REGISTER(WeaponDestroy)

void WeaponDestroy::Describe(TypeBuilder<WeaponDestroy>& t) { t.Field("Delay", &WeaponDestroy::Delay); }

void WeaponDestroy::OnEnable() { Destroy(&gameObject(), Delay); }
