#include "npc/AllyBehavior.h"

#include "mission/SharedEventManager.h"

NF_REGISTER(AllyBehavior)

void AllyBehavior::Describe(TypeBuilder<AllyBehavior>& t) {
    using A = AllyBehavior;
    t.Field("mode", &A::mode)
        .Field("state", &A::state)
        .Field("wayPoint", &A::wayPoint)
        .Op("OnAllyDead", &A::OnAllyDead)
        .Op("OnAllyRevive", &A::OnAllyRevive)
        .Op("OnCommandWaypointAlly", &A::OnCommandWaypointAlly);
}

void AllyBehavior::Awake() {
    if (SharedEventManager::Instance) SharedEventManager::Instance->SetAllyInstance(this);
}

void AllyBehavior::OnCommandAlly(int commandIndex, glm::vec3 hitPoint) {
    if (state == State::dead) return;
    switch (commandIndex) {
        case 0: mode = Mode::Follow; break;
        case 1: mode = Mode::Defend; defendPoint = hitPoint; break;
        case 2: mode = Mode::Attack; break;
        default: return;
    }
}

void AllyBehavior::OnCommandWaypointAlly() {
    Transform* route = wayPoint.get();
    if (!route || currentPoint >= route->childCount()) return;
    target = route->GetChild(currentPoint);
    state = State::Move;
}

void AllyBehavior::AssignWaypoint(Transform* waypoint) {
    if (mode != Mode::Controlled) return;
    wayPoint = waypoint;
}

void AllyBehavior::OnAllyDead() { state = State::dead; }

void AllyBehavior::OnAllyRevive() { state = State::Idle; }
