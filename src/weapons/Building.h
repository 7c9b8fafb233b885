#pragma once
// A surface that answers shots with dust off walls and concrete (the "HitAnything" pool).
#include "platform/core/Reflect.h"
#include "weapons/HitSurface.h"

class Building : public HitSurface {
public:
    static void Describe(TypeBuilder<Building>& t);

protected:
    const char* EffectTag() const override { return "HitAnything"; }
};
