#pragma once
// The limbs of a character that go limp at a ragdoll death. While alive each limb is a kinematic body
// with a trigger collider that follows the model; ActivateRagdoll hands them to the physics.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class CharacterRagdoll : public Component {
public:
    std::vector<Ref<Transform>> limbs;  // each with a Rigidbody and a Collider
    Ref<Animator> animator;             // optional: stopped so it lets go of the limbs
    bool activateOnStart = false;       // a ragdoll corpse goes limp as soon as it appears

    // Every limb: default layer, dynamic body with gravity, solid collider.
    void ActivateRagdoll();
    bool isActivated() const { return activated_; }

    static void Describe(TypeBuilder<CharacterRagdoll>& t);

protected:
    void Start() override;

private:
    void IgnoreOverlappingLimbs();
    bool activated_ = false;
};
