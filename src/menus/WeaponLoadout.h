#pragma once
// The loadout panel. Its six selections outlive the scene change and equip the player in the mission.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class WeaponLoadout : public Component {
public:
    // Combined primary position (rifles 0-4, shotgun 5, snipers 6-7) and pistol position.
    static inline int primaryWeapon = 0;
    static inline int secondaryWeapon = 0;
    // Class (0 rifle, 1 shotgun, 2 sniper) and index within the class.
    static inline int primaryWeaponType = 0;
    static inline int primaryWeaponIndex = 0;
    static inline int secondaryWeaponType = 0;
    static inline int secondaryWeaponIndex = 0;

    // TODO: the weapon lists, slot pictures, choosing and StartFunction.
};
