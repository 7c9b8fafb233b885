#pragma once
// A force field that flashes up for three real seconds when the player walks into it.
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class MeshRenderer;

class ForceFieldControl : public Component {
public:
    Ref<MeshRenderer> meshRenderer;
    static void Describe(TypeBuilder<ForceFieldControl>& t);

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Flash();
    RoutineSlot flash_;
};
