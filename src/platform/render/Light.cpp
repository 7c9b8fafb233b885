#include "platform/render/Light.h"

NF_REGISTER(Light)

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambientColor", &Light::ambientColor);
}

Light* Light::active() { return all().empty() ? nullptr : all().front(); }
