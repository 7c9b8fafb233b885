/*
 * Recomputes a ballistic arc every frame from the cannon's shot point, launch power and gravity,
 * and hands the points to the line renderer. Awake caches both components, but only the cannon is
 * looked up again if missing.
 */
#include "weapons/DrawProjection.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "weapons/CannonController.h"

NF_REGISTER(DrawProjection)

void DrawProjection::Describe(TypeBuilder<DrawProjection>& t) {
    t.Field("numPoints", &DrawProjection::numPoints)
        .Within(0, 10000)
        .Field("timeBetweenPoints", &DrawProjection::timeBetweenPoints)
        .Field("CollidableLayers", &DrawProjection::CollidableLayers);
}

void DrawProjection::Awake() {
    cannon_ = GetComponent<CannonController>();
    line_ = GetComponent<LineRenderer>();
}

CannonController* DrawProjection::Cannon() {
    if (!cannon_) cannon_ = GetComponent<CannonController>();
    return cannon_.get();
}

float DrawProjection::GetThrowPower() {
    CannonController* c = Cannon();
    return c ? c->BlastPower : 0.0f;
}

Transform* DrawProjection::GetProjectionPoint() {
    CannonController* c = Cannon();
    return c ? c->ShotPoint.get() : nullptr;
}

void DrawProjection::Update() { DrawLine(); }

void DrawProjection::DrawLine() {
    LineRenderer* line = line_.get();
    Transform* shot = GetProjectionPoint();
    // Returning here leaves the previously drawn points on the line.
    if (!line || !shot) return;
    const std::uint32_t mask = Layers::GetMask(CollidableLayers);
    const glm::vec3 p0 = shot->position();
    const glm::vec3 v = shot->up() * GetThrowPower();
    const float g = Physics::gravity.y;
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(numPoints > 0 ? numPoints : 0));
    // The loop bound is the point count taken as seconds; the point count caps what is shown.
    for (float t = 0; t < static_cast<float>(numPoints) && timeBetweenPoints > 0; t += timeBetweenPoints) {
        // Constant gravity without drag: with v.y = 5 and g = -10, the point at t = 1 is back at
        // launch height, since 5 - 5 = 0.
        const glm::vec3 p{p0.x + v.x * t, p0.y + v.y * t + 0.5f * g * t * t, p0.z + v.z * t};
        points.push_back(p);
        // Tested after the point is added, so the line includes the touching point; an empty mask
        // skips the test.
        if (mask != 0 && Physics::CheckSphere(p, 2, mask)) break;
        // With 50 points 0.1 apart this stops near t = 4.9, well before the loop bound of 50.
        if (static_cast<int>(points.size()) >= numPoints) break;
    }
    line->useWorldSpace = true;
    line->positions = std::move(points);
}
