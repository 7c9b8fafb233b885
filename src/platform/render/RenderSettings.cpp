#include "platform/render/RenderSettings.h"

#include <cmath>

NF_REGISTER(RenderSettings)

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    t.Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("ambientLight", &RenderSettings::ambientLight);
}

RenderSettings* RenderSettings::active() { return all().empty() ? nullptr : all().front(); }

float RenderSettings::FogFactor(float distance) {
    RenderSettings* s = active();
    if (!s || !s->fog) return 1;
    float x = s->fogDensity * distance;
    return std::exp(-x * x);
}
