// The motion part of an evaluation: sample the transform tracks of each layer's current (and next)
// state and write the targets' local poses. Targets are resolved once and keep the pose they had then
// as their rest pose; nothing here allocates once every target has been resolved.
#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"

void Animator::BuildMotion() {
    motion_.clear();
    if (!built_) return;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayerSpec& entry = built_->layers[li];
        LayerRun& L = layers_[li];
        L.trackTargets.resize(entry.states.size());
        for (std::size_t si = 0; si < entry.states.size(); ++si)
            for (const MotionTrack& track : entry.states[si].motion.tracks) {
                auto it = std::find_if(motion_.begin(), motion_.end(),
                                       [&](const MotionTarget& m) { return m.path == track.path; });
                if (it == motion_.end()) {
                    motion_.push_back({});
                    motion_.back().path = track.path;
                    it = motion_.end() - 1;
                }
                L.trackTargets[si].push_back(static_cast<int>(it - motion_.begin()));
            }
    }
    for (LayerRun& L : layers_) L.moved.assign(motion_.size(), 0);
}

// A new controller starts from the poses the old one found.
void Animator::RestoreMotion() {
    for (std::size_t i = 0; i < motion_.size(); ++i) {
        Transform* t = motion_[i].transform.get();
        if (!t) continue;
        if (std::any_of(layers_.begin(), layers_.end(), [i](const LayerRun& L) { return L.moved[i] != 0; })) {
            t->SetLocalPosition(motion_[i].restPosition);
            t->SetLocalRotation(motion_[i].restRotation);
        }
    }
}

Transform* Animator::MotionTransform(MotionTarget& m) {
    if (!m.resolved) {
        m.resolved = true;
        Transform* t = m.path.empty() ? &transform() : transform().Find(m.path);
        if (!t) {
            ReportOnce("motion track " + m.path + " names no child");
            return nullptr;
        }
        m.transform = t;
        m.restPosition = t->localPosition();
        m.restRotation = t->localRotation();
    }
    return m.transform.get();
}

void Animator::SampleState(int li, int state, double time, int side) {
    const AnimationClip& clip = built_->layers[li].states[state].motion;
    if (clip.empty()) return;
    double t = built_->layers[li].states[state].loop ? time - std::floor(time) : std::clamp(time, 0.0, 1.0);
    const std::vector<int>& targets = layers_[li].trackTargets[state];
    for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
        MotionTarget& m = motion_[targets[k]];
        if (!MotionTransform(m)) continue;
        AnimationClip::Sample(clip.tracks[k], static_cast<float>(t), m.restPosition, m.restRotation,
                              m.position[side], m.rotation[side]);
        m.sampledAt[side] = motionPass_;
    }
}

void Animator::ApplyMotion(int li) {
    LayerRun& L = layers_[li];
    if (motion_.empty() || L.current < 0) return;
    ++motionPass_;
    SampleState(li, L.current, L.currentTime, 0);
    float blend = 0;
    if (L.next >= 0) {
        SampleState(li, L.next, L.nextTime, 1);
        blend = static_cast<float>(std::clamp(L.transitionElapsed / L.transitionDuration, 0.0, 1.0));
    }
    for (std::size_t i = 0; i < motion_.size(); ++i) {
        MotionTarget& m = motion_[i];
        Transform* t = m.transform.get();
        if (!t) continue;
        bool a = m.sampledAt[0] == motionPass_, b = m.sampledAt[1] == motionPass_;
        glm::vec3 position = m.restPosition;
        glm::quat rotation = m.restRotation;
        if (a || b) {
            glm::vec3 pa = a ? m.position[0] : m.restPosition, pb = b ? m.position[1] : m.restPosition;
            glm::quat ra = a ? m.rotation[0] : m.restRotation, rb = b ? m.rotation[1] : m.restRotation;
            position = glm::mix(pa, pb, blend);
            rotation = glm::slerp(ra, rb, blend);
        } else if (!L.moved[i] || m.writtenAt == step_) {
            L.moved[i] = 0;  // not this layer's, or an earlier layer already posed it this evaluation
            continue;
        }
        if (L.weight < 1) {
            bool layered = m.writtenAt == step_;
            position = glm::mix(layered ? t->localPosition() : m.restPosition, position, L.weight);
            rotation = glm::slerp(layered ? t->localRotation() : m.restRotation, rotation, L.weight);
        }
        // Unchanged poses are not written, so a still target does not dirty its subtree every frame.
        if (t->localPosition() != position) t->SetLocalPosition(position);
        if (t->localRotation() != rotation) t->SetLocalRotation(rotation);
        m.writtenAt = step_;
        L.moved[i] = a || b;
    }
}
