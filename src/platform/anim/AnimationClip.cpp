// Reading and sampling the transform curves of animator states.
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace {
// Index of the key at or before t among sorted times, and the fraction toward the following key.
std::size_t Segment(const std::vector<float>& times, float t, float& fraction) {
    // Zeroed first because both early returns leave it so, and the samplers take a zero fraction
    // to mean keys[i] alone. That keeps them from reading keys[i + 1] past the last key. The list
    // must not be empty, which Sample checks before it samples a channel.
    fraction = 0;
    if (t <= times.front()) return 0;
    if (t >= times.back()) return times.size() - 1;
    // The first key later than t, so one step back is the key at or before it. With times 0, 0.5,
    // 1 and t = 0.75 this finds index 2, giving i = 1 and a fraction of 0.5. Of two inner keys
    // with the same time the later one wins, which makes a jump in the curve.
    auto after = std::upper_bound(times.begin(), times.end(), t);
    std::size_t i = static_cast<std::size_t>(after - times.begin()) - 1;
    float span = times[i + 1] - times[i];
    fraction = span > 0 ? (t - times[i]) / span : 0;
    return i;
}

glm::vec3 SampleVec(const std::vector<float>& times, const std::vector<glm::vec3>& keys, float t) {
    float f;
    std::size_t i = Segment(times, t, f);
    return f > 0 ? glm::mix(keys[i], keys[i + 1], f) : keys[i];
}

glm::quat SampleQuat(const std::vector<float>& times, const std::vector<glm::quat>& keys, float t) {
    float f;
    std::size_t i = Segment(times, t, f);
    return f > 0 ? glm::slerp(keys[i], keys[i + 1], f) : keys[i];
}

// [[t, x, y, z], ...] in time order.
void ReadKeys(const JsonValue& j, const char* key, ReadContext& c, std::vector<float>& times,
              std::vector<glm::vec3>& values) {
    auto it = j.find(key);
    // An absent channel leaves both lists empty, which Sample takes as holding the rest pose; a
    // list that is present but empty is an error.
    if (it == j.end()) return;
    FieldScope s(c, key);
    if (!it->is_array() || it->empty()) c.Fail("expected a list of [t, x, y, z] keys");
    for (std::size_t i = 0; i < it->size(); ++i) {
        FieldScope k(c, "[" + std::to_string(i) + "]");
        const JsonValue& e = (*it)[i];
        if (!e.is_array() || e.size() != 4 ||
            !std::all_of(e.begin(), e.end(), [](auto& n) { return n.is_number(); }))
            c.Fail("expected [t, x, y, z]");
        float t = e[0].get<float>();
        if (t < 0 || t > 1) c.Fail("a normalized time from 0 to 1");
        // Segment's binary search needs sorted times. Equal times pass.
        if (!times.empty() && t < times.back()) c.Fail("keys must be in time order");
        times.push_back(t);
        values.emplace_back(e[1].get<float>(), e[2].get<float>(), e[3].get<float>());
    }
}

MotionTrack ReadTrack(const JsonValue& j, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected a record");
    for (auto& [key, value] : j.items())
        if (key != "path" && key != "relative" && key != "position" && key != "rotation") {
            FieldScope s(c, key);
            c.Fail("unknown field");
        }
    MotionTrack track;
    {
        FieldScope s(c, "path");
        auto it = j.find("path");
        if (it == j.end()) c.Fail("missing (\"\" names the animator's own object)");
        if (!it->is_string()) c.Fail("expected a child path");
        track.path = it->get<std::string>();
    }
    if (auto it = j.find("relative"); it != j.end()) {
        FieldScope s(c, "relative");
        if (!it->is_boolean()) c.Fail("expected true or false");
        track.relative = it->get<bool>();
    }
    ReadKeys(j, "position", c, track.positionTimes, track.positions);
    // Euler keys go through a temporary list and become quaternions once, at load. Their order is
    // kept, so rotationTimes[i] still belongs to rotations[i].
    std::vector<glm::vec3> euler;
    ReadKeys(j, "rotation", c, track.rotationTimes, euler);
    for (const glm::vec3& e : euler) track.rotations.push_back(QuatFromEuler(e));
    if (track.positions.empty() && track.rotations.empty()) c.Fail("a track needs position or rotation keys");
    return track;
}
}  // namespace

void AnimationClip::Sample(const MotionTrack& track, float t, const glm::vec3& restPosition,
                           const glm::quat& restRotation, glm::vec3& position, glm::quat& rotation) {
    position = restPosition;
    rotation = restRotation;
    if (!track.positions.empty()) {
        glm::vec3 p = SampleVec(track.positionTimes, track.positions, t);
        position = track.relative ? restPosition + p : p;
    }
    if (!track.rotations.empty()) {
        glm::quat q = SampleQuat(track.rotationTimes, track.rotations, t);
        // The offset is the right-hand factor, so it turns the target about its own rest axes;
        // swapped, it would turn about the parent's axes.
        rotation = track.relative ? restRotation * q : q;
    }
}

AnimationClip AnimationClip::Read(const JsonValue& motion, ReadContext& c) {
    AnimationClip clip;
    FieldScope s(c, "motion");
    if (!motion.is_array()) c.Fail("expected a list of tracks");
    for (std::size_t i = 0; i < motion.size(); ++i) {
        FieldScope t(c, "[" + std::to_string(i) + "]");
        MotionTrack track = ReadTrack(motion[i], c);
        // Paths are unique within a clip because tracks with the same path share one motion
        // target, where a second sample would overwrite the first.
        if (std::any_of(clip.tracks.begin(), clip.tracks.end(),
                        [&](auto& o) { return o.path == track.path; })) {
            FieldScope p(c, "path");
            c.Fail("a second track for \"" + track.path + "\"");
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}
