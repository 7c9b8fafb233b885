#pragma once
// A surface that answers shots with dust off walls and concrete (the "HitAnything" pool).
#include "weapons/HitSurface.h"

class Building : public HitSurface {
protected:
    const char* EffectTag() const override { return "HitAnything"; }
};
