#pragma once
// A surface that answers shots with wood splinters (the "Wood" pool).
#include "weapons/HitSurface.h"

class Wood : public HitSurface {
protected:
    const char* EffectTag() const override { return "Wood"; }
};
