#pragma once
// The mounted gun's animation hooks; firing needs nothing beyond the weapon itself.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MachineGunEvents : public Component {
public:
    void OnFireEvent() {}

    static void Describe(TypeBuilder<MachineGunEvents>& t);
};
