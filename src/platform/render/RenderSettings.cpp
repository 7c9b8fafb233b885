/*
 * Binds the scene look's fields to their reflected names and answers which instance applies and
 * how much colour survives the fog. The fog query goes through the active instance and treats a
 * missing one as no fog.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

NF_REGISTER(RenderSettings)

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    t.Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("ambientMode", &RenderSettings::ambientMode)
        .Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .Field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .Field("exposure", &RenderSettings::exposure)
        .Field("toneMapping", &RenderSettings::toneMapping)
        .Field("saturation", &RenderSettings::saturation)
        .Field("colorFilter", &RenderSettings::colorFilter)
        .Field("shadowTint", &RenderSettings::shadowTint)
        .Field("vignette", &RenderSettings::vignette)
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("skyGroundColor", &RenderSettings::skyGroundColor)
        .Field("sunSize", &RenderSettings::sunSize)
        .Field("cloudCover", &RenderSettings::cloudCover)
        .Field("cloudColor", &RenderSettings::cloudColor);
}

// With several enabled, the front of the list wins. Leaving moves the last member into the gap, so
// disabling A in A, B, C makes C active, not B.
RenderSettings* RenderSettings::active() { return all().empty() ? nullptr : all().front(); }

float RenderSettings::FogFactor(float distance) {
    RenderSettings* s = active();
    if (!s || !s->fog) return 1;
    float x = s->fogDensity * distance;
    // With density 0.01, a surface 100 units away has x = 1 and keeps exp(-1), about 0.37 of its
    // colour.
    return std::exp(-x * x);
}
