/*
 * Turns its object a little each frame, scaled by frame time; multiplying the spin on the left
 * keeps the axis the world's, not the object's.
 */
#include "results/RotateLevelCompPanel.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"

NF_REGISTER(RotateLevelCompPanel)

void RotateLevelCompPanel::Describe(TypeBuilder<RotateLevelCompPanel>& t) {
    t.Field("speed", &RotateLevelCompPanel::speed);
}

void RotateLevelCompPanel::Update() {
    const glm::quat spin = glm::angleAxis(glm::radians(speed * Time::deltaTime()), glm::vec3(0, 0, 1));
    transform().SetRotation(spin * transform().rotation());
}
