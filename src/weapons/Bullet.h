#pragma once
// The pooled bullet that non-player weapons fire. The weapon sets its shooter, direction and damage
// each time it takes one from the pool. It speeds up along Direction every physics step and is spent
// (hidden, back to the pool) on the first thing it meets: found by its own short ray in ray mode, or by
// its trigger collider in trigger mode, where the shooter's side decides whom it may hurt.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Collider;
class Rigidbody;

class Bullet : public Component {
public:
    float Speed = 10;  // acceleration along Direction, units per second squared
    bool isRaycastCollision = true;
    float Distance = 1;
    glm::vec3 Direction{0, 0, 1};
    int Damage = 5;
    Ref<Transform> Target;
    float _path = 0;
    Ref<Transform> attackerTransform;

    void SetAttackerTransform(Transform* attacker) { attackerTransform = attacker; }
    // Whether a bullet fired by `attacker` may hurt `other`: enemies hurt all but "Flesh" (their own
    // body parts), everyone else only "Flesh"; nobody's bullet hurts anything.
    static bool MayHurt(const Transform* attacker, const SceneObject& other);

    static void Describe(TypeBuilder<Bullet>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Rigidbody* Body();
    void Spend();
    Ref<Rigidbody> body_;
};
