/*
 * Moves a content rectangle under a viewport in response to drags, wheel steps, calls from code
 * and leftover speed. Measure brings both rectangles into viewport space, and Offset turns them
 * into the correction that puts the content back over the view. The handlers and LateUpdate pass
 * the corrected position to SetContentPosition, which raises onValueChanged. OnBeginDrag has to
 * succeed before OnDrag does anything, since it records the start points and sets dragging_.
 * LateUpdate estimates velocity_ during a drag and spends it after release.
 */
#include "platform/ui/UiScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRectTransform.h"

NF_REGISTER(ScrollRect)

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

Transform& ScrollRect::viewportTransform() const {
    if (RectTransform* v = viewport.get()) return v->transform();
    return transform();
}

namespace {
// Turns a distance past the edge into a smaller one that approaches viewSize but stays below it,
// keeping the sign. With over 100 and viewSize 200: 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275)
// * 200 is about 43.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// One step of a critically damped spring towards target. speed is read and written back, so the
// caller has to keep it between frames for the motion to be smooth.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there and stops instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}
}  // namespace

// The view and the content's bounds, both in the viewport's space. Content smaller than the view is
// treated as the view's size around its pivot, so it rests where its pivot says.
bool ScrollRect::Measure(Bounds& view, Bounds& cb) const {
    RectTransform* c = content.get();
    if (!c) return false;
    UiPlacement vp = UiLayout::Place(viewportTransform());
    UiPlacement cp = UiLayout::Place(c->transform());
    // Both placements are expressed in canvas space, so they can only be compared when they share
    // a canvas.
    if (!vp.valid() || !cp.valid() || vp.canvas != cp.canvas) return false;
    view = {vp.rect.min(), vp.rect.max()};
    // Content space to canvas space, then back into viewport space. Taking all four corners below
    // keeps the bounds right when the content is rotated or scaled relative to the viewport.
    glm::mat4 toView = UiLayout::InversePlanar(vp.toCanvas) * cp.toCanvas;
    const UiRect& r = cp.rect;
    glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    cb.min = glm::vec2(1e30f);
    cb.max = glm::vec2(-1e30f);
    for (auto& k : corners) {
        glm::vec2 p(toView * glm::vec4(k, 0, 1));
        cb.min = glm::min(cb.min, p);
        cb.max = glm::max(cb.max, p);
    }
    for (int a = 0; a < 2; ++a) {
        float diff = view.size()[a] - cb.size()[a];
        // With a view of 100, content of 60 and pivot 0.5, diff is 40 and each side grows by 20.
        // With pivot 1 the whole 40 goes to the min side, so the max edges are the ones that line
        // up.
        if (diff > 0) {
            cb.min[a] -= diff * c->pivot[a];
            cb.max[a] += diff * (1 - c->pivot[a]);
        }
    }
    return true;
}

// How far the content must move (after moving by `delta`) to cover the view again.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    Bounds view, cb;
    if (movementType == MovementType::Unrestricted || !Measure(view, cb)) return offset;
    bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        float lo = cb.min[a] + delta[a], hi = cb.max[a] + delta[a];
        float minOffset = view.min[a] - lo, maxOffset = view.max[a] - hi;
        // For a view of 0..100, content at 10..210 leaves a gap at the low end and gives -10;
        // content at -110..90 leaves one at the high end and gives +10. Measure has padded the
        // content to at least the view's size, so the two gaps do not occur together.
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // A locked axis keeps its current position, whatever the caller worked out for it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    // Listeners are told only about real moves, so a drag held against an edge raises nothing.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* vp = viewportTransform().gameObject().GetComponent<RectTransform>();
    if (!isActiveAndEnabled() || !content || !vp) return;
    // From where the press began, so the content stays under the finger past the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*vp, e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    // Catching coasting content stops it; otherwise the old speed would blend into the new drag's
    // estimate.
    velocity_ = {0, 0};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* vp = viewportTransform().gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!dragging_ || !isActiveAndEnabled() || !content || !vp ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*vp, e.position, local))
        return;
    // Worked out from the start of the drag, not from the last event, so the edge correction and
    // the rubber resistance do not pile up from event to event.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    glm::vec2 offset = Offset(position - content->anchoredPosition);
    // This puts the content exactly at the edge; Elastic then gives part of the overshoot back.
    // Pulled 100 past the low edge of a 200 view, offset is -100 and the content ends about 43
    // past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view, cb;
        if (Measure(view, cb))
            for (int a = 0; a < 2; ++a)
                if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, float delta) {
    if (!isActiveAndEnabled() || !content) return;
    constexpr float kStep = 20;  // canvas units per wheel step
    glm::vec2 d{0};
    // The vertical axis takes the wheel when both are on. A delta of 1 at sensitivity 1 moves the
    // content by -20 in y.
    if (vertical) d.y = -delta * kStep * scrollSensitivity;
    else if (horizontal) d.x = delta * kStep * scrollSensitivity;
    glm::vec2 position = content->anchoredPosition + d;
    // The wheel stops at the edge for Elastic too; only a drag or coasting stretches past it.
    if (movementType == MovementType::Clamped || movementType == MovementType::Elastic)
        position += Offset(position - content->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // dt divides the distance moved in the speed estimate below, so a frame without time is
    // skipped.
    if (dt <= 0) return;
    glm::vec2 offset = Offset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            // Past an edge the spring replaces coasting on that axis, starting from the speed the
            // content arrived with. Speeds under 1 unit per second are cut to 0 so the motion
            // ends.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 falls to about 367 after half a second and 135 after a full one.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += Offset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    // Blends towards the newest speed by dt * 10, about a sixth per frame at 60 frames per second,
    // so one jerky frame does not decide the coast after release. The cap keeps frames longer than
    // 0.1 s from overshooting.
    if (dragging_ && inertia) velocity_ = glm::mix(velocity_, (c->anchoredPosition - previous_) / dt, std::min(1.f, dt * 10));
    // Also stored outside drags, so the first estimate of a new drag does not count earlier
    // movement.
    previous_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds view, cb;
    if (!Measure(view, cb)) return {0, 0};
    glm::vec2 out{0};
    for (int a = 0; a < 2; ++a) {
        // The length that cannot be seen at once. For a view of 0..100 and content at -50..250 it
        // is 200, and the position is 50 / 200 = 0.25. Content that fits has no range to divide
        // by, so it reports just 0 or 1.
        float hidden = cb.size()[a] - view.size()[a];
        if (hidden > 0.001f) out[a] = (view.min[a] - cb.min[a]) / hidden;
        else out[a] = view.min[a] > cb.min[a] + 0.001f ? 1.f : 0.f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float v, int axis) {
    Bounds view, cb;
    RectTransform* c = content.get();
    if (!c || !Measure(view, cb)) return;
    float hidden = cb.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition: v 0.25 with 200 hidden puts the content's low edge 50
    // below the view's. v is not limited to 0..1 here.
    float wantedMin = view.min[axis] - v * hidden;
    glm::vec2 position = c->anchoredPosition;
    position[axis] += wantedMin - cb.min[axis];
    // Moves of 0.01 or less are dropped without a notification. The position is written directly,
    // so this works on an axis whose dragging is switched off.
    if (std::abs(position[axis] - c->anchoredPosition[axis]) > 0.01f) {
        glm::vec2 keep = c->anchoredPosition;
        keep[axis] = position[axis];
        c->anchoredPosition = keep;
        onValueChanged.Invoke(normalizedPosition());
    }
    // Ends coasting on this axis, which would otherwise carry the content away from the position
    // just set.
    velocity_[axis] = 0;
}
