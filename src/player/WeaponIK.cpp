/*
 * Drives the left hand's HandGrip from the animator's IK pass, passing the grip point while active
 * and null otherwise. Turning activeIK off therefore takes effect at the next pass, while
 * OnDisable releases the hand at once.
 */
#include "player/WeaponIK.h"

NF_REGISTER(WeaponIK)

void WeaponIK::Describe(TypeBuilder<WeaponIK>& t) {
    t.Field("animator", &WeaponIK::animator)
        .Field("activeIK", &WeaponIK::activeIK)
        .Field("leftHand", &WeaponIK::leftHand)
        .Op("SetLeftHand", &WeaponIK::SetLeftHand)
        .Op("ActivateWeaponIK", &WeaponIK::ActivateWeaponIK)
        .Op("DeactivateWeaponIK", &WeaponIK::DeactivateWeaponIK);
}

void WeaponIK::Awake() {
    // Falls back to the animator on this object when none was assigned.
    if (!animator) animator = GetComponent<Animator>();
}

void WeaponIK::OnAnimatorIK(int) {
    Animator* a = animator.get();
    if (!a) return;
    leftGrip_.Update(*a, AvatarIKGoal::LeftHand, kLeftHandBone, activeIK ? leftHand.get() : nullptr);
}

// A switched-off grip must not leave the arm bent where it last reached.
void WeaponIK::OnDisable() {
    if (Animator* a = animator.get())
        leftGrip_.Update(*a, AvatarIKGoal::LeftHand, kLeftHandBone, nullptr);
    else
        leftGrip_.Release();
}
