#pragma once
// Small rotation helpers shared by the aim and hand IK.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The shortest rotation that turns direction `from` onto direction `to` (identity if either is zero).
inline glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 a = from / lf, b = to / lt;
    float c = glm::dot(a, b);
    if (c > 1 - 1e-7f) return glm::quat(1, 0, 0, 0);
    if (c < -1 + 1e-6f) {
        // Opposite: half a turn about any axis square to `a`.
        glm::vec3 axis = glm::cross(a, glm::vec3(1, 0, 0));
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(a, glm::vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 axis = glm::cross(a, b);
    float s = std::sqrt((1 + c) * 2);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

// Angle in degrees between two rotations (atan2 keeps small angles exact, where acos would not).
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    glm::quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2 * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// The rotation that looks along `forward` with the world's up kept up.
inline glm::quat LookRotation(const glm::vec3& forward) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

// `from` turned towards `to` by at most `maxDegrees`.
inline glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float between = AngleBetween(from, to);
    if (between <= maxDegrees || between < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / between);
}
