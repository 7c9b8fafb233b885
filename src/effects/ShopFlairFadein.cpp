/*
 * Loops a flash for as long as the object is enabled. One round lasts 5 s: a 2 s fade in, a 2 s
 * fade out and a 1 s rest, with one 4 s glide spanning both fades. Each enable begins again from
 * the remembered start, fully transparent.
 */
#include "effects/ShopFlairFadein.h"

#include "effects/EffectMotion.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(ShopFlairFadein)

void ShopFlairFadein::Describe(TypeBuilder<ShopFlairFadein>& t) {
    t.Field("image", &ShopFlairFadein::image).Field("endPosition", &ShopFlairFadein::endPosition);
}

Image* ShopFlairFadein::Picture() const { return image ? image.get() : GetComponent<Image>(); }

void ShopFlairFadein::OnEnable() {
    // Taken only once: a later enable may find the object wherever a cut-off glide left it.
    if (!placed_) start_ = PlaceOf(*this);
    placed_ = true;
    SetPlace(*this, start_);
    if (Image* i = Picture()) i->SetAlpha(0);
    StartRoutine(Cycle());
}

void ShopFlairFadein::OnDisable() {
    // The glide and the fade are tweens on two different targets, so each is killed separately.
    Tween::Kill(&transform());
    if (Image* i = Picture()) Tween::Kill(i);
}

Routine ShopFlairFadein::Cycle() {
    for (;;) {
        if (Image* i = Picture()) FadeImage(*i, 1, 2);
        Glide(*this, endPosition, 4);
        co_await WaitForSeconds(2);
        if (Image* i = Picture()) FadeImage(*i, 0, 2);
        co_await WaitForSeconds(2);
        Tween::Kill(&transform());  // the glide may have a last step to go this frame
        SetPlace(*this, start_);
        co_await WaitForSeconds(1);
    }
}
