#include "effects/MaterialRotor.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

NF_REGISTER(MaterialRotor)

void MaterialRotor::Describe(TypeBuilder<MaterialRotor>& t) { t.Field("speed", &MaterialRotor::speed); }

void MaterialRotor::Update() {
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) return;
    // Whole repeats look the same; keeping the offset within one keeps its precision over hours.
    float& x = r->material.textureOffset.x;
    x = std::fmod(x + speed * Time::deltaTime(), 1.0f);
}
