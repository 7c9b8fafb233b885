/*
 * Drives the real camera from the virtual ones. A system registered on first use steps each
 * enabled brain after LateUpdate. Step asks VirtualCamera for the winner, lets SwitchTo set up a
 * blend or a cut when the winner changed, works out the pose in current_ and has Apply write it
 * out. The blend fields are shared by these methods, and blendDuration_ means something only while
 * blending_ is set.
 */
#include "kits/VirtualCameraBrain.h"

#include <algorithm>

#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

NF_REGISTER(CameraBlendRule)
NF_REGISTER(CameraBrain)

namespace {
// After every LateUpdate (so cameras see where targets ended up), before the UI lays out and the
// renderer draws.
class CameraBrainSystem final : public EngineSystem {
public:
    void AfterLateUpdate() override {
        // Walks a copy, so a brain that joins or leaves the registry during a step does not
        // disturb the loop.
        std::vector<CameraBrain*> brains(CameraBrain::all().begin(), CameraBrain::all().end());
        for (CameraBrain* b : brains) {
            if (!b->isActiveAndEnabled() || !b->gameObject().scene().activated()) continue;
            b->Step(b->updateRealTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
    }
    int order() const override { return -600; }
};

void EnsureSystem() {
    static CameraBrainSystem system;
    // A function-local static is initialised once, so the system is added a single time however
    // many brains get enabled.
    static const bool added = (Engine::AddSystem(&system), true);
    (void)added;
}

std::string NameOf(const VirtualCamera* v) {
    return v ? v->gameObject().name : std::string();
}
}  // namespace

void CameraBlendRule::Describe(TypeBuilder<CameraBlendRule>& t) {
    t.Field("from", &CameraBlendRule::from)
        .Field("to", &CameraBlendRule::to)
        .Field("time", &CameraBlendRule::time);
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("updateRealTime", &CameraBrain::updateRealTime)
        .Op("Cut", &CameraBrain::Cut);
}

void CameraBrain::OnEnable() {
    EnsureSystem();
    // Whatever happened while the director was off, coming back is no transition to animate.
    cutRequested_ = true;
    Join(this);
}

void CameraBrain::OnDisable() {
    Leave();
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, blendElapsed_ / blendDuration_));
}

// A null camera has an empty name, so it matches only rules that leave that side empty.
float CameraBrain::BlendTime(const VirtualCamera* from, const VirtualCamera* to) const {
    std::string f = NameOf(from), t = NameOf(to);
    const CameraBlendRule* best = nullptr;
    int bestRank = 0;
    for (const CameraBlendRule& r : customBlends) {
        bool fromOk = r.from.empty() || r.from == f, toOk = r.to.empty() || r.to == t;
        if (!fromOk || !toOk) continue;
        // The ranks come out as 4, 3, 2 and 1 in that order. Because the test below is strict, the
        // earlier of two equally ranked rules wins.
        int rank = 1 + (r.to.empty() ? 0 : 2) + (r.from.empty() ? 0 : 1);  // exact, any->to, from->any, any
        if (rank > bestRank) best = &r, bestRank = rank;
    }
    // A negative time becomes 0, which SwitchTo treats as a cut.
    return std::max(0.f, best ? best->time : defaultBlend);
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    VirtualCamera* prev = active_.get();
    float time = BlendTime(prev, next);
    if (!hasState_ || cutRequested_ || time <= 0) {
        blending_ = false;
        from_ = nullptr;
    } else {
        // From the pose on screen now: mid-blend that is the blend itself, frozen.
        from_ = blending_ ? nullptr : prev;
        fromState_ = current_;
        blendElapsed_ = 0;
        blendDuration_ = time;
        blending_ = true;
    }
    active_ = next;
}

void CameraBrain::Step(float dt) {
    VirtualCamera* best = VirtualCamera::Highest();
    if (best != active_.get()) {
        if (!best) {
            // current_ and hasState_ are kept, so a camera that goes live later blends from the
            // last pose shown.
            active_ = nullptr;
            blending_ = false;
            from_ = nullptr;
            cutRequested_ = false;
            return;  // nothing to show: the camera stays where it is
        }
        SwitchTo(best);
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    // Gets here without a winner only when there was none before either.
    if (!best) return;
    // SwitchTo has already honoured a cut for a new winner; this also ends a blend that was
    // running towards the same one.
    if (cutRequested_) blending_ = false;
    cutRequested_ = false;
    best->UpdateState(dt);
    // Tested before the division below, so the ratio stays under 1: 0.5 s into a 2 s blend gives
    // 0.25.
    if (blending_ && blendElapsed_ >= blendDuration_) blending_ = false;
    if (blending_) {
        // The outgoing camera keeps following its targets during the blend. Without one,
        // fromState_ holds its last value.
        if (VirtualCamera* f = from_.get()) {
            f->UpdateState(dt);
            fromState_ = f->State();
        }
        float t = EaseValue(Ease::InOutQuad, static_cast<float>(blendElapsed_ / blendDuration_));
        current_ = CameraState::Lerp(fromState_, best->State(), t);
    } else {
        from_ = nullptr;
        current_ = best->State();
    }
    hasState_ = true;
    Apply();
}

void CameraBrain::Apply() {
    transform().SetPositionAndRotation(current_.position, current_.rotation);
    if (auto* cam = GetComponent<Camera>()) {
        cam->fieldOfView = current_.fieldOfView;
        cam->nearClipPlane = current_.nearClipPlane;
        cam->farClipPlane = current_.farClipPlane;
    }
}
