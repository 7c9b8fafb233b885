#pragma once
// The pooled bullet that non-player weapons fire. The weapon sets its shooter, direction and damage
// each time it takes one from the pool.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Bullet : public Component {
public:
    float Speed = 10;
    bool isRaycastCollision = true;
    float Distance = 1;
    glm::vec3 Direction{0, 0, 1};
    int Damage = 5;
    Ref<Transform> Target;
    Ref<Transform> attackerTransform;

    void SetAttackerTransform(Transform* attacker) { attackerTransform = attacker; }
    // TODO: the flight (acceleration along Direction) and the ray and trigger hits with the faction filter.

    static void Describe(TypeBuilder<Bullet>& t);
};
