/*
 * Registers the weapon record and ties each field to the name it is described under; it has no
 * behaviour of its own.
 */
#include "data/WeaponObject.h"

NF_REGISTER(WeaponObject)

void WeaponObject::Describe(TypeBuilder<WeaponObject>& t) {
    t.Field("weaponName", &WeaponObject::weaponName)
        .Field("skinNames", &WeaponObject::skinNames)
        .Field("lockImage", &WeaponObject::lockImage)
        .Field("weapon", &WeaponObject::weapon)
        .Field("skin", &WeaponObject::skin)
        .Field("muzzle", &WeaponObject::muzzle)
        .Field("magzine", &WeaponObject::magzine);
}
