/*
 * GoTo plans and stores a path, and NextCorner then steps through it, so GoTo comes first in a
 * frame.
 */
#include "mission/bot/BotNavigator.h"

#include "platform/nav/NavMesh.h"

namespace {
float Flat(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    d.y = 0;
    return glm::length(d);
}
}  // namespace

void BotNavigator::Forget() {
    // A goal this far away makes the next GoTo count as moved and plan afresh.
    goal_ = glm::vec3(1e9f);
    corners_.clear();
    next_ = 0;
    pathFrame_ = -1000000;
}

bool BotNavigator::GoTo(const glm::vec3& goal, const glm::vec3& feet, int frame, float arrive) {
    if (Flat(goal, feet) < arrive) return false;
    // With the default 90, a path made at frame 100 is replaced at 190, or sooner if the goal
    // shifts over half a metre.
    if (Flat(goal, goal_) > 0.5f || frame - pathFrame_ >= repathFrames) {
        goal_ = goal;
        pathFrame_ = frame;
        corners_.clear();
        next_ = 0;
        NavMeshPath path;
        if (NavMesh::CalculatePath(feet, goal, path) && path.status != NavMeshPathStatus::PathInvalid)
            corners_ = path.corners;
    }
    return true;
}

glm::vec3 BotNavigator::NextCorner(const glm::vec3& feet) {
    while (next_ < corners_.size() && Flat(corners_[next_], feet) < reach) ++next_;
    return next_ < corners_.size() ? corners_[next_] : goal_;
}
