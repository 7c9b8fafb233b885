#pragma once
// The short-lived hit object of an enemy's melee strike: for half a second it deals 50 to each
// player or ally that it touches, once per character however many of its colliders it touches.
#include <cstdint>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Collider;

class MeleeHit : public Component {
public:
    static constexpr int kDamage = 50;
    std::uint32_t layerMask = 0;


protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    std::vector<Ref<Transform>> struck_;
};
