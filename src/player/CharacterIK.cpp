/*
 * Bends a spine bone late in each frame so that an aim point faces a target, and shows or hides
 * the arms. OnTargetAim and OnEndTargetAim only set state; LateUpdate reads it and does the
 * turning. IKBonePose keeps the bone's uncorrected rotation, so the bend is computed afresh each
 * frame and does not pile up. The weapon grip calls are passed on to the WeaponIK when there is
 * one.
 */
#include "player/CharacterIK.h"

#include "platform/anim/Animation.h"
#include "player/IKMath.h"
#include "player/WeaponIK.h"

NF_REGISTER(CharacterIK)

void CharacterIK::Describe(TypeBuilder<CharacterIK>& t) {
    t.Field("weaponIKComponent", &CharacterIK::weaponIKComponent)
        .Field("arms", &CharacterIK::arms)
        .Field("spine", &CharacterIK::spine)
        .Field("aimTransform", &CharacterIK::aimTransform)
        .Field("lookOffset", &CharacterIK::lookOffset)
        .Field("animator", &CharacterIK::animator)
        .State("target", &CharacterIK::target)
        .State("weaponAim", &CharacterIK::weaponAim)
        .Field("aimWeight", &CharacterIK::aimWeight)
        .Op("Setting", &CharacterIK::Setting)
        .Op("OnTargetAim", &CharacterIK::OnTargetAim)
        .Op("OnEndTargetAim", &CharacterIK::OnEndTargetAim)
        .Op("ActivateWeaponIK", &CharacterIK::ActivateWeaponIK)
        .Op("DeactivateWeaponIK", &CharacterIK::DeactivateWeaponIK)
        .Op("OnReviveIK", &CharacterIK::OnReviveIK)
        .Op("OnDeath", &CharacterIK::OnDeath)
        .Op("AimAtTarget", &CharacterIK::AimAtTarget);
}

void CharacterIK::Awake() {
    if (!weaponIKComponent) weaponIKComponent = GetComponentInChildren<WeaponIK>(true);
}

void CharacterIK::Setting(Transform* mesh, Transform* attackPoint) {
    // A null mesh clears the animator, while a null attackPoint leaves the earlier aim point in
    // place.
    animator = mesh ? mesh->GetComponent<Animator>() : nullptr;
    if (attackPoint) aimTransform = attackPoint;
}

void CharacterIK::OnTargetAim(Transform* newTarget) {
    target = newTarget;
    weaponAim = true;
}

void CharacterIK::OnEndTargetAim() {
    // The target is kept; clearing the flag alone makes the next LateUpdate release the spine.
    weaponAim = false;
}

void CharacterIK::ActivateWeaponIK() {
    if (auto* w = weaponIKComponent.get()) w->ActivateWeaponIK();
}

void CharacterIK::DeactivateWeaponIK() {
    if (auto* w = weaponIKComponent.get()) w->DeactivateWeaponIK();
}

void CharacterIK::OnReviveIK() {
    // Scaling to zero hides the arms while their objects stay active.
    for (auto& arm : arms)
        if (arm) arm->SetLocalScale(glm::vec3(0));
}

void CharacterIK::OnDeath() {
    for (auto& arm : arms) {
        if (!arm) continue;
        arm->SetLocalScale(glm::vec3(1));
        // Scale alone would not show an arm whose object had been switched off, so it is activated
        // as well.
        arm->gameObject().SetActive(true);
    }
}

// Turns the bone so the aim point's forward axis swings onto the line from the aim point to the
// target; without an aim point the bone aims itself.
void CharacterIK::AimAtTarget(Transform* bone, const glm::vec3& targetPosition) {
    if (!bone) return;
    Transform* aim = aimTransform ? aimTransform.get() : bone;
    glm::vec3 toTarget = targetPosition + lookOffset - aim->position();
    // The turn is in world space, so it multiplies from the left. With the aim point facing +Z and
    // the target along +X, the bone gets a 90 degree turn about Y on top of its present rotation.
    bone->SetRotation(FromToRotation(aim->forward(), toTarget) * bone->rotation());
}

// Runs after the animators so the bend lands on this frame's pose; each frame starts again from that
// pose, and the spine goes back to it when aiming stops.
void CharacterIK::LateUpdate() {
    // Called every frame so that a replaced spine is noticed and the old bone gets its pose back;
    // for the same bone it returns at once.
    spinePose_.Bind(spine.get());
    Transform* t = target.get();
    if (!t || !weaponAim || !spine) {
        spinePose_.Release();
        return;
    }
    Transform* bone = spinePose_.Reset();
    glm::vec3 aimAt = t->position();
    // Turning the bone also moves an aim point that hangs from it, which changes the line to the
    // target. Each pass measures that line again from the new position to reduce the remaining
    // error.
    for (int i = 0; i < kAimPasses; ++i) AimAtTarget(bone, aimAt);
    // Blends from the base pose to the full bend: 0.25 keeps a quarter of it, negative weights
    // count as 0, and 1 or more skips the blend.
    if (aimWeight < 1)
        bone->SetLocalRotation(
            glm::slerp(spinePose_.base(), bone->localRotation(), std::max(0.f, aimWeight)));
    // Must follow the last write to the bone, or the next Reset would take the bent pose for a new
    // base.
    spinePose_.Wrote();
}

void CharacterIK::OnDisable() {
    spinePose_.Release();
}
