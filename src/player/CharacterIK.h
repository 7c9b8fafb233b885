#pragma once
// Aim and arm presentation of an armed humanoid: after the frame's animation it bends the spine so
// the weapon's aim point looks at the target, it hides or shows the body's arms (the first-person
// player hides them while alive) and it switches the hand grip of its WeaponIK.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "player/IKBonePose.h"

class Animator;
class WeaponIK;

class CharacterIK : public Component {
public:
    Ref<WeaponIK> weaponIKComponent;
    std::vector<Ref<Transform>> arms;
    Ref<Transform> spine;
    Ref<Transform> aimTransform;
    glm::vec3 lookOffset{0};
    Ref<Animator> animator;
    Ref<Transform> target;
    bool weaponAim = false;
    // How much of the full bend is applied (0: the animated pose, 1: aimed straight at the target).
    float aimWeight = 1;

    void Setting(Transform* mesh, Transform* attackPoint);
    void OnTargetAim(Transform* target);
    void OnEndTargetAim();
    void ActivateWeaponIK();
    void DeactivateWeaponIK();
    void OnReviveIK();
    void OnDeath();
    void AimAtTarget(Transform* bone, const glm::vec3& targetPosition);

    static void Describe(TypeBuilder<CharacterIK>& t);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static constexpr int kAimPasses = 5;
    IKBonePose spinePose_;
};
