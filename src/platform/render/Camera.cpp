/*
 * Places cameras in draw order and converts points between world, viewport and screen space.
 * Enabled cameras join a shared registry and take a rising number that settles ties in allCameras
 * and main. The conversions all rest on pixelRect for the size and aspect, on the Transform for
 * the pose and on the lens fields for the projection. The inverse conversions rebuild that lens by
 * hand instead of inverting the matrix, so their clamps must match those in projectionMatrix.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/Device.h"

NF_REGISTER(Camera)

namespace {
std::uint64_t nextEnableOrder = 1;
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
}

void Camera::OnEnable() {
    // Each enabling takes a fresh number, so a camera that is switched off and on again moves
    // behind the others of equal depth.
    enableOrder_ = nextEnableOrder++;
    Join(this);
}
void Camera::OnDisable() { Leave(); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out(all().begin(), all().end());
    // Enable numbers differ between enabled cameras, so the order is fully determined even though
    // std::sort is not stable.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

// One pass finds the earliest enabled camera overall and the earliest tagged one, without relying
// on the registry's order. Depth plays no part.
Camera* Camera::main() {
    Camera *tagged = nullptr, *first = nullptr;
    for (Camera* c : all()) {
        if (!first || c->enableOrder_ < first->enableOrder_) first = c;
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || c->enableOrder_ < tagged->enableOrder_)) tagged = c;
    }
    return tagged ? tagged : first;
}

glm::vec4 Camera::pixelRect() const {
    float w = static_cast<float>(Device::screenWidth()), h = static_cast<float>(Device::screenHeight());
    glm::vec4 r = glm::clamp(rect, glm::vec4(0), glm::vec4(1));
    float x0 = r.x * w, y0 = r.y * h;
    // The far edges are capped too: rect (0.5, 0, 1, 1) on a 1920x1080 screen starts at 960 and is
    // 960 wide.
    float x1 = std::min(1.f, r.x + r.z) * w, y1 = std::min(1.f, r.y + r.w) * h;
    // At least one pixel each way keeps aspect and the screen conversions from dividing by zero.
    return {x0, y0, std::max(1.f, x1 - x0), std::max(1.f, y1 - y0)};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    Transform& t = transform();
    // Scale is left out on purpose, so a scaled Transform does not distort the view.
    glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since the projection divides by their difference.
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n * 1.001f, farClipPlane);
    if (orthographic) {
        float hh = orthographicSize, hw = hh * aspect();
        return glm::orthoLH_NO(-hw, hw, -hh, hh, n, f);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.f));
    return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1);
    // Taken from view space because perspective clip depth is not linear in distance. Behind a
    // perspective camera this is negative and x and y come out mirrored, so callers should check z
    // first.
    float depthAhead = (worldToCameraMatrix() * glm::vec4(world, 1)).z;
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // Clip space has y up and viewport y grows downward, hence the flip: a y of 1 at the top
    // becomes 0.
    return {(ndc.x + 1) * 0.5f, (1 - ndc.y) * 0.5f, depthAhead};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// Leaving z at 1 lets callers multiply by a depth to reach that plane. With a 60 degree view,
// viewport (0.5, 0) gives about (0, 0.577, 1).
glm::vec3 Camera::ViewportToCameraDirection(const glm::vec2& viewport) const {
    glm::vec2 ndc(viewport.x * 2 - 1, 1 - viewport.y * 2);
    float halfH = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)) * 0.5f);
    return {ndc.x * halfH * aspect(), ndc.y * halfH, 1};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    Transform& t = transform();
    if (orthographic) {
        glm::vec2 ndc(viewport.x * 2 - 1, 1 - viewport.y * 2);
        // Without perspective, x and y do not depend on the depth.
        glm::vec3 local(ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z);
        return t.position() + t.rotation() * local;
    }
    return t.position() + t.rotation() * (ViewportToCameraDirection(viewport) * viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    Transform& t = transform();
    float n = std::max(1e-4f, nearClipPlane);
    Ray ray;
    if (orthographic) {
        ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, n});
        ray.direction = t.forward();
        return ray;
    }
    glm::vec3 dir = ViewportToCameraDirection(viewport);
    // The direction is still unnormalised here, so scaling it by n lands exactly on the near
    // plane; a unit vector would fall short of it towards the edges.
    ray.origin = t.position() + t.rotation() * (dir * n);
    ray.direction = glm::normalize(t.rotation() * dir);
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    return ViewportPointToRay(glm::vec3((screen.x - r.x) / r.z, (screen.y - r.y) / r.w, 0));
}

bool Camera::SphereVisible(const glm::vec3& center, float radius) const {
    return Frustum::From(viewProjectionMatrix()).SphereVisible(center, radius);
}

Frustum Frustum::From(const glm::mat4& viewProjection) {
    // Gribb-Hartmann: the planes fall out of the rows of the matrix.
    glm::mat4 m = glm::transpose(viewProjection);
    Frustum f;
    // A point is inside when -w <= x, y, z <= w, and each row pair is one of those tests: left,
    // right, bottom, top, near, far. The near plane relies on clip depth starting at -1.
    const glm::vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(rows[i]));
        // Unit normals make the plane test a true distance, comparable with a radius. A degenerate
        // row becomes a plane that has every point inside.
        f.planes[i] = len > 0 ? rows[i] / len : glm::vec4(0, 0, 0, 1);
    }
    return f;
}

// Rejects a sphere only when it lies wholly behind one plane, so one just outside a corner can
// still pass.
bool Frustum::SphereVisible(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}
