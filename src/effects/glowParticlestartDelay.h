#pragma once
// Starts a glow's animator `Delay` seconds after its object first becomes active.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class glowParticlestartDelay : public Component {
public:
    Ref<Animator> animator;  // none: the object's own
    float Delay = 1;
    void EnableAnimator();
    static void Describe(TypeBuilder<glowParticlestartDelay>& t);

protected:
    void Start() override { Invoke("EnableAnimator", Delay); }
};
