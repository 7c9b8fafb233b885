/*
 * Pointer events only edit the finger list and two latches. Sample turns these into the held
 * state, reports it under the button's name and sets the tint, while Release clears everything,
 * including a toggle that was on.
 */
#include "kits/TouchButton.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/ui/UiGraphic.h"

NF_REGISTER(TouchButton)

void TouchButton::Describe(TypeBuilder<TouchButton>& t) {
    t.Field("buttonName", &TouchButton::buttonName)
        .Field("toggle", &TouchButton::toggle)
        .Field("pressedTint", &TouchButton::pressedTint)
        .Op("Release", &TouchButton::Release);
}

void TouchButton::Awake() {
    Input::ScriptedButton(buttonName);  // checks the name against the input table (an unknown one logs)
}

void TouchButton::OnPointerDown(PointerEventData& e) {
    if (std::find(fingers_.begin(), fingers_.end(), e.pointerId) != fingers_.end()) return;
    if (fingers_.empty()) {
        tapped_ = true;
        // Only the first finger flips the toggle; a second one landing while it is down changes
        // nothing.
        if (toggle) toggled_ = !toggled_;
    }
    fingers_.push_back(e.pointerId);
}

void TouchButton::OnPointerUp(PointerEventData& e) {
    std::erase(fingers_, e.pointerId);
}

void TouchButton::Sample(TouchFrame& frame) {
    held_ = toggle ? toggled_ : (!fingers_.empty() || tapped_);
    // Cleared after use, so a tap already lifted counts for this one sample.
    tapped_ = false;
    if (held_) frame.Hold(buttonName);
    ShowHeld(held_);
}

void TouchButton::Release() {
    fingers_.clear();
    tapped_ = toggled_ = held_ = false;
    ShowHeld(false);
}

void TouchButton::ShowHeld(bool held) {
    if (auto* g = GetComponent<Graphic>()) g->SetTint(held ? pressedTint : glm::vec4(1));
}
