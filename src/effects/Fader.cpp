/*
 * Routes every fade operation through FadeTo, which leaves the tween to FadeImage.
 */
#include "effects/Fader.h"

#include "effects/EffectMotion.h"
#include "platform/ui/Ui.h"

NF_REGISTER(Fader)

void Fader::Describe(TypeBuilder<Fader>& t) {
    t.Field("image", &Fader::image)
        .Op("FadeIn", &Fader::FadeIn)
        .Op("FadeOut", &Fader::FadeOut)
        .Op("FadeInOver", &Fader::FadeInOver)
        .Op("FadeOutOver", &Fader::FadeOutOver);
}

void Fader::FadeTo(float alpha, float seconds) {
    // An unset reference falls back on the object's own image; with neither, nothing happens.
    Image* i = image ? image.get() : GetComponent<Image>();
    if (i) FadeImage(*i, alpha, seconds);
}
