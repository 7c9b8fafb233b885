/*
 * Pans its own object along x while the primary button is held. The pan follows the pointer's
 * distance from the press point, so a pointer held still away from that point keeps panning.
 * Update tests the bounds after moving and sets a flag, which the next frame with the button held
 * turns into a snap.
 */
#include "menus/PanCamera.h"

#include "platform/input/Input.h"
#include "platform/render/Render.h"

NF_REGISTER(PanCamera)

void PanCamera::Describe(TypeBuilder<PanCamera>& t) {
    using P = PanCamera;
    t.Field("dragSpeed", &P::dragSpeed)
        .Field("limstart", &P::limstart)
        .Field("limend", &P::limend)
        .State("dragOrigin", &P::dragOrigin)
        .State("atStart", &P::atStart)
        .State("atEnd", &P::atEnd)
        .State("startSnap", &P::startSnap)
        .State("endSnap", &P::endSnap);
}

void PanCamera::Start() {
    startSnap = static_cast<float>(limstart) - 0.01f;
    endSnap = static_cast<float>(limend) - 0.01f;
}

void PanCamera::Update() {
    if (Input::GetMouseButtonDown(0)) dragOrigin = Input::mousePosition();
    if (!Input::GetMouseButton(0)) return;
    Camera* cam = GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    // Viewport x of the pointer's offset from the press, as a point would read at the screen's corner.
    const float w = std::max(cam->pixelWidth(), 1.f);
    // At a width of 1000, a drag 100 pixels right and a speed of 2, step is -0.2. With neither
    // flag set both moves add it, so x falls by 0.4.
    const float step = -((Input::mousePosition().x - dragOrigin.x) / w) * dragSpeed;
    auto move = [this](float dx, bool& snapFlag, float snapTo) {
        glm::vec3 p = transform().position();
        if (snapFlag) {
            p.x = snapTo;
            snapFlag = false;
        } else {
            p.x += dx;
        }
        transform().SetPosition(p);
    };
    move(step, atStart, startSnap);
    move(step, atEnd, endSnap);
    const float x = transform().position().x;
    if (x <= static_cast<float>(limstart)) atStart = true;
    if (x >= static_cast<float>(limend)) atEnd = true;
}
