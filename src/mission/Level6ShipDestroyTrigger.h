#pragma once
// The ship blown up when the escorted companion reaches the charge: three blasts in a row, the ship's
// sinking animation between them, and the way on shown once the smoke clears.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Animator;

class Level6ShipDestroyTrigger : public Component {
public:
    Ref<Animator> shipAnimator;
    std::vector<Ref<SceneObject>> explosionEffect1;
    std::vector<Ref<SceneObject>> explosionEffect2;
    std::vector<Ref<SceneObject>> explosionEffect3;
    std::vector<Ref<SceneObject>> Enableobjectafterdistruction;

    static void Describe(TypeBuilder<Level6ShipDestroyTrigger>& t);

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Destroy();
    RoutineSlot destroy_;
};
