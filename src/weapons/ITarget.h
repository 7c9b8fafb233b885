#pragma once
// A special projectile (the missile) takes its damage and aim point right after it is created.
#include <glm/glm.hpp>

class ITarget {
public:
    virtual ~ITarget() = default;
    virtual void SetProjectile(int damage, const glm::vec3& direction, const glm::vec3& target) = 0;
};
