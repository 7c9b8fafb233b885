/*
 * Copies each grip's world position and rotation to its hand goal at full weight, on each IK pass,
 * so the hands follow a moving gun.
 */
#include "npc/TurretIK.h"

NF_REGISTER(TurretIK)

void TurretIK::Describe(TypeBuilder<TurretIK>& t) {
    t.Field("leftHandPosition", &TurretIK::leftHandPosition).Field("rightHandPosition", &TurretIK::rightHandPosition);
}

void TurretIK::OnAnimatorIK(int) {
    Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    auto pin = [animator](AvatarIKGoal goal, const Transform* at) {
        // An unset grip leaves that hand's goal and weight untouched.
        if (!at) return;
        animator->SetIKPosition(goal, at->position());
        animator->SetIKRotation(goal, at->rotation());
        animator->SetIKPositionWeight(goal, 1);
        animator->SetIKRotationWeight(goal, 1);
    };
    pin(AvatarIKGoal::RightHand, rightHandPosition.get());
    pin(AvatarIKGoal::LeftHand, leftHandPosition.get());
}
