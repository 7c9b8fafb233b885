/*
 * Keeps the pointer state of a widget and shows it as a tint on its graphic. The pointer handlers
 * set down_ and inside_ and then call ApplyTint, which picks the colour from them and from
 * IsInteractable. OnUiRefresh repeats this, which is how a changed flag or CanvasGroup reaches the
 * screen without a pointer event. Button adds a click that passes through the same check before
 * onClick is raised.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"

NF_REGISTER(ColorBlock)
NF_REGISTER(Selectable)
NF_REGISTER(Button)

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Op("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the object's whole list of groups, so another group on the same object can
        // still block the widget. Groups higher up are then not asked.
        if (stop) break;
    }
    return true;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* g = target();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White clears a tint left from when the transition was ColorTint.
        g->SetTint(glm::vec4(1));
        return;
    }
    // Disabled wins over the pointer state. Pressed needs the pointer down and inside: sliding off
    // shows normal, and sliding back shows pressed again because down_ is kept.
    glm::vec4 c = !IsInteractable() ? colors.disabledColor
                  : down_ && inside_ ? colors.pressedColor
                  : inside_          ? colors.highlightedColor
                                     : colors.normalColor;
    // The multiplier scales alpha as well as the colour.
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    down_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    down_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyTint();
}

void Selectable::OnUiRefresh() {
    // A widget disabled in mid-press forgets the press, so it does not look pressed when it is
    // enabled again.
    if (!IsInteractable()) down_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    down_ = inside_ = false;
    ApplyTint();
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
