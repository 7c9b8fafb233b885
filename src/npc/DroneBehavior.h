#pragma once
// A small hovering drone. A second after start-up it looks for the player, flies straight at it
// (climbing over what stands in its way, never sinking below its starting height), then alternates
// 3 s bursts with 1 s sidesteps, left and right in turn, and closes in again when the player gets away.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "npc/FlyerParts.h"
#include "npc/INPCSetting.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class DroneBehavior : public Component, public INPCSetting {
public:
    enum class State { None = 0, Idle = 1, Move = 2, Position = 3, Ready = 4, Pause = 5, Attack = 6 };

    int characterID = 0;
    State state = State::None;
    float speed = 1;
    float searchRadius = 50;
    float minAttackDistance = 10;
    int dodgeDirection = 1;  // 1 right, 2 left
    Ref<SceneObject> hudIndicator;

    // Run-time.
    float findNext = 1;
    float obstacleNext = 1;
    bool allowAttack = true;
    glm::vec3 targetPosition{0};
    glm::quat lookRotation{1, 0, 0, 0};
    glm::vec3 movementOffset{0};
    float defaultY = 0;
    bool allowForward = true;
    Ref<Transform> playerTransform;
    std::uint32_t layerMask = 0;

    void InitialSetting(int id, Transform* waypoint, int health, bool canSpeak) override;
    void Initiate();
    void FindEnemyTarget();
    // 0 forward, 1 right, 2 left; any other only sets the animator.
    void Movement(int direction);
    float PlayerDistance() const;
    bool attackRunning() const { return attack_.running(); }
    void OnDeadNormal();
    void OnDeadRagdoll();

    static void Describe(TypeBuilder<DroneBehavior>& t);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine AttackRoutine();
    void StartAttack();
    void EndAttack(State next);
    void RangeCheck();
    void ObstacleCheck();
    void SideCheck(int direction);
    void FlyForward();
    void SetFloat(float value) { parts_.SetState(value); }

    FlyerParts parts_;
    RoutineSlot attack_;
    bool subscribed_ = false;
};

template <>
struct EnumNames<DroneBehavior::State> {
    static constexpr std::array names{"None", "Idle", "Move", "Position", "Ready", "Pause", "Attack"};
};
