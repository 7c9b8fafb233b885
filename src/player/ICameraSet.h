#pragma once
// What the mission controller asks of the gameplay camera, found on the main camera object.
class SceneObject;
class Transform;

class ICameraSet {
public:
    virtual ~ICameraSet() = default;
    virtual void ActivateCamera(SceneObject* player, bool isMobileMode) = 0;
    virtual void SetInitialSensitivity(float normal, float aim) = 0;
    virtual void EnableDynamicCamera(bool status, float fov, Transform* vtarget) = 0;
};
