#pragma once
// Puts the left hand on the weapon's grip point during the animator's IK pass (the right hand holds
// the weapon through its socket). Lives on the animator's object, whose IK pass calls it.
#include "platform/anim/Animation.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "player/ArmChain.h"

class WeaponIK : public Component, public IAnimatorIK {
public:
    // Hand bones of the humanoid rigs, found below the animator's object.
    static constexpr const char* kLeftHandBone = "LeftHand";
    static constexpr const char* kRightHandBone = "RightHand";

    Ref<Animator> animator;
    bool activeIK = false;
    Ref<Transform> leftHand;  // the grip point on the weapon

    void SetLeftHand(Transform* hand) { leftHand = hand; }
    void ActivateWeaponIK() { activeIK = true; }
    void DeactivateWeaponIK() { activeIK = false; }

    void OnAnimatorIK(int layerIndex) override;
    static void Describe(TypeBuilder<WeaponIK>& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    HandGrip leftGrip_;
};
