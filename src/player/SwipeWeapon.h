#pragma once
// Spins a displayed model (a weapon on a shop screen) by dragging over the right part of the screen.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class SwipeWeapon : public Component {
public:
    Ref<SceneObject> targetToRotate;
    float rotationSpeed = 2;
    bool phoneMode = false;

    void SetTarget(SceneObject* obj);
    // The drag area: above the lower third and right of the left 1/3.5 of the screen. `pointer` is in
    // input pixels (origin top-left, y down).
    static bool InActiveArea(const glm::vec2& pointer);

    static void Describe(TypeBuilder<SwipeWeapon>& t);

protected:
    void Awake() override;
    void Update() override;
};
