/*
 * Aims the camera at its target once at the start, then carries it around the target a little each
 * frame, in game time.
 */
#include "menus/CamRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"

NF_REGISTER(CamRotate)

void CamRotate::Describe(TypeBuilder<CamRotate>& t) {
    t.Field("Target", &CamRotate::Target).Field("speedMod", &CamRotate::speedMod);
}

void CamRotate::Start() {
    if (Transform* target = Target.get()) transform().LookAt(target->position());
}

void CamRotate::Update() {
    Transform* target = Target.get();
    if (!target) return;
    // At speedMod 1 a frame of 0.05 s turns 1 degree; a negative speedMod circles the other way.
    const glm::quat turn = glm::angleAxis(glm::radians(kDegreesPerSecond * speedMod * Time::deltaTime()), glm::vec3(0, 1, 0));
    const glm::vec3 pivot = target->position();
    // Turning offset and rotation alike keeps the distance and the framing.
    transform().SetPositionAndRotation(pivot + turn * (transform().position() - pivot), turn * transform().rotation());
}
