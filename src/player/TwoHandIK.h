#pragma once
// Both hands on grip points during the animator's IK pass (mounted guns, two-handed props that the
// character does not carry in its hand socket).
#include "platform/anim/Animation.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "player/ArmChain.h"

class TwoHandIK : public Component, public IAnimatorIK {
public:
    Ref<Animator> animator;
    bool activeIK = false;
    Ref<Transform> leftHand;
    Ref<Transform> rightHand;

    void SetLeftHand(Transform* hand) { leftHand = hand; }
    void SetRightHand(Transform* hand) { rightHand = hand; }
    void ActivateWeaponIK() { activeIK = true; }
    void DeactivateWeaponIK() { activeIK = false; }

    void OnAnimatorIK(int layerIndex) override;
    static void Describe(TypeBuilder<TwoHandIK>& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    HandGrip leftGrip_;
    HandGrip rightGrip_;
};
