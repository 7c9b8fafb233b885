#pragma once
// A heavy projectile moved by hand each physics step, with protection against passing through thin
// walls: when a step carries it farther than its own smallest half-size, a ray from where it was
// finds what it crossed, and it stops just in front of that. It hurts whatever it meets (no sides).
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Collider;
class Rigidbody;

class BigBullet : public Component {
public:
    float Speed = 10;  // units per second
    float Distance = 1;
    glm::vec3 Direction{0, 0, 1};
    int Damage = 5;
    Ref<Transform> Target;
    bool sendTriggerMessage = false;
    float skinWidth = 0.1f;
    float _path = 0;
    float minimumExtent = 0;
    float partialExtent = 0;
    float sqrMinimumExtent = 0;
    glm::vec3 previousPosition{0};

    static void Describe(TypeBuilder<BigBullet>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void HitAndSpend(SceneObject& object);
    Ref<Rigidbody> body_;
    Ref<Collider> collider_;
};
