#pragma once
// A friendly soldier's brain. Registers itself with the mission's event hub when created.
#include <glm/glm.hpp>

#include "npc/IAllySetting.h"
#include "npc/ICommand.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AllyBehavior : public Component, public ICommand, public IAllySetting {
public:
    enum class Mode { None = 0, Follow = 1, Defend = 2, Attack = 3, Controlled = 4 };
    enum class State { Idle = 0, Move = 1, SearchCover = 2, Cover = 3, Position = 4, Ready = 5, Pause = 6, Attack = 7, dead = 8 };

    Mode mode = Mode::None;
    State state = State::Idle;
    Ref<Transform> wayPoint;
    Ref<Transform> target;
    glm::vec3 defendPoint{0};
    int currentPoint = 0;

    void OnCommandAlly(int commandIndex, glm::vec3 hitPoint) override;
    void OnCommandWaypointAlly() override;
    void AssignWaypoint(Transform* waypoint) override;
    void OnAllyDead();
    void OnAllyRevive();
    // TODO: following, enemy search and attack cycles, covers, navigation agent, animator, IK and the
    // damage-event handlers; the commands only switch mode and state for now.

    static void Describe(TypeBuilder<AllyBehavior>& t);

protected:
    void Awake() override;
};
