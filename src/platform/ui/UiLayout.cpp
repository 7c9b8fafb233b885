/*
 * Works out where UI objects sit, from the root canvas downwards, and converts points between
 * canvas space and the screen. PlaceCanvas yields the first rectangle and PlaceChild derives each
 * further one from its parent's, so a parent has to be placed before its children; Place does this
 * for one object by collecting its ancestors first. Placing also writes to the scene: it moves the
 * Transforms it drives and records what it wrote, so that later moves from code can be noticed.
 * The screen size and world camera are static state shared by every call.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/ui/UiCanvas.h"

namespace {
// The tolerance applies to each component, so rounding noise does not cause a Transform to be
// written again on each pass.
bool Differs(const glm::vec3& a, const glm::vec3& b) { return glm::any(glm::greaterThan(glm::abs(a - b), glm::vec3(1e-4f))); }
}  // namespace

void UiLayout::SetScreenSize(int width, int height) {
    // Sizes of zero or less become 1, because ScreenToCanvas divides by both dimensions.
    screen_ = {static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1)};
}

void UiLayout::SetWorldCamera(const glm::mat4& viewProjection) {
    viewProjection_ = viewProjection;
    hasCamera_ = true;
}

Canvas* UiLayout::RootCanvasOf(const Transform& t) {
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas: a later find replaces an earlier one, so nested
    // canvases resolve to the outermost.
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

UiPlacement UiLayout::Place(const Transform& t) {
    std::vector<Transform*> chain;
    Transform* canvasAt = nullptr;
    for (Transform* p = const_cast<Transform*>(&t); p; p = p->parent()) {
        chain.push_back(p);
        if (p->gameObject().GetComponent<Canvas>()) canvasAt = p;
    }
    if (!canvasAt) return {};
    while (chain.back() != canvasAt) chain.pop_back();
    UiPlacement at = PlaceCanvas(*canvasAt->gameObject().GetComponent<Canvas>());
    // The chain runs from the object up to the canvas, so it is read backwards; the + 1 skips the
    // canvas, which is already placed.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) at = PlaceChild(at, **it);
    return at;
}

UiPlacement UiLayout::PlaceCanvas(Canvas& c) {
    UiPlacement out;
    out.canvas = &c;
    auto* rt = c.GetComponent<RectTransform>();
    if (c.screenSpace()) {
        float s = c.scaleFactor();
        // Canvas units are pixels divided by the scale: a 1920x1080 screen at scale 2 gives
        // 960x540, with the rectangle starting at (-480, -270) around the centre.
        glm::vec2 size = screen_ / s;
        out.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        // Screen-space canvases are driven: their world is the screen, in pixels from the top-left.
        Transform& tr = c.transform();
        glm::vec3 pos(screen_.x / 2, screen_.y / 2, 0);
        if (Differs(tr.position(), pos)) tr.SetPosition(pos);
        if (tr.rotation() != glm::quat(1, 0, 0, 0)) tr.SetRotation(glm::quat(1, 0, 0, 0));
        glm::vec3 parentScale = tr.parent() ? tr.parent()->lossyScale() : glm::vec3(1);
        // The negative y turns the canvas's upward y into the screen's downward y. Dividing by the
        // parent's scale cancels it, leaving the canvas at s pixels per unit.
        glm::vec3 scale = glm::vec3(s, -s, 1) / parentScale;
        if (Differs(tr.localScale(), scale)) tr.SetLocalScale(scale);
        if (rt) {
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = size;
            rt->anchoredPosition = size / 2.f;
            rt->written_ = glm::vec2(tr.localPosition());
            rt->hasWritten_ = true;
        }
    } else if (rt) {
        // A world-space canvas has no parent rectangle to measure against, so its anchors are
        // ignored and sizeDelta is the full size.
        out.rect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
    } else {
        out.rect = {-50, -50, 100, 100};
    }
    return out;
}

UiPlacement UiLayout::PlaceChild(const UiPlacement& parent, Transform& child, bool toCanvas) {
    UiPlacement out;
    out.canvas = parent.canvas;
    glm::vec3 lp = child.localPosition();
    if (auto* rt = child.gameObject().GetComponent<RectTransform>()) {
        // A move made through the Transform since the last pass moves the anchored position with it.
        if (rt->hasWritten_ && glm::vec2(lp) != rt->written_) rt->anchoredPosition += glm::vec2(lp) - rt->written_;
        glm::vec2 pmin = parent.rect.min(), psize = parent.rect.size();
        // Example along x: in a parent spanning -480 to 480, anchors 0 and 1 with sizeDelta -20,
        // pivot 0.5 and no anchored offset give size 940, position 0 and a rectangle starting at
        // -470.
        glm::vec2 refMin = pmin + rt->anchorMin * psize, refMax = pmin + rt->anchorMax * psize;
        glm::vec2 size = refMax - refMin + rt->sizeDelta;
        glm::vec2 pos = refMin + (refMax - refMin) * rt->pivot + rt->anchoredPosition;
        out.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        // Only x and y are driven; z keeps its value. lp is updated too, since the matrix below is
        // built from it.
        if (glm::vec2(lp) != pos) {
            lp = glm::vec3(pos, lp.z);
            child.SetLocalPosition(lp);
        }
        rt->written_ = pos;
        rt->hasWritten_ = true;
    } else {
        // Plain objects under a canvas fill their parent's rectangle from wherever they stand.
        out.rect = {parent.rect.x - lp.x, parent.rect.y - lp.y, parent.rect.width, parent.rect.height};
    }
    if (toCanvas)
        out.toCanvas = parent.toCanvas * glm::translate(glm::mat4(1), lp) * glm::mat4_cast(child.localRotation()) *
                       glm::scale(glm::mat4(1), child.localScale());
    return out;
}

glm::mat4 UiLayout::InversePlanar(const glm::mat4& m) {
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];  // x' = a x + b y + tx, y' = c x + d y + ty
    float det = a * d - b * c;
    glm::mat4 out(1);
    // The zero matrix has a zero w as well, so a point sent through it comes back with w = 0.
    if (std::abs(det) < 1e-12f) return glm::mat4(0);  // squashed flat: nothing maps back
    out[0][0] = d / det;
    out[1][0] = -b / det;
    out[0][1] = -c / det;
    out[1][1] = a / det;
    glm::vec2 t(m[3][0], m[3][1]);
    out[3][0] = -(out[0][0] * t.x + out[1][0] * t.y);
    out[3][1] = -(out[0][1] * t.x + out[1][1] * t.y);
    return out;
}

glm::mat4 UiLayout::CanvasToWorld(const Canvas& c) {
    if (c.screenSpace()) {
        float s = c.scaleFactor();
        // Built from the screen size rather than the Transform, so it holds even before the canvas
        // is placed. On a 1280x720 screen at scale 2, canvas point (100, 50) lands on pixel (840,
        // 260).
        return glm::translate(glm::mat4(1), glm::vec3(screen_ / 2.f, 0)) * glm::scale(glm::mat4(1), glm::vec3(s, -s, 1));
    }
    return c.transform().localToWorldMatrix();
}

bool UiLayout::CanvasToScreen(const Canvas& c, glm::vec3 canvasPoint, glm::vec2& screen) {
    glm::vec4 w = CanvasToWorld(c) * glm::vec4(canvasPoint, 1);
    if (c.screenSpace()) {
        screen = glm::vec2(w);
        return true;
    }
    if (!hasCamera_) return false;
    glm::vec4 clip = viewProjection_ * w;
    // Points level with or behind the camera have no usable screen position; dividing by their w
    // would blow up or mirror them.
    if (clip.w <= 1e-6f) return false;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    screen = {(ndc.x + 1) / 2 * screen_.x, (1 - ndc.y) / 2 * screen_.y};
    return true;
}

bool UiLayout::ScreenToCanvas(const Canvas& c, glm::vec2 screen, glm::vec2& canvasPoint) {
    if (c.screenSpace()) {
        float s = c.scaleFactor();
        canvasPoint = {(screen.x - screen_.x / 2) / s, (screen_.y / 2 - screen.y) / s};
        return true;
    }
    if (!hasCamera_) return false;
    // Ray through the pixel, met with the canvas plane (z = 0 in canvas space).
    glm::vec2 ndc(screen.x / screen_.x * 2 - 1, 1 - screen.y / screen_.y * 2);
    glm::mat4 toCanvas = glm::inverse(viewProjection_ * CanvasToWorld(c));
    // Two depths under the same pixel, taken back to canvas space, give two points on the viewing
    // ray.
    glm::vec4 a = toCanvas * glm::vec4(ndc, -1, 1), b = toCanvas * glm::vec4(ndc, 1, 1);
    if (std::abs(a.w) < 1e-9f || std::abs(b.w) < 1e-9f) return false;
    glm::vec3 p0 = glm::vec3(a) / a.w, p1 = glm::vec3(b) / b.w;
    glm::vec3 d = p1 - p0;
    // A ray parallel to the canvas plane never meets it.
    if (std::abs(d.z) < 1e-9f) return false;
    // Solves z = 0 along the ray: p0.z = 4 and p1.z = -12 give t = 0.25. A negative t lies before
    // the first point and is refused; there is no upper limit.
    float t = -p0.z / d.z;
    if (t < 0) return false;
    canvasPoint = glm::vec2(p0 + d * t);
    return true;
}
