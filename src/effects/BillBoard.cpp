#include "effects/BillBoard.h"

#include "platform/render/Camera.h"

NF_REGISTER(BillBoard)
NF_REGISTER(LookAt)

void BillBoard::Describe(TypeBuilder<BillBoard>&) {}

// Square on to the view: the same facing as the camera, so a flat sign reads straight wherever it
// stands on the screen.
void BillBoard::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    transform().SetRotation(cam->transform().rotation());
}

void LookAt::Describe(TypeBuilder<LookAt>& t) { t.Field("ignoreYAxis", &LookAt::ignoreYAxis); }

void LookAt::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    glm::vec3 target = cam->transform().position();
    if (ignoreYAxis) target.y = transform().position().y;
    if (glm::length(target - transform().position()) < 1e-5f) return;
    transform().LookAt(target);
}
