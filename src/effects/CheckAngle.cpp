/*
 * Turns the target's direction into a flat signed angle each frame, then into a word, and logs the
 * word only when it changes.
 */
#include "effects/CheckAngle.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"

NF_REGISTER(CheckAngle)

void CheckAngle::Describe(TypeBuilder<CheckAngle>& t) { t.Field("target", &CheckAngle::target); }

// The bounds belong to the farther sector: -66 is already "Right" and 80 already "Left".
const char* CheckAngle::Quadrant(float a) {
    if (a < 0) return a > -66 ? "Forward Right" : a > -111 ? "Right" : "Back Right";
    return a < 80 ? "Forward Left" : a < 100 ? "Left" : "Back Left";
}

float CheckAngle::SignedAngle(glm::vec3 forward, glm::vec3 toTarget) {
    // x right, z forward: a target to the right has a positive cross term, which reads negative here.
    const float cross = forward.z * toTarget.x - forward.x * toTarget.z;
    const float dot = forward.x * toTarget.x + forward.z * toTarget.z;
    // Forward (0, 0, 1) with a target at (1, 0, 0) gives cross 1, dot 0 and so -90.
    return -std::atan2(cross, dot) * 180.0f / glm::pi<float>();
}

void CheckAngle::Update() {
    if (!target) return;
    const float angle = SignedAngle(transform().forward(), target->position() - transform().position());
    const char* word = Quadrant(angle);
    if (word == last_) return;
    last_ = word;
    Log::Info(word);
}
