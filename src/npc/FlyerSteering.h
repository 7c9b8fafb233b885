#pragma once
// Senses and steering shared by the flying enemies (drone, chopper): they measure, search, turn and
// feel for obstacles alike, and differ only in their factors and states.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Transform;

namespace FlyerSteering {
// Distance to `p` taken at the flyer's own height.
float HorizontalDistance(const Transform& self, const glm::vec3& p);
// The same to `target`; infinite without one.
float HorizontalDistance(const Transform& self, const Transform* target);
// The last collider within `radius` on `mask` tagged "Player", as its transform; null when none.
Transform* FindPlayer(const glm::vec3& at, float radius, std::uint32_t mask);
// Full 3D turn onto `p` by at most `degreesPerSecond` this frame.
void TurnTowards(Transform& self, const glm::vec3& p, float degreesPerSecond);
// Level turn onto `p`: the forward swings by at most 30 radians a second onto the horizontal
// direction, and the rotation follows it by `slerpFactor` x frame time. Returns the look rotation.
glm::quat TurnForward(Transform& self, const glm::vec3& p, float slerpFactor);
// A ray from the flyer along `direction` that meets something other than the flyer itself.
bool Blocked(const Transform& self, const glm::vec3& direction, float length);
}  // namespace FlyerSteering
