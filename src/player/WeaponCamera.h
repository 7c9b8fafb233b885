#pragma once
// The overlay camera that draws the held weapon keeps the main camera's lens, so the weapon does not
// swim against the world when the view zooms.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

class WeaponCamera : public Component {
public:
    Ref<Camera> mainCamera;
    Ref<Camera> thisCamera;

    static void Describe(TypeBuilder<WeaponCamera>& t);

protected:
    void Awake() override;
    void LateUpdate() override;
};
