#include "platform/render/ScreenEffect.h"

NF_REGISTER(ScreenEffect)

void ScreenEffect::Describe(TypeBuilder<ScreenEffect>& t) { t.Field("material", &ScreenEffect::material); }

ScreenEffect::Params ScreenEffect::For(const Component& camera) {
    Params p;
    auto* fx = camera.GetComponent<ScreenEffect>();
    if (!fx || !fx->enabled() || !fx->material) return p;
    p.grayscale = fx->material->GetFloat("_Grayscale", 0);
    p.contrast = fx->material->GetFloat("_Contract", 1);
    p.active = true;
    return p;
}
