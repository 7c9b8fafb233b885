#include "platform/render/ScreenEffect.h"

#include "platform/render/RenderSettings.h"

NF_REGISTER(ScreenEffect)

void ScreenEffect::Describe(TypeBuilder<ScreenEffect>& t) { t.Base<Component>().Field("material", &ScreenEffect::material); }

ScreenEffect::Params ScreenEffect::For(const Component& camera) {
    Params p;
    auto* fx = camera.GetComponent<ScreenEffect>();
    if (!fx || !fx->enabled() || !fx->material) return p;
    p.grayscale = fx->material->GetFloat("_Grayscale", 0);
    p.contrast = fx->material->GetFloat("_Contract", 1);
    if (RenderSettings* s = RenderSettings::active()) {
        p.saturation = s->saturation;
        p.colorFilter = s->colorFilter;
        p.shadowTint = s->shadowTint;
        p.vignette = s->vignette;
    }
    p.active = true;
    return p;
}
