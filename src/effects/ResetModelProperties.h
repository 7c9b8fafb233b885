#pragma once
// A model view's camera put back as it was when the view closes: the lens to `defaultFOV`, the
// camera's parent back to its rest pose.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Camera;

class ResetModelProperties : public Component {
public:
    Ref<Camera> physicalCamera;
    Ref<Transform> parentCamera;
    float defaultFOV = 60;
    static void Describe(TypeBuilder<ResetModelProperties>& t);

protected:
    void OnDisable() override;
};
