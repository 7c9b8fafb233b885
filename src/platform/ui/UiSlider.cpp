/*
 * Turns pointer positions into a value within a range and shows that value through the anchors of
 * a fill and a handle. A press or drag goes through DragTo and SetNormalizedValue to Set, which
 * clamps, stores, redraws and then notifies. OnPointerDown comes first in a gesture, because it
 * sets the offset_ that later drags subtract. OnUiRefresh clamps and redraws without passing
 * through Set, so it raises no event.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRectTransform.h"

NF_REGISTER(Slider)

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue)
        .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::Clamped(float v) const {
    // std::clamp would let NaN through, so non-finite input falls back to minValue.
    if (!std::isfinite(v)) v = minValue;
    // minValue may be larger than maxValue, but std::clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping, so pushing further against a limit does not notify again. The
    // visuals are refreshed either way.
    bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

RectTransform* Slider::Area() const {
    // Measures the parent because the parts themselves move or resize with the value.
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->transform().parent())
            if (auto* area = part->transform().parent()->gameObject().GetComponent<RectTransform>()) return area;
    return GetComponent<RectTransform>();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // A press outside the handle centres it on the pointer, so an offset from an earlier grab has
    // to go.
    offset_ = 0;
    RectTransform* handle = handleRect.get();
    RectTransform* area = Area();
    glm::vec2 local;
    if (handle && area && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) {
        // Grabbing the handle keeps it under the finger instead of jumping to its centre.
        glm::vec2 centre = glm::vec2(handle->transform().localPosition()) + handle->rect().center();
        // Both points are in the area's space: a press at 43 on a handle centred at 40 stores 3.
        // The value stays as it is until the pointer is dragged.
        offset_ = local[axis()] - centre[axis()];
        return;
    }
    DragTo(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) DragTo(e.position);
}

void Slider::DragTo(glm::vec2 screen) {
    RectTransform* area = Area();
    glm::vec2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, local)) return;
    UiRect r = area->rect();
    int a = axis();
    float length = r.size()[a];
    if (length <= 0) return;
    // With the area starting at -100, length 200, a pointer at 53 and offset 3, this is (53 - 3 +
    // 100) / 200 = 0.75; a reversed slider takes 0.25.
    float n = std::clamp((local[a] - offset_ - r.min()[a]) / length, 0.f, 1.f);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0), hi(1);
        auto* image = fill->GetComponent<Image>();
        // A filled image keeps its full rectangle and is cut by fillAmount; moving the anchors as
        // well would shrink it twice.
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = n;
        } else if (reversed()) {
            // At n 0.25 the fill spans 0.75..1, growing from the far end.
            lo[a] = 1 - n;
        } else {
            hi[a] = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0), hi(1);
        // Equal anchors pin the handle to one point along the axis, while across it the anchors
        // still span the full area.
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::OnUiRefresh() {
    Selectable::OnUiRefresh();
    value = Clamped(value);
    UpdateVisuals();
}
