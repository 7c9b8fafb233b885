#pragma once
// Close-range hits (kicks, knives): the damage lands unscaled by the body part.
#include <glm/glm.hpp>

class Transform;

class IMeleeDamage {
public:
    virtual ~IMeleeDamage() = default;
    virtual void OnMeleeHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) = 0;
};
