#pragma once
// Pins a gunner's hands to the grips of the gun it mans, during its animator's IK pass.
#include "platform/anim/Animation.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class TurretIK : public Component, public IAnimatorIK {
public:
    Ref<Transform> leftHandPosition;
    Ref<Transform> rightHandPosition;

    void OnAnimatorIK(int layerIndex) override;
    static void Describe(TypeBuilder<TurretIK>& t);
};
