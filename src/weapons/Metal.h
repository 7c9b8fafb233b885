#pragma once
// A surface that answers shots with sparks (the "Metal" pool).
#include "platform/core/Reflect.h"
#include "weapons/HitSurface.h"

class Metal : public HitSurface {
public:
    static void Describe(TypeBuilder<Metal>& t);

protected:
    const char* EffectTag() const override { return "Metal"; }
};
