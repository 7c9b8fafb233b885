#pragma once
// One arm as a two-bone chain: upper arm, forearm and hand (the hand's parent and grandparent).
// Reach() bends the elbow and swings the shoulder so the hand lands on a goal, then turns the hand to
// the goal's rotation; it always starts from the arm's base pose, so weights blend from that pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "player/IKBonePose.h"

class ArmChain {
public:
    // Binds to `hand` and its two parents; an arm without both parents stays unbound.
    void Bind(Transform* hand);
    bool bound() const;
    Transform* hand() const { return pose_[2].bone(); }
    void Reach(const glm::vec3& goal, const glm::quat& goalRotation, float positionWeight,
               float rotationWeight);
    // Back to the base pose.
    void Release();

private:
    void BendElbow(Transform& upper, Transform& lower, Transform& hand, const glm::vec3& goal);
    IKBonePose pose_[3];  // upper arm, forearm, hand
};

class Animator;
enum class AvatarIKGoal;

// One hand's grip in an animator's IK pass: with a grip point, the goal takes its pose at full weight
// and the arm ending in the bone `handBone` reaches for it. On letting go the goal's weights drop to
// 0 and the arm goes back to its pose; a goal this grip never held (another component's) is left be.
struct HandGrip {
    ArmChain arm;
    bool holding = false;
    void Update(Animator& animator, AvatarIKGoal goal, const char* handBone, Transform* grip);
    void Release();
};
