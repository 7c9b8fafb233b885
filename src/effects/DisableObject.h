#pragma once
// Hides its own object `duration` seconds after each time it is shown (muzzle flashes, short effects).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class DisableObject : public Component {
public:
    float duration = 0.05f;

    void Disable();
    static void Describe(TypeBuilder<DisableObject>& t);

protected:
    void OnEnable() override;
};
