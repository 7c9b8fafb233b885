/*
 * Gives the effects one way to fade and move things, whether they are UI objects or not.
 */
#include "effects/EffectMotion.h"

#include "platform/ui/Ui.h"

void FadeImage(Image& image, float alpha, float seconds) {
    Image* i = &image;
    Tween::Float(i, i->color.a, alpha, seconds, [i](float a) { i->SetAlpha(a); });
}

glm::vec3 PlaceOf(const Component& c) {
    // An anchored position has only x and y, so z comes from the transform; SetPlace leaves it out
    // again.
    if (const auto* r = c.GetComponent<RectTransform>()) return {r->anchoredPosition, c.transform().localPosition().z};
    return c.transform().localPosition();
}

void SetPlace(Component& c, const glm::vec3& p) {
    if (auto* r = c.GetComponent<RectTransform>())
        r->anchoredPosition = glm::vec2(p);
    else
        c.transform().SetLocalPosition(p);
}

TweenHandle Glide(Component& c, const glm::vec3& p, float seconds) {
    // The tween's lambdas run after this call returns, so they hold a pointer to the component
    // itself.
    Component* self = &c;
    return Tween::To<glm::vec3>(&c.transform(), [self] { return PlaceOf(*self); },
                                [self](glm::vec3 v) { SetPlace(*self, v); }, p, seconds)
        .SetEase(Ease::Linear);
}
