#pragma once
// Surfaces that answer a shot with an impact effect from the pools; the damage itself is ignored.
// One class per material so a scene names the material by the component it puts on the collider.
#include <string>

#include "damage/IDamage.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class HitSurface : public Component, public IDamage {
public:
    void OnHit(int) override {}
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;

protected:
    // The pool tag of this material's impact.
    virtual const char* EffectTag() const = 0;
};

class Wood : public HitSurface {
protected:
    const char* EffectTag() const override { return "Wood"; }
};

class Metal : public HitSurface {
protected:
    const char* EffectTag() const override { return "Metal"; }
};

class Building : public HitSurface {
protected:
    const char* EffectTag() const override { return "HitAnything"; }
};
