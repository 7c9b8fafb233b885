#pragma once
// A weapon pick-up tells the player which primary weapon it offers.
class SceneObject;

class IWeaponInteractInfo {
public:
    virtual ~IWeaponInteractInfo() = default;
    virtual void OnInteractPrimaryWeapon(SceneObject* weapon, int primaryWeaponType, int primaryWeaponIndex) = 0;
};
