/*
 * Solves a two-bone arm in world space and drives it from an animator's hand goal.
 * HandGrip::Update writes the grip's pose into the goal, binds the arm if needed, then reads goal
 * and weights back and passes them to Reach. Reach sets the elbow angle first, swings the whole
 * arm from the shoulder next and turns the hand last, because each step moves the bones below it.
 */
#include "player/ArmChain.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "player/IKMath.h"

void ArmChain::Bind(Transform* hand) {
    Transform* lower = hand ? hand->parent() : nullptr;
    Transform* upper = lower ? lower->parent() : nullptr;
    // Without a grandparent all three are cleared, so the chain is bound whole or not at all.
    if (!upper) hand = lower = nullptr;
    if (pose_[2].bone() == hand && pose_[1].bone() == lower && pose_[0].bone() == upper) return;
    Release();
    pose_[0].Bind(upper);
    pose_[1].Bind(lower);
    pose_[2].Bind(hand);
}

bool ArmChain::bound() const {
    return pose_[0].bone() && pose_[1].bone() && pose_[2].bone();
}

void ArmChain::Reach(const glm::vec3& goal, const glm::quat& goalRotation, float positionWeight,
                     float rotationWeight) {
    Transform* upper = pose_[0].Reset();
    Transform* lower = pose_[1].Reset();
    Transform* hand = pose_[2].Reset();
    if (!upper || !lower || !hand) return;
    if (positionWeight > 0) {
        glm::vec3 target = glm::mix(hand->position(), goal, positionWeight);
        BendElbow(*upper, *lower, *hand, target);
        glm::vec3 s = upper->position();
        // The hand's position is read again because bending the elbow has just moved it.
        upper->SetRotation(FromToRotation(hand->position() - s, target - s) * upper->rotation());
    }
    if (rotationWeight > 0) hand->SetRotation(glm::slerp(hand->rotation(), goalRotation, rotationWeight));
    for (auto& p : pose_) p.Wrote();
}

// Opens or closes the elbow until shoulder and hand are as far apart as shoulder and goal (law of
// cosines); the shoulder swing afterwards only turns the finished arm.
void ArmChain::BendElbow(Transform& upper, Transform& lower, Transform& hand, const glm::vec3& goal) {
    glm::vec3 s = upper.position(), e = lower.position(), h = hand.position();
    float a = glm::length(e - s), b = glm::length(h - e);
    if (a < 1e-5f || b < 1e-5f) return;
    // Keeps the distance within what the bones can form: with lengths 0.3 and 0.25, a goal 0.8
    // away gives 0.5499, so the arm stops just short of straight.
    float d = std::clamp(glm::length(goal - s), std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    glm::vec3 u = (s - e) / a, v = (h - e) / b;
    float current = std::acos(std::clamp(glm::dot(u, v), -1.f, 1.f));
    // With both bones 1 long and the goal 1 away the cosine is 0.5, an elbow angle of 60 degrees.
    float wanted = std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.f, 1.f));
    glm::vec3 axis = glm::cross(u, v);
    if (glm::dot(axis, axis) < 1e-8f) {
        // A straight arm has no bend plane yet: bend the forearm toward the body's front.
        glm::vec3 front =
            (upper.parent() ? upper.parent()->rotation() : glm::quat(1, 0, 0, 0)) * glm::vec3(0, 0, 1);
        axis = glm::cross(front, v);
        // A forearm lying along the front makes that cross product vanish too, so the x axis
        // replaces it.
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(glm::vec3(1, 0, 0), v);
    }
    lower.SetRotation(glm::angleAxis(wanted - current, glm::normalize(axis)) * lower.rotation());
}

void ArmChain::Release() {
    for (auto& p : pose_) p.Release();
}

void HandGrip::Update(Animator& animator, AvatarIKGoal goal, const char* handBone, Transform* grip) {
    if (grip) {
        animator.SetIKPositionWeight(goal, 1);
        animator.SetIKRotationWeight(goal, 1);
        animator.SetIKPosition(goal, grip->position());
        animator.SetIKRotation(goal, grip->rotation());
        holding = true;
    } else if (holding) {
        animator.SetIKPositionWeight(goal, 0);
        animator.SetIKRotationWeight(goal, 0);
        holding = false;
    } else {
        arm.Release();
        return;
    }
    // Looked up only while unbound, so a bone that was not found is tried again on the next
    // update.
    if (!arm.bound()) arm.Bind(animator.GetBoneTransform(handBone));
    float wp = animator.GetIKPositionWeight(goal), wr = animator.GetIKRotationWeight(goal);
    if (wp > 0 || wr > 0)
        arm.Reach(animator.GetIKPosition(goal), animator.GetIKRotation(goal), wp, wr);
    else
        arm.Release();
}

void HandGrip::Release() {
    arm.Release();
}
