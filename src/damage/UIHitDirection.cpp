/*
 * Runs one flash as a tween from 1 to 0 that rewrites only the image's alpha, leaving its red,
 * green and blue as they were. The inProcess flag spans the whole fade and is cleared on
 * completion.
 */
#include "damage/UIHitDirection.h"

#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(UIHitDirection)

void UIHitDirection::Describe(TypeBuilder<UIHitDirection>& t) {
    t.Field("image", &UIHitDirection::image)
        .State("val", &UIHitDirection::val)
        .State("color", &UIHitDirection::color)
        .State("inProcess", &UIHitDirection::inProcess)
        .Op("EnableHitUI", &UIHitDirection::EnableHitUI);
}

void UIHitDirection::EnableHitUI() {
    Image* picture = image.get();
    // Without an image the flag stays false, so a later hit can still flash once one is set.
    if (inProcess || !picture) return;
    inProcess = true;
    picture->SetEnabled(true);
    val = 1;
    color = picture->color;
    Tween::Float(this, 1, 0, kFadeSeconds, [this](float v) {
        val = v;
        if (Image* p = image.get()) p->color.a = v;
    }).OnComplete([this] {
        inProcess = false;
        if (Image* p = image.get()) p->SetEnabled(false);
    });
}
