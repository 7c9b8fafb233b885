/*
 * Swaps a scope's mesh for a full-screen picture while the wielder aims. Aiming in starts a
 * delayed routine that makes the swap; aiming out reverses it at once.
 */
#include "weapons/ScopeBehavior.h"

#include "weapons/ScopeOverlay.h"

NF_REGISTER(ScopeBehavior)

void ScopeBehavior::Describe(TypeBuilder<ScopeBehavior>& t) {
    t.Field("scopeModel", &ScopeBehavior::scopeModel)
        .Field("scopeSprite", &ScopeBehavior::scopeSprite)
        .Op("OnAimWeaponMode", &ScopeBehavior::OnAimWeaponMode)
        .Op("OnNormalWeaponMode", &ScopeBehavior::OnNormalWeaponMode);
}

// An authored sprite wins over the HUD overlay. The overlay is looked up on every call, so a scope
// follows the current one if the HUD is replaced.
SceneObject* ScopeBehavior::Sprite() const {
    SceneObject* s = scopeSprite.get();
    return s ? s : ScopeOverlay::Current();
}

// Not cancelled by aiming out: the picture stays up if the wielder aims out within the delay.
void ScopeBehavior::OnAimWeaponMode() { StartRoutine(ShowOverlay()); }

Routine ScopeBehavior::ShowOverlay() {
    co_await WaitForSecondsRealtime(kShowDelay);
    if (SceneObject* s = Sprite()) s->SetActive(true);
    if (SceneObject* m = scopeModel.get()) m->SetActive(false);
}

void ScopeBehavior::OnNormalWeaponMode() {
    if (SceneObject* m = scopeModel.get()) m->SetActive(true);
    if (SceneObject* s = Sprite()) s->SetActive(false);
}
