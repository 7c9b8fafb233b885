#include "menus/WeaponLoadout.h"

NF_REGISTER(WeaponLoadout)

void WeaponLoadout::Describe(TypeBuilder<WeaponLoadout>&) {}
