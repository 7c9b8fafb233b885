#pragma once
// A friendly soldier's brain. It follows the player and, once beside it, fights the nearest enemy in
// attack cycles (ready, shoot, lower the weapon, reload); on command it walks to a chosen point or
// picks a target and holds. A scripted companion walks its route one leg per call instead. The
// per-frame step carries out the state; the attack cycle, a timed routine, changes it.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "npc/IAllySetting.h"
#include "npc/ICommand.h"
#include "npc/IStateChange.h"
#include "npc/SoldierBrain.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Collider;

class AllyBehavior : public SoldierBrain, public ICommand, public IAllySetting, public IStateChange {
public:
    enum class Mode { None = 0, Follow = 1, Defend = 2, Attack = 3, Controlled = 4 };
    enum class State { Idle = 0, Move = 1, SearchCover = 2, Cover = 3, Position = 4, Ready = 5, Pause = 6, Attack = 7, dead = 8 };

    // Authored.
    Mode mode = Mode::None;
    State state = State::Idle;
    float walkSpeed = 1;
    float runSpeed = 3;
    float searchRadius = 50;
    float reachDistance = 10;
    float attackFrequency = 2;
    float attackDuration = 2;
    float waypointReachDistance = 1;
    Ref<Transform> wayPoint;
    // Markers of the current command: 0 follow, 1 defend, 2 attack.
    std::vector<Ref<SceneObject>> commandUI;
    Ref<Transform> playerBottomTransform;

    // Run-time.
    Ref<Transform> playerTransform;
    Ref<Transform> target;
    glm::vec3 defendPoint{0};
    float stepNext = 1, findNext = 1;
    int currentPoint = 0;
    float closestDistance = 10000;
    bool allowAttack = true;
    bool allowCover = false;
    std::uint32_t layerMask = 0;
    Ref<Transform> currentCover;
    std::vector<Ref<Collider>> coverColliders;
    // True while the ally fights from a cover it reached (`currentCover`).
    bool holdingCover = false;
    // A following ally that meets an enemy takes a free cover within this of the player, if any.
    static constexpr float kCoverNearPlayer = 12;

    // ICommand / IAllySetting / IStateChange.
    void OnCommandAlly(int commandIndex, glm::vec3 hitPoint) override;
    void OnCommandWaypointAlly() override;
    void AssignWaypoint(Transform* waypoint) override;
    void SetCoverState(float, const std::string&, float) override;
    void ExitCoverState() override;
    void SetStateRuntime(const std::string&, float) override {}

    void OnAllyDead();
    void OnAllyRevive();
    void OnDeadNormal() override;
    void OnDeadRagdoll() override;
    void FindEnemyTarget(float radius);
    void FindPlayerTransform();
    void Movement(const glm::vec3& position);
    void EnableCommandUI(int index);
    void OnFollowCommand();
    void OnDefendCommand(const glm::vec3& hitPoint);
    void OnAttackCommand();
    void SetSearchCoverState();
    // A following ally that has found an enemy heads for a cover near the player, or fights at once.
    void TakeCoverOrFight();
    bool attackCycleRunning() const { return attackCycle_.running(); }

    static void Describe(TypeBuilder<AllyBehavior>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // AllyBehaviorStep.cpp
    void StepControlled();
    void StepFollow();
    void StepAttackTarget();
    Routine AttackCycle();
    void StopAttackCycle();
    void StepSearchCover();
    void HoldCover();
    bool CanSee(const Transform& enemy) const;
    void Footsteps();
    float DistanceToPlayer() const;

    RoutineSlot attackCycle_;
};

template <>
struct EnumNames<AllyBehavior::Mode> {
    static constexpr std::array names{"None", "Follow", "Defend", "Attack", "Controlled"};
};
template <>
struct EnumNames<AllyBehavior::State> {
    static constexpr std::array names{"Idle",  "Move",  "SearchCover", "Cover", "Position",
                                      "Ready", "Pause", "Attack",      "dead"};
};
