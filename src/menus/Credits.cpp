/*
 * Rolls the credits upward a step each frame and wraps at the end; a touch pauses the roll in
 * place, and enabling the object rewinds it to the start.
 */
#include "menus/Credits.h"

#include "platform/core/Time.h"
#include "platform/ui/Ui.h"

NF_REGISTER(Credits)

void Credits::Describe(TypeBuilder<Credits>& t) {
    using C = Credits;
    t.Field("content", &C::content)
        .Field("speed", &C::speed)
        .Field("initialPosition", &C::initialPosition)
        .Field("maxPosition", &C::maxPosition)
        .State("isTouched", &C::isTouched)
        .Op("Back", &C::Back)
        .Op("DisableCredits", &C::DisableCredits)
        .Op("OnScrollerTouched", &C::OnScrollerTouched)
        .Op("OnScrollerReleased", &C::OnScrollerReleased);
}

void Credits::OnEnable() {
    if (RectTransform* c = content.get()) c->anchoredPosition.y = initialPosition;
}

// Real time: the roll also runs on the pause panel, where game time almost stands still.
void Credits::Update() {
    RectTransform* c = content.get();
    if (!c || isTouched) return;
    // Scaled by the frame's length, so the pace does not depend on the frame rate. With the
    // default values one pass takes 2006 / 10, about 201 seconds.
    float y = c->anchoredPosition.y + speed * Time::unscaledDeltaTime();
    // Also pins x to 0, so the text cannot drift sideways.
    c->anchoredPosition = {0, y >= maxPosition ? initialPosition : y};
}

void Credits::Back() { gameObject().SetActive(false); }
void Credits::DisableCredits() { gameObject().SetActive(false); }
