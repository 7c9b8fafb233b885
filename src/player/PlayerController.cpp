/*
 * Eases one blend value and one heading toward a firing or resting goal every frame. Awake stores
 * the starting heading as the rest pose; Update then moves both values by the same fraction.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "kits/TouchControls.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

NF_REGISTER(PlayerController)

namespace {
// Eases along the shorter way round, so a heading of 350 seen from 10 does not spin the body around.
float LerpAngle(float from, float to, float t) {
    // The remainder lies between -360 and 360, so one correction is enough. From 350 to 10 gives
    // -340, then 20, and half a step lands on 365, the same heading as 5.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * t;
}
}  // namespace

void PlayerController::Describe(TypeBuilder<PlayerController>& t) {
    t.Field("mainCamera", &PlayerController::mainCamera).Field("animator", &PlayerController::animator);
}

void PlayerController::Awake() {
    defaultRotation = rotation = transform().eulerAngles().y;
}

void PlayerController::Update() {
    const bool firing = TouchControls::GetButton("Fire") || Input::GetKeyDown(KeyCode::LeftControl);
    // Frames longer than an eighth of a second reach the goal exactly instead of overshooting.
    const float t = std::clamp(8.0f * Time::deltaTime(), 0.0f, 1.0f);
    attackValue += ((firing ? 1.0f : 0.0f) - attackValue) * t;
    if (auto* a = animator.get()) a->SetFloat("Blend", attackValue);
    const float goal = firing && mainCamera ? mainCamera->eulerAngles().y : defaultRotation;
    rotation = LerpAngle(rotation, goal, t);
    glm::vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, rotation, e.z});
}
