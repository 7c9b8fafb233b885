#pragma once
// Transform curves carried by an animator state ("motion" in a controller file):
//   "motion": [ { "path": "Model", "relative": false,
//                 "position": [[0, 0, 0, 0], [0.5, 0, 0.1, 0]],       // [t, x, y, z]
//                 "rotation": [[0, 0, 0, 0], [1, -5, 0, 0]] } ]       // [t, ex, ey, ez] Euler degrees
// "path" is a child path below the animator's object ("" = the object itself). Times are normalized
// state time 0..1, in order; values interpolate linearly (rotations by slerp between neighbouring keys,
// so keys more than 180 degrees apart take the short way) and hold outside the first and last key.
// A channel without keys holds the target's rest pose (its local pose when the animator first moved
// it). "relative": keys are offsets from the rest pose (positions added, rotations applied after it).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

struct MotionTrack {
    std::string path;
    bool relative = false;
    std::vector<float> positionTimes;
    std::vector<glm::vec3> positions;
    std::vector<float> rotationTimes;
    std::vector<glm::quat> rotations;
};

class AnimationClip {
public:
    std::vector<MotionTrack> tracks;

    bool empty() const { return tracks.empty(); }
    // The local pose of `track` at normalized time t (already wrapped or clamped by the caller).
    static void Sample(const MotionTrack& track, float t, const glm::vec3& restPosition,
                       const glm::quat& restRotation, glm::vec3& position, glm::quat& rotation);
    // Reads a state's "motion" list; fails through `c` naming the field.
    static AnimationClip Read(const JsonValue& motion, ReadContext& c);
};
