#pragma once
// Removes a dropped weapon a while after its wielder died.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class WeaponDestroy : public Component {
public:
    float Delay = 3;
    static void Describe(TypeBuilder<WeaponDestroy>& t);

protected:
    void OnEnable() override;
};
