/*
 * Works out a light's brightness on demand from the time since it was switched on, so nothing is
 * updated per frame. OnEnable stamps that time and joins the registry active() searches for the
 * first directional light.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

NF_REGISTER(Light)

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("range", &Light::range)
        .Field("fadeTime", &Light::fadeTime)
        .Field("flicker", &Light::flicker)
        .Within(0, 1)
        .Field("flickerRate", &Light::flickerRate)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

void Light::OnEnable() {
    enabledAt_ = Time::timeAsDouble();
    Join(this);
}

float Light::currentIntensity() const {
    auto since = static_cast<float>(Time::timeAsDouble() - enabledAt_);
    // With fadeTime 0.5, 0.2 s after enabling gives 0.6. Zero or less skips the division and means
    // no fade.
    float k = fadeTime > 0 ? std::clamp(1 - since / fadeTime, 0.f, 1.f) : 1.f;
    if (flicker > 0) {
        // Three unrelated sines, each light at its own phase: no visible period.
        float t = since * flickerRate + static_cast<float>(handleIndex() % 97);
        // The weights 0.5, 0.3 and 0.2 sum to 1, so wave stays within 0 to 1; flicker 0.3 keeps at
        // least 0.7 of the faded intensity.
        float wave = 0.5f + (std::sin(t * 2.1f) * 0.5f + std::sin(t * 5.3f + 1.3f) * 0.3f + std::sin(t * 11.7f + 4.1f) * 0.2f) * 0.5f;
        k *= 1 - flicker * std::clamp(wave, 0.f, 1.f);
    }
    return intensity * k;
}

Light* Light::active() {
    for (Light* l : all())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}
