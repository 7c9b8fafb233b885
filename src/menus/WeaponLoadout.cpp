#include "menus/WeaponLoadout.h"

NF_REGISTER(WeaponLoadout)
