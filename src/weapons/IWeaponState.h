#pragma once
// A fitted scope reacts to its wielder aiming in and out.
class IWeaponState {
public:
    virtual ~IWeaponState() = default;
    virtual void OnAimWeaponMode() = 0;
    virtual void OnNormalWeaponMode() = 0;
};
