/*
 * Feeds two HandGrip objects, one per hand, from the animator's IK pass. The switch and the grip
 * points are read on each pass, so changes made through the setters show at the next one.
 * Disabling the component lets both hands go.
 */
#include "player/TwoHandIK.h"

#include "player/WeaponIK.h"

NF_REGISTER(TwoHandIK)

void TwoHandIK::Describe(TypeBuilder<TwoHandIK>& t) {
    t.Field("animator", &TwoHandIK::animator)
        .Field("activeIK", &TwoHandIK::activeIK)
        .Field("leftHand", &TwoHandIK::leftHand)
        .Field("rightHand", &TwoHandIK::rightHand)
        .Op("SetLeftHand", &TwoHandIK::SetLeftHand)
        .Op("SetRightHand", &TwoHandIK::SetRightHand)
        .Op("ActivateWeaponIK", &TwoHandIK::ActivateWeaponIK)
        .Op("DeactivateWeaponIK", &TwoHandIK::DeactivateWeaponIK);
}

void TwoHandIK::Awake() {
    // An animator assigned beforehand is kept; the object's own is just the fallback.
    if (!animator) animator = GetComponent<Animator>();
}

// A hand without a grip point lets go instead of reaching for nothing.
void TwoHandIK::OnAnimatorIK(int) {
    Animator* a = animator.get();
    if (!a) return;
    // Update runs even while the IK is switched off, because the null target is what tells the
    // grip to let go.
    leftGrip_.Update(*a, AvatarIKGoal::LeftHand, WeaponIK::kLeftHandBone,
                     activeIK ? leftHand.get() : nullptr);
    rightGrip_.Update(*a, AvatarIKGoal::RightHand, WeaponIK::kRightHandBone,
                      activeIK ? rightHand.get() : nullptr);
}

void TwoHandIK::OnDisable() {
    if (Animator* a = animator.get()) {
        leftGrip_.Update(*a, AvatarIKGoal::LeftHand, WeaponIK::kLeftHandBone, nullptr);
        rightGrip_.Update(*a, AvatarIKGoal::RightHand, WeaponIK::kRightHandBone, nullptr);
    } else {
        // With no animator there is nothing to hand to Update, so the grips are released directly.
        leftGrip_.Release();
        rightGrip_.Release();
    }
}
