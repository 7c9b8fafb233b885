#pragma once
// A fire zone (a trigger): burns out 3 to 6 s after it is first lit and scorches whatever damageable
// collider walks into it, once per entry.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class FireBehavior : public Component {
public:
    static constexpr int kDamage = 20;
    static constexpr float kShortest = 3, kLongest = 6;

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};
