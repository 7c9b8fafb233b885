/*
 * Works out a camera pose and lens from optional follow and look targets. UpdateState eases the
 * stored state towards the wanted pose, at most once per frame, while DesiredState gives that pose
 * without easing. Highest picks one camera by priority, then by latest activation, using a counter
 * shared by all cameras.
 */
#include "kits/VirtualCamera.h"

#include <cmath>

#include "platform/core/Time.h"

NF_REGISTER(VirtualCamera)

namespace {
std::uint64_t nextActivation = 1;

// Left-handed look rotation (+z along `dir`); the fallback when `dir` is too short or runs along up.
glm::quat LookRotation(const glm::vec3& dir, const glm::vec3& up, const glm::quat& fallback) {
    float len = glm::length(dir);
    if (len < 1e-4f) return fallback;
    glm::vec3 f = dir / len;
    glm::vec3 r = glm::cross(up, f);
    // Looking straight up or down leaves no sideways direction, so the fallback's own up axis is
    // tried instead.
    if (glm::length(r) < 1e-4f) r = glm::cross(fallback * glm::vec3(0, 1, 0), f);
    if (glm::length(r) < 1e-4f) return fallback;
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// Share of a gap to close in `dt` so that `damping` seconds leave 1% of it.
float DampFactor(float damping, float dt) {
    if (damping <= 0) return 1;
    if (dt <= 0) return 0;
    // With damping 2 and dt 1 this gives 1 - 0.1 = 0.9. A second such step leaves 0.1 * 0.1 = 1%
    // of the gap, so the result does not depend on how the time is split into frames.
    return 1 - std::exp(std::log(0.01f) * dt / damping);
}
}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    CameraState s;
    s.position = a.position + (b.position - a.position) * t;
    // A quaternion and its negative are the same rotation; the sign nearer to a makes the blend
    // turn the short way.
    glm::quat to = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
    s.rotation = glm::normalize(glm::slerp(a.rotation, to, t));
    s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    s.nearClipPlane = a.nearClipPlane + (b.nearClipPlane - a.nearClipPlane) * t;
    s.farClipPlane = a.farClipPlane + (b.farClipPlane - a.farClipPlane) * t;
    return s;
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
    t.Field("Follow", &VirtualCamera::Follow)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("nearClipPlane", &VirtualCamera::nearClipPlane)
        .Field("farClipPlane", &VirtualCamera::farClipPlane)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("aimOffset", &VirtualCamera::aimOffset)
        .Field("positionDamping", &VirtualCamera::positionDamping)
        .Field("rotationDamping", &VirtualCamera::rotationDamping)
        .Field("priority", &VirtualCamera::priority)
        .Op("Prioritize", &VirtualCamera::Prioritize)
        .Op("SnapToTargets", &VirtualCamera::SnapToTargets);
}

void VirtualCamera::OnEnable() {
    activationOrder_ = nextActivation++;
    // The first update after enabling jumps to the target rather than easing from an old pose.
    snap_ = true;
    Join(this);
}

void VirtualCamera::OnDisable() {
    Leave();
}

void VirtualCamera::Prioritize() {
    // Takes the newest number, which wins only among equal priorities; a camera with a higher
    // priority still comes first.
    activationOrder_ = nextActivation++;
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : all()) {
        if (!v->isLive() || !v->gameObject().scene().activated()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder_ > best->activationOrder_))
            best = v;
    }
    return best;
}

glm::vec3 VirtualCamera::DesiredPosition() const {
    // The offset is in the target's own axes, so it swings round as the target turns.
    if (Transform* f = Follow.get()) return f->position() + f->rotation() * followOffset;
    return transform().position();
}

glm::quat VirtualCamera::DesiredRotation(const glm::vec3& from) const {
    // Without a look target, or when the aim direction is unusable, the camera takes the follow
    // target's rotation, or keeps its own if there is none.
    glm::quat own = Follow ? Follow->rotation() : transform().rotation();
    Transform* l = LookAt.get();
    if (!l) return own;
    glm::vec3 point = l->position() + l->rotation() * aimOffset;
    return LookRotation(point - from, {0, 1, 0}, own);
}

void VirtualCamera::WriteLens(CameraState& s) const {
    s.fieldOfView = fieldOfView;
    s.nearClipPlane = nearClipPlane;
    s.farClipPlane = farClipPlane;
}

CameraState VirtualCamera::DesiredState() const {
    CameraState s;
    s.position = DesiredPosition();
    s.rotation = DesiredRotation(s.position);
    WriteLens(s);
    return s;
}

void VirtualCamera::UpdateState(float dt) {
    std::int64_t frame = Time::frameCount();
    // Later calls in the same frame do nothing, whatever their dt, so easing is not applied twice.
    if (frame == lastFrame_) return;
    // A gap of even one frame without an update also counts as fresh, since the stored pose is
    // then out of date.
    bool fresh = snap_ || lastFrame_ != frame - 1;
    lastFrame_ = frame;
    snap_ = false;
    glm::vec3 pos = DesiredPosition();
    if (!fresh && Follow) pos = glm::mix(state_.position, pos, DampFactor(positionDamping, dt));
    // Aims from the eased position, not the wanted one, so the look direction fits where the
    // camera really is.
    glm::quat rot = DesiredRotation(pos);
    if (!fresh && (Follow || LookAt)) {
        glm::quat prev = glm::dot(state_.rotation, rot) < 0 ? -state_.rotation : state_.rotation;
        rot = glm::normalize(glm::slerp(prev, rot, DampFactor(rotationDamping, dt)));
    }
    state_.position = pos;
    state_.rotation = rot;
    // Lens values are copied straight over, without damping.
    WriteLens(state_);
    // The camera's own Transform shows where it is, so a follow camera can be inspected like any other.
    if (Follow || LookAt) transform().SetPositionAndRotation(pos, rot);
}
