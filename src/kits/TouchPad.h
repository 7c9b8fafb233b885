#pragma once
// A look area: a finger dragged on it feeds two named axes ("Mouse X", "Mouse Y") with the frame's
// motion in canvas units times `sensitivity`, positive to the right and upward, so the reading does not
// depend on the screen's resolution. One finger at a time; a still finger reads 0.
#include <glm/vec2.hpp>
#include <string>

#include "kits/TouchControl.h"
#include "platform/ui/UiEvents.h"

template <class T>
class TypeBuilder;

class TouchPad final : public TouchControl,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler {
public:
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    float sensitivity = 0.1f;

    // The axes the kit sampled this frame.
    glm::vec2 value() const { return value_; }
    bool pressed() const { return fingerDown(); }

    void Sample(TouchFrame& frame) override;
    void Release() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    static void Describe(TypeBuilder<TouchPad>& t);

protected:
    void Awake() override;

private:
    glm::vec2 value_{0};
};
