#pragma once
// The throw origin on the player's throw rig: where throws leave and how fast (along ShotPoint's up).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CannonController : public Component {
public:
    Ref<Transform> ShotPoint;
    float BlastPower = 5;
    float rotationSpeed = 1;

    static void Describe(TypeBuilder<CannonController>& t);
};
