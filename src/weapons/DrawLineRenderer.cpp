/*
 * While the button is held, casts a ray from the camera through the pointer each frame and moves
 * the pointer object to the hit point. Without a camera, a pointer object or a hit, nothing moves.
 */
#include "weapons/DrawLineRenderer.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"

NF_REGISTER(DrawLineRenderer)

void DrawLineRenderer::Describe(TypeBuilder<DrawLineRenderer>& t) {
    t.Field("currentPointerObj", &DrawLineRenderer::currentPointerObj);
}

void DrawLineRenderer::Update() {
    if (!Input::GetMouseButton(0)) return;
    auto* camera = GetComponent<Camera>();
    SceneObject* pointer = currentPointerObj.get();
    if (!camera || !pointer) return;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kReach)) return;
    // Returning before the move leaves the pointer object at its last position.
    if (hit.gameObject()->CompareTag("Enemy")) {
        Log::Info("DrawLineRenderer: the pointer is on an enemy");
        return;
    }
    pointer->transform().SetPosition(hit.point);
    if (auto* trail = pointer->GetComponent<TrailRenderer>()) trail->SetEnabled(true);
}
