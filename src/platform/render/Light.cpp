/*
 * Publishes a light's fields, notes when it was switched on, and works out from that its faded
 * strength, and from the enabled lights which one is the sun.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Time.h"

NF_REGISTER(Light)

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("range", &Light::range)
        .Field("fadeTime", &Light::fadeTime)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

// Enabling again restarts the fade from full intensity.
void Light::OnEnable() {
    enabledAt_ = Time::timeAsDouble();
    Join(this);
}

float Light::currentIntensity() const {
    // With fadeTime 0.5, a light enabled 0.1 s ago gives 80% of its intensity; the clamp holds it
    // at zero once the time is up.
    if (fadeTime <= 0) return intensity;
    auto since = static_cast<float>(Time::timeAsDouble() - enabledAt_);
    return intensity * std::clamp(1 - since / fadeTime, 0.f, 1.f);
}

Light* Light::active() {
    for (Light* l : all())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}
