#pragma once
// An on-screen stick feeding two named axes, each -1..1 the way the stick is pushed (right = +horizontal,
// up = +vertical). The finger's offset from the centre, measured in the base's own units, is divided by
// `radius` and clamped to length 1; below `deadZone` (a fraction of the radius) it reads 0, and beyond it
// the magnitude is rescaled so it still rises smoothly from 0 to 1.
//
// Parts: the object carrying the stick is the area a finger can land on. `stickBase` is the ring
// (itself when unset) and `knob` a child of the base, moved with the finger (its authored position is
// its rest). With `dynamic` the centre is wherever the finger lands: a separate base moves there for
// the press and goes back on release; without one only the knob shows the new centre.
// The stick's opacity (CanvasRenderer alpha) also applies to the base and knob pictures.
#include <glm/vec2.hpp>
#include <string>

#include "kits/TouchControl.h"
#include "platform/ui/UiEvents.h"

template <class T>
class TypeBuilder;

class TouchJoystick final : public TouchControl,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IDragHandler {
public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float radius = 60;
    float deadZone = 0.1f;
    bool dynamic = false;
    Ref<RectTransform> stickBase;
    Ref<RectTransform> knob;

    // The axes the kit sampled this frame.
    glm::vec2 value() const { return value_; }
    bool pressed() const { return fingerDown(); }

    void Sample(TouchFrame& frame) override;
    void Release() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    static void Describe(TypeBuilder<TouchJoystick>& t);

protected:
    void Awake() override;

private:
    RectTransform* base() const;
    void MoveBaseTo(glm::vec2 screen);
    void ShowKnob(glm::vec2 offset);
    void ShareOpacity();
    glm::vec2 pressPos_{0};  // screen
    glm::vec2 knobHome_{0};
    glm::vec2 baseHome_{0};
    bool baseMoved_ = false;
    glm::vec2 value_{0};
};
