#pragma once
// A drawing aid on a camera: while the primary pointer button is held, the pointer object follows
// whatever the pointer points at (enemies excepted) and leaves a trail behind it.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class DrawLineRenderer : public Component {
public:
    static constexpr float kReach = 100;
    Ref<SceneObject> currentPointerObj;

    static void Describe(TypeBuilder<DrawLineRenderer>& t);

protected:
    void Update() override;
};
