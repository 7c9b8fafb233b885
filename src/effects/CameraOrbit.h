#pragma once
// Drag to orbit a camera round `target` (the shop's and profile's model views): the primary button
// held spins it, the wheel zooms, and the spin coasts to a stop. Runs after each frame's movement.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CameraOrbit : public Component {
public:
    Ref<Transform> target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float smoothTime = 2;
    static void Describe(TypeBuilder<CameraOrbit>& t);
    // Pitch kept within limits after bringing it back inside one turn either way.
    static float ClampAngle(float angle, float min, float max);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float yaw_ = 0, pitch_ = 0;
    float velocityX_ = 0, velocityY_ = 0;
};
