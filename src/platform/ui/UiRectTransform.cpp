/*
 * Answers where a rectangle is, and converts points to and from it, by having UiLayout place the
 * object on demand. Results therefore follow the current anchors and sizes, not the last layout
 * pass, and a query may itself write transforms along the chain. Screen points go to the canvas
 * plane first and from there into the rectangle's own space. The setters change only sizeDelta and
 * anchoredPosition; the Transform follows when the object is next placed.
 */
#include "platform/ui/UiRectTransform.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayout.h"

NF_REGISTER(RectTransform)

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
}

UiRect RectTransform::rect() const {
    UiPlacement p = UiLayout::Place(transform());
    if (p.valid()) return p.rect;
    // Off a canvas there is no parent rectangle to anchor to, so sizeDelta alone is the size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    UiPlacement p = UiLayout::Place(transform());
    UiRect r = p.valid() ? p.rect : rect();
    // On a canvas the path is own space, canvas, world; without one the Transform's own matrix
    // does the whole step.
    glm::mat4 m = p.valid() ? UiLayout::CanvasToWorld(*p.canvas) * p.toCanvas : transform().localToWorldMatrix();
    glm::vec2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<glm::vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(c[i], 0, 1));
    return out;
}

UiRect RectTransform::screenRect() const {
    UiPlacement p = UiLayout::Place(transform());
    if (!p.valid()) return {};
    UiRect r = p.rect;
    glm::vec2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // Start inside out so that the first corner replaces both.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (auto& corner : c) {
        glm::vec2 s;
        // One corner that cannot be projected, such as one behind the camera, empties the whole
        // result rather than giving partial bounds.
        if (!UiLayout::CanvasToScreen(*p.canvas, glm::vec3(p.toCanvas * glm::vec4(corner, 0, 1)), s)) return {};
        // All four corners count, since rotation or the flip of y can make a different one the
        // smallest.
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas* RectTransform::rootCanvas() const { return UiLayout::RootCanvasOf(transform()); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Moves the lower-left edges and keeps the upper-right ones. With a centred pivot, size 100
    // and position 0, setting -30 gives d = 20, size 80 and position 10, so the far edge stays at
    // 50.
    glm::vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    // The mirror case: from the same start, setting 70 gives size 120 and position 10, and the
    // near edge stays at -50.
    glm::vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    axis = std::clamp(axis, 0, 1);
    UiPlacement p = UiLayout::Place(transform());
    // What the anchors already cover. Stretched across a parent 400 wide, a size of 300 needs a
    // sizeDelta of -100. Without a canvas or parent it stays 0 and the size is stored directly.
    float span = 0;
    if (p.valid() && transform().parent()) {
        UiPlacement parent = UiLayout::Place(*transform().parent());
        span = (anchorMax[axis] - anchorMin[axis]) * parent.rect.size()[axis];
    }
    sizeDelta[axis] = size - span;
}

// ---- conversions ------------------------------------------------------------------------------------
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec2& localPoint) {
    UiPlacement p = UiLayout::Place(rect.transform());
    glm::vec2 c;
    // On failure localPoint is left as it was, so callers must check the result.
    if (!p.valid() || !UiLayout::ScreenToCanvas(*p.canvas, screenPoint, c)) return false;
    localPoint = glm::vec2(UiLayout::InversePlanar(p.toCanvas) * glm::vec4(c, 0, 1));
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec3& worldPoint) {
    UiPlacement p = UiLayout::Place(rect.transform());
    glm::vec2 c;
    if (!p.valid() || !UiLayout::ScreenToCanvas(*p.canvas, screenPoint, c)) return false;
    // The point lies on the canvas plane; the rectangle only selects the canvas, and its own
    // rotation plays no part.
    worldPoint = glm::vec3(UiLayout::CanvasToWorld(*p.canvas) * glm::vec4(c, 0, 1));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    // Tested in the rectangle's own space, so rotated and scaled rectangles work; points on the
    // edges count as inside.
    return UiLayout::Place(rect.transform()).rect.Contains(local);
}

bool RectTransformUtility::WorldToScreenPoint(const RectTransform& context, const glm::vec3& world, glm::vec2& screenPoint) {
    Canvas* c = context.rootCanvas();
    if (!c) return false;
    // CanvasToScreen expects canvas coordinates, so the world point is first taken back through
    // the canvas matrix.
    glm::vec3 inCanvas = glm::vec3(glm::inverse(UiLayout::CanvasToWorld(*c)) * glm::vec4(world, 1));
    return UiLayout::CanvasToScreen(*c, inCanvas, screenPoint);
}
