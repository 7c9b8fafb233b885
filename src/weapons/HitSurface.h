#pragma once
// What the hit surfaces share: a shot answered with an impact effect from the pools, turned to face
// along the surface normal; the damage itself is ignored. Each material is a class of its own, so a
// scene names the material by the component it puts on the collider.
#include "damage/IDamage.h"
#include "platform/core/Scene.h"

class HitSurface : public Component, public IDamage {
public:
    void OnHit(int) override {}
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;

protected:
    // The pool tag of this material's impact.
    virtual const char* EffectTag() const = 0;
};
