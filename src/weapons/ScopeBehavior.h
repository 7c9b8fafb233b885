#pragma once
// A magnifying scope: its mesh on the weapon while the wielder holds the weapon at the hip, the
// full-screen scope picture shortly after the wielder aims in.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "weapons/IWeaponState.h"

class ScopeBehavior : public Component, public IWeaponState {
public:
    static constexpr float kShowDelay = 0.15f;  // real time: slow motion does not hold the picture back
    Ref<SceneObject> scopeModel;
    Ref<SceneObject> scopeSprite;  // the HUD's overlay when left empty

    void OnAimWeaponMode() override;
    void OnNormalWeaponMode() override;

    static void Describe(TypeBuilder<ScopeBehavior>& t);

private:
    Routine ShowOverlay();
    SceneObject* Sprite() const;
};
