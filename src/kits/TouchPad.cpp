/*
 * The pointer handlers take, follow and drop one finger through TouchControl, and Sample turns the
 * motion gathered since the last sample into two scaled axis values for the frame.
 */
#include "kits/TouchPad.h"

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"

NF_REGISTER(TouchPad)

void TouchPad::Describe(TypeBuilder<TouchPad>& t) {
    t.Field("horizontalAxisName", &TouchPad::horizontalAxisName)
        .Field("verticalAxisName", &TouchPad::verticalAxisName)
        .Field("sensitivity", &TouchPad::sensitivity)
        .Op("Release", &TouchPad::Release);
}

void TouchPad::Awake() {
    // Checks the names against the input table (an unknown one logs).
    Input::ScriptedAxis(horizontalAxisName);
    Input::ScriptedAxis(verticalAxisName);
}

void TouchPad::OnPointerDown(PointerEventData& e) {
    if (TakeFinger(e)) StartLook(e);
}

void TouchPad::OnDrag(PointerEventData& e) { FollowFinger(e); }

void TouchPad::OnPointerUp(PointerEventData& e) {
    if (!IsFinger(e)) return;
    LiftLook(e);  // the last bit of the swipe still counts
    DropFinger();
}

// TakeLook is read once and kept in value_, so value() reports exactly what the axes got.
void TouchPad::Sample(TouchFrame& frame) {
    value_ = TakeLook() * sensitivity;
    frame.AddAxis(horizontalAxisName, value_.x);
    frame.AddAxis(verticalAxisName, value_.y);
}

void TouchPad::Release() {
    // Unlike OnPointerUp, this throws away motion not yet sampled.
    DropFinger();
    ClearLook();
    value_ = {0, 0};
}
