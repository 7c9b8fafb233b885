/*
 * A press claims one finger and records where the stick and knob rest, drags update the finger's
 * position, and Sample turns its offset from the centre into two axis values and a knob position.
 * Release puts the moved parts back, so it depends on the rest positions saved by the press.
 */
#include "kits/TouchJoystick.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

NF_REGISTER(TouchJoystick)

void TouchJoystick::Describe(TypeBuilder<TouchJoystick>& t) {
    t.Field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
        .Field("verticalAxisName", &TouchJoystick::verticalAxisName)
        .Field("radius", &TouchJoystick::radius)
        .Field("deadZone", &TouchJoystick::deadZone)
        .Field("dynamic", &TouchJoystick::dynamic)
        .Field("stickBase", &TouchJoystick::stickBase)
        .Field("knob", &TouchJoystick::knob)
        .Op("Release", &TouchJoystick::Release);
}

void TouchJoystick::Awake() {
    // Checks the names against the input table (an unknown one logs).
    Input::ScriptedAxis(horizontalAxisName);
    Input::ScriptedAxis(verticalAxisName);
}

RectTransform* TouchJoystick::base() const {
    return stickBase ? stickBase.get() : rectTransform();
}

void TouchJoystick::OnPointerDown(PointerEventData& e) {
    if (!TakeFinger(e)) return;
    pressPos_ = e.position;
    if (RectTransform* k = knob.get()) knobHome_ = k->anchoredPosition;  // at rest now
    // Only a separate base is moved. When the stick is its own base it stays put, and Sample
    // measures from pressPos_ instead.
    if (dynamic && base() != rectTransform()) MoveBaseTo(e.position);
}

void TouchJoystick::OnDrag(PointerEventData& e) { FollowFinger(e); }

void TouchJoystick::OnPointerUp(PointerEventData& e) {
    if (IsFinger(e)) Release();
}

// Puts the base's centre under a screen point, through its parent's rectangle space.
void TouchJoystick::MoveBaseTo(glm::vec2 screen) {
    RectTransform* b = base();
    Transform* parent = b ? b->transform().parent() : nullptr;
    auto* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    glm::vec2 to, from;
    // If either point can't be converted, nothing has been changed yet and baseMoved_ stays false,
    // so Release leaves the base alone.
    if (!parentRect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screen, to) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, b->screenRect().center(),
                                                                  from))
        return;
    baseHome_ = b->anchoredPosition;
    baseMoved_ = true;
    // Both points are in the parent's space, so their difference can be added whatever the base's
    // anchors or pivot are.
    b->anchoredPosition += to - from;
}

void TouchJoystick::Sample(TouchFrame& frame) {
    ShareOpacity();
    // Zero stands when no finger is down or a conversion below fails.
    value_ = {0, 0};
    RectTransform* b = base();
    if (fingerDown() && b) {
        glm::vec2 finger = CurrentFinger();
        glm::vec2 at, centre = b->rect().center();
        bool ownCentre = dynamic && b == rectTransform();
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*b, finger, at) &&
            (!ownCentre || RectTransformUtility::ScreenPointToLocalPointInRectangle(*b, pressPos_, centre))) {
            // The floor keeps a zero or negative radius from breaking the division.
            float r = std::max(radius, 1e-3f);
            glm::vec2 v = (at - centre) / r;
            float m = glm::length(v);
            if (m > 1) {
                v /= m;
                m = 1;
            }
            // The knob offset is counted from the rectangle's centre. With a press 20 units right
            // of it and the finger 30 further right, the knob sits 50 to the right.
            ShowKnob(centre - b->rect().center() + v * r);
            float dz = std::clamp(deadZone, 0.f, 0.99f);
            // With radius 60 and dead zone 0.1, a finger 33 units right gives m = 0.55 and reads
            // (0.55 - 0.1) / 0.9 = 0.5. Dividing by m keeps only the direction of v.
            if (m > dz) value_ = v * ((m - dz) / (1 - dz) / m);
        }
    }
    frame.AddAxis(horizontalAxisName, value_.x);
    frame.AddAxis(verticalAxisName, value_.y);
}

void TouchJoystick::ShowKnob(glm::vec2 offset) {
    if (RectTransform* k = knob.get()) k->anchoredPosition = knobHome_ + offset;
}

void TouchJoystick::ShareOpacity() {
    auto* own = canvasRenderer();
    float alpha = own ? own->alpha : 1.f;
    for (RectTransform* part : {stickBase.get(), knob.get()})
        if (part && part != rectTransform())
            if (auto* g = part->GetComponent<Graphic>()) g->SetRendererAlpha(alpha);
}

void TouchJoystick::Release() {
    // knobHome_ is set only by a press, so without this check releasing an untouched stick would
    // move its knob to 0,0.
    if (fingerDown()) ShowKnob({0, 0});
    DropFinger();
    value_ = {0, 0};
    if (baseMoved_)
        if (RectTransform* b = stickBase.get()) b->anchoredPosition = baseHome_;
    baseMoved_ = false;
}
