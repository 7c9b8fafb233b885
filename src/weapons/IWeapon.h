#pragma once
// How a mounted gun hands itself to the one who operates it, and takes itself back.
class SceneObject;

class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual void SetMountedWeapon(SceneObject* weapon, float lookMaxY, float lookMinY, float lookMaxX, float lookMinX,
                                  float sensitivity) = 0;
    virtual void HaltOnMountedWeapon() = 0;
    virtual void CancelMountedWeapon(SceneObject* weapon) = 0;
};
