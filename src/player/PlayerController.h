#pragma once
// Aiming pose blender for a stand-alone animated character: while fire is held it blends into the
// attack pose and turns toward the camera's heading, and back when fire is let go.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class PlayerController : public Component {
public:
    Ref<Transform> mainCamera;
    float attackValue = 0;
    float rotation = 0;
    float defaultRotation = 0;
    Ref<Animator> animator;

    static void Describe(TypeBuilder<PlayerController>& t);

protected:
    void Awake() override;
    void Update() override;
};
