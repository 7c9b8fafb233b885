#pragma once
// Slider: a value between minValue and maxValue (whole numbers when wholeNumbers), set by pressing or
// dragging along its area (the parent of the handle, else of the fill, else the slider itself). The
// fill rectangle spans from the start to the value; the handle sits at the value. Set the value from
// code through SetValue (raises onValueChanged) or SetValueWithoutNotify; a value written straight
// into the field is clamped and shown at the next layout pass, silently.
#include "platform/ui/UiSelectable.h"

class RectTransform;

class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    EventList<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnUiRefresh() override;
    static void Describe(TypeBuilder<Slider>& t);

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void DragTo(glm::vec2 screen);
    RectTransform* Area() const;
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float offset_ = 0;  // where on the handle the press began, along the axis
};
template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
