#pragma once
// A surface that answers shots with sparks (the "Metal" pool).
#include "weapons/HitSurface.h"

class Metal : public HitSurface {
protected:
    const char* EffectTag() const override { return "Metal"; }
};
