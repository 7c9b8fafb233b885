/*
 * Collects a camera's grading values from its effect material and the active scene settings, then
 * folds the colour steps into one matrix. Defaults with `active` false come back when the effect
 * cannot apply. The vignette stays a separate value because it is not part of the matrix.
 */
#include "platform/render/ScreenEffect.h"

#include "platform/render/RenderSettings.h"

#include <glm/gtc/matrix_transform.hpp>

NF_REGISTER(ScreenEffect)

void ScreenEffect::Describe(TypeBuilder<ScreenEffect>& t) { t.Field("material", &ScreenEffect::material); }

ScreenEffect::Params ScreenEffect::For(const Component& camera) {
    Params p;
    auto* fx = camera.GetComponent<ScreenEffect>();
    if (!fx || !fx->enabled() || !fx->material) return p;
    p.grayscale = fx->material->GetFloat("_Grayscale", 0);
    p.contrast = fx->material->GetFloat("_Contract", 1);
    // Without scene settings the neutral defaults stay, leaving only grey and contrast to act.
    if (RenderSettings* s = RenderSettings::active()) {
        p.saturation = s->saturation;
        p.colorFilter = s->colorFilter;
        p.shadowTint = s->shadowTint;
        p.vignette = s->vignette;
    }
    p.active = true;
    return p;
}

glm::mat4 ScreenEffect::Params::ColorTransform() const {
    const glm::vec3 luma(0.299f, 0.587f, 0.114f);
    // Every row of `toLuma` reads the luminance.
    glm::mat3 toLuma(0);
    // glm indexes matrices by column, so filling each column with one weight puts all three
    // weights in every row.
    for (int col = 0; col < 3; ++col) toLuma[col] = glm::vec3(luma[col]);
    auto affine = [](const glm::mat3& m, const glm::vec3& offset) {
        glm::mat4 a(m);
        a[3] = glm::vec4(offset, 1);
        return a;
    };
    glm::mat3 lift(1);
    for (int col = 0; col < 3; ++col) lift[col] -= shadowTint * luma[col];  // c + tint * (1 - luma(c))
    float grey = glm::clamp(grayscale, 0.f, 1.f);
    // Each later step multiplies on the left, so it acts on the result of the steps before it;
    // swapping them changes the picture.
    glm::mat4 m = affine(glm::mat3(glm::scale(glm::mat4(1), colorFilter)), glm::vec3(0));
    m = affine(saturation * glm::mat3(1) + (1 - saturation) * toLuma, glm::vec3(0)) * m;
    m = affine(lift, shadowTint) * m;
    m = affine((1 - grey) * glm::mat3(1) + grey * toLuma, glm::vec3(0)) * m;
    // The offset keeps 0.5 fixed: contrast 1.15 gives -0.075, and 0.5 * 1.15 - 0.075 = 0.5.
    // Contrast -1 gives offset 1, hence 1 - c.
    m = affine(contrast * glm::mat3(1), glm::vec3(0.5f * (1 - contrast))) * m;
    return m;
}
