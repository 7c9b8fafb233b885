/*
 * Pointer events only record state (fingers_, tapped_, toggled_); Sample turns it into held_, the
 * tint and the frame's button and axis values. Looking uses the base class's single tracked
 * finger, separately from the list of pressing fingers.
 */
#include "kits/TouchButton.h"

#include <algorithm>

#include "platform/core/Prefs.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/ui/UiGraphic.h"

NF_REGISTER(TouchButton)

void TouchButton::Describe(TypeBuilder<TouchButton>& t) {
    t.Field("buttonName", &TouchButton::buttonName)
        .Field("toggle", &TouchButton::toggle)
        .Field("pressedTint", &TouchButton::pressedTint)
        .Field("lookHorizontalAxisName", &TouchButton::lookHorizontalAxisName)
        .Field("lookVerticalAxisName", &TouchButton::lookVerticalAxisName)
        .Field("lookSensitivity", &TouchButton::lookSensitivity)
        .Field("lookSwitch", &TouchButton::lookSwitch)
        .Op("Release", &TouchButton::Release);
}

void TouchButton::Awake() {
    Input::ScriptedButton(buttonName);  // checks the name against the input table (an unknown one logs)
    if (!lookHorizontalAxisName.empty()) Input::ScriptedAxis(lookHorizontalAxisName);
    if (!lookVerticalAxisName.empty()) Input::ScriptedAxis(lookVerticalAxisName);
}

bool TouchButton::Looks() const {
    if (lookHorizontalAxisName.empty() && lookVerticalAxisName.empty()) return false;
    // A preference that was never stored reads as 1, so looking starts enabled.
    return lookSwitch.empty() || Prefs::GetInt(lookSwitch, 1) != 0;
}

void TouchButton::OnPointerDown(PointerEventData& e) {
    if (std::find(fingers_.begin(), fingers_.end(), e.pointerId) != fingers_.end()) return;
    // Only the first finger counts as a press; a second one landing meanwhile does not flip the
    // toggle again.
    if (fingers_.empty()) {
        tapped_ = true;
        if (toggle) toggled_ = !toggled_;
    }
    fingers_.push_back(e.pointerId);
    // StartLook runs only if this finger was taken, so another finger cannot move the looking
    // finger's reference point.
    if (Looks() && TakeFinger(e)) StartLook(e);
}

void TouchButton::OnPointerUp(PointerEventData& e) {
    // Every lifted finger leaves the list, including those that never looked, or the button would
    // stay held.
    std::erase(fingers_, e.pointerId);
    if (!IsFinger(e)) return;
    // Banks the motion since the last sample, which TakeLook can still return after the finger is
    // dropped.
    LiftLook(e);
    DropFinger();
}

void TouchButton::Sample(TouchFrame& frame) {
    held_ = toggle ? toggled_ : (!fingers_.empty() || tapped_);
    // Cleared only after held_ has used it, so a quick tap lasts exactly one sample.
    tapped_ = false;
    if (held_) frame.Hold(buttonName);
    ShowHeld(held_);
    const glm::vec2 look = TakeLook() * lookSensitivity;
    if (!lookHorizontalAxisName.empty()) frame.AddAxis(lookHorizontalAxisName, look.x);
    if (!lookVerticalAxisName.empty()) frame.AddAxis(lookVerticalAxisName, look.y);
}

void TouchButton::Release() {
    fingers_.clear();
    DropFinger();
    ClearLook();
    // A toggle that was on is switched off as well.
    tapped_ = toggled_ = held_ = false;
    ShowHeld(false);
}

void TouchButton::ShowHeld(bool held) {
    if (auto* g = GetComponent<Graphic>()) g->SetTint(held ? pressedTint : glm::vec4(1));
}
