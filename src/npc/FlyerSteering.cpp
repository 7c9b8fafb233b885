/*
 * Stateless helpers that read a flyer's transform, query physics around it and write back a new
 * rotation; none of them moves the flyer. The two turning functions scale their step by the frame
 * time, so they are meant to be called once per frame while the turn lasts.
 */
#include "npc/FlyerSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "player/IKMath.h"

namespace FlyerSteering {

float HorizontalDistance(const Transform& self, const glm::vec3& p) {
    const glm::vec3 at = self.position();
    return glm::distance(at, glm::vec3(p.x, at.y, p.z));
}

float HorizontalDistance(const Transform& self, const Transform* target) {
    return target ? HorizontalDistance(self, target->position()) : std::numeric_limits<float>::infinity();
}

Transform* FindPlayer(const glm::vec3& at, float radius, std::uint32_t mask) {
    Transform* player = nullptr;
    for (Collider* c : Physics::OverlapSphere(at, radius, mask))
        if (c->gameObject().CompareTag("Player")) player = &c->gameObject().transform();
    return player;
}

void TurnTowards(Transform& self, const glm::vec3& p, float degreesPerSecond) {
    const glm::vec3 to = p - self.position();
    // A point practically on top of the flyer gives no direction to look along, so the rotation
    // stays as it is.
    if (glm::length(to) < 1e-4f) return;
    self.SetRotation(RotateTowards(self.rotation(), LookRotation(to), degreesPerSecond * Time::deltaTime()));
}

glm::quat TurnForward(Transform& self, const glm::vec3& p, float slerpFactor) {
    const glm::vec3 from = self.forward();
    glm::vec3 to = glm::vec3(p.x, self.position().y, p.z) - self.position();
    if (glm::length(to) < 1e-4f) return self.rotation();
    to = glm::normalize(to);
    // Rounding can push the dot product slightly past 1, where acos would return NaN.
    const float between = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    const float step = 30 * Time::deltaTime();
    glm::vec3 heading = to;
    // Swings only the share of the angle that fits this frame: at 0.02 s the step is 0.6 rad, so a
    // 1.5 rad gap is covered by 0.4.
    if (between > step) heading = glm::slerp(glm::quat(1, 0, 0, 0), FromToRotation(from, to), step / between) * from;
    const glm::quat look = LookRotation(heading);
    // The cap at 1 keeps a long frame from overshooting the look rotation.
    self.SetRotation(glm::slerp(self.rotation(), look, std::min(1.0f, slerpFactor * Time::deltaTime())));
    return look;
}

bool Blocked(const Transform& self, const glm::vec3& direction, float length) {
    // All hits are examined because the flyer's own colliders may come before a real obstacle on
    // the ray.
    for (const RaycastHit& hit : Physics::RaycastAll(self.position(), direction, length, Physics::DefaultRaycastLayers,
                                                     QueryTriggerInteraction::Ignore))
        if (hit.collider && !hit.collider->transform().IsChildOf(&self)) return true;
    return false;
}

}  // namespace FlyerSteering
