#pragma once
// A vehicle blown up by the script: its wreck animation (when it has one) for 4 s, the explosion's
// effects shown, the hub told.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Animator;

class VehicleDistruction : public Component {
public:
    static constexpr float kAnimationTime = 4;
    Ref<Animator> vehicle_action_Animator;
    std::vector<Ref<SceneObject>> explosionEffect;
    bool haveanimation = false;

    void VehicleExplode();
    void Vehilcedestoryanimation();
    void Vehilcedestoryanimationfalse();

    static void Describe(TypeBuilder<VehicleDistruction>& t);
};
