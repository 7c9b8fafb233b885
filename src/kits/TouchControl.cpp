/*
 * Keeps the registry of enabled controls that the per-frame sampling walks, and the finger
 * tracking the controls share. OnEnable and OnDisable maintain the registry, while TakeLook
 * converts finger motion on screen into canvas units.
 */
#include "kits/TouchControl.h"

#include <algorithm>

#include "kits/TouchControls.h"
#include "kits/TouchRig.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace {
std::vector<Ref<TouchControl>>& Live() {
    static std::vector<Ref<TouchControl>> live;
    return live;
}
}  // namespace

RectTransform* TouchControl::rectTransform() const {
    return GetComponent<RectTransform>();
}
CanvasRenderer* TouchControl::canvasRenderer() const {
    return GetComponent<CanvasRenderer>();
}
TouchRig* TouchControl::rig() const {
    return GetComponentInParent<TouchRig>();
}

std::vector<TouchControl*> TouchControl::Enabled() {
    std::vector<TouchControl*> out;
    // Dead references are purged first because the loop below dereferences each entry.
    std::erase_if(Live(), [](const Ref<TouchControl>& r) { return !r; });
    for (auto& r : Live())
        if (r->isActiveAndEnabled()) out.push_back(r.get());
    return out;
}

void TouchControl::OnEnable() {
    TouchControls::EnsureSystem();
    auto& live = Live();
    // A duplicate entry would be sampled twice in a frame, doubling its axis contributions.
    if (std::none_of(live.begin(), live.end(),
                     [this](const Ref<TouchControl>& r) { return r.get() == this; }))
        live.emplace_back(this);
}

void TouchControl::OnDisable() {
    // Once unlisted, the control is no longer sampled, so its fingers are let go here.
    Release();
    std::erase_if(Live(), [this](const Ref<TouchControl>& r) { return !r || r.get() == this; });
}

glm::vec2 TouchControl::FingerPosition(int id, glm::vec2 lastSeen) {
    if (!Ui::followsInput()) return lastSeen;
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == id) return t.position;
    }
    return lastSeen;
}

// The result is above zero in every case, so TakeLook can divide by it.
float TouchControl::canvasScale() const {
    auto* rt = rectTransform();
    Canvas* c = rt ? rt->rootCanvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.f;
    return s > 0 ? s : 1.f;
}

// Reading consumes the motion: the leftover is cleared and the reference point moves up to the
// finger. From (100, 100) to (120, 90) at scale 2, with no leftover, it returns (10, 5).
glm::vec2 TouchControl::TakeLook() {
    glm::vec2 moved = lookLeftover_;
    lookLeftover_ = {0, 0};
    if (fingerDown()) {
        const glm::vec2 now = CurrentFinger();
        moved += now - lookSampled_;
        lookSampled_ = now;
    }
    // Screen y grows downward.
    return glm::vec2(moved.x, -moved.y) / canvasScale();
}

bool TouchControl::TakeFinger(const PointerEventData& e) {
    // The first finger keeps the control; callers use the false result to skip their own setup.
    if (finger_ >= 0) return false;
    finger_ = e.pointerId;
    fingerPos_ = e.position;
    return true;
}

void TouchControl::FollowFinger(const PointerEventData& e) {
    if (IsFinger(e)) fingerPos_ = e.position;
}
