#pragma once
// Whatever a shot, a blast or a fire can hurt: body parts, surfaces, props.
#include <glm/glm.hpp>

class Transform;

class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void OnHit(int damage) = 0;
    virtual void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) = 0;
};
