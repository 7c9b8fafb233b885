#pragma once
// Rectangle transforms of UI objects. Every UI object keeps its ordinary Transform; a RectTransform
// beside it says where the object sits inside its parent's rectangle: anchors (fractions of the parent),
// the pivot (fraction of its own rectangle), the pivot's offset from the anchors and the size beyond
// the anchors' span. Units are canvas units, y up, like the authored values; the layout pass writes
// the Transform's local position (the pivot in the parent's space), while rotation and scale are the
// Transform's own. Moving the Transform from code moves anchoredPosition along with it.
// On a screen-space canvas, world positions are screen pixels (top-left origin, y down), so
// transform().position() of a UI object is where it shows on screen.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Scene.h"

class Canvas;
template <class T>
class TypeBuilder;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
    glm::vec2 pivot{0.5f, 0.5f};

    // The rectangle in this object's own space (relative to the pivot), laid out now.
    UiRect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right (screen pixels on a
    // screen-space canvas).
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Bounds on screen in pixels, top-left origin; empty when the object is on no canvas (or on a
    // world-space canvas before the camera is known).
    UiRect screenRect() const;
    // The root canvas above (or on) this object; null when there is none.
    Canvas* rootCanvas() const;

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // axis 0 horizontal, 1 vertical: makes the rectangle `size` long with the anchors as they are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    friend class UiLayout;
    glm::vec2 written_{0};  // local position the layout wrote last, to notice moves made from code
    bool hasWritten_ = false;
};

// Conversions between screen points (pixels, top-left origin) and UI rectangles.
class RectTransformUtility {
public:
    // The point in the rectangle's own space (relative to its pivot, y up); false when the screen point
    // cannot be mapped (no canvas, or a world-space canvas seen edge-on or without a camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
    // Screen point of a world position on the canvas of `context`.
    static bool WorldToScreenPoint(const RectTransform& context, const glm::vec3& world, glm::vec2& screenPoint);
};
