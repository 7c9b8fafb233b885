#pragma once
// ScrollRect: drags (and wheel steps) move its content inside the viewport (the viewport object, else
// the scroll view itself), which clips what is below it. Clamped keeps the content covering the view;
// Elastic lets it stretch past the edges while dragged and springs back; Unrestricted does neither.
// With inertia a released drag coasts, slowing by decelerationRate per second.
// Positions are normalised 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top.
#include <glm/glm.hpp>

#include "platform/core/Events.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class RectTransform;

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Notification<glm::vec2> onValueChanged;  // the normalised position after each move

    Transform& viewportTransform() const;
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e, float delta) override;
    static void Describe(TypeBuilder<ScrollRect>& t);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0}, max{0};
        glm::vec2 size() const { return max - min; }
    };
    bool Measure(Bounds& view, Bounds& contentBounds) const;
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 p);
    void SetNormalized(float v, int axis);
    bool dragging_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 velocity_{0};
    glm::vec2 previous_{0};
};
template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::array names{"Unrestricted", "Elastic", "Clamped"};
};
