#pragma once
// A surface that answers shots with wood splinters (the "Wood" pool).
#include "platform/core/Reflect.h"
#include "weapons/HitSurface.h"

class Wood : public HitSurface {
public:
    static void Describe(TypeBuilder<Wood>& t);

protected:
    const char* EffectTag() const override { return "Wood"; }
};
