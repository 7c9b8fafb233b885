#pragma once
// A camera circling its target about the world's vertical axis, 20 degrees a second times speedMod.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CamRotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 20;
    Ref<Transform> Target;
    float speedMod = 1;

    static void Describe(TypeBuilder<CamRotate>& t);

protected:
    void Start() override;
    void Update() override;
};
