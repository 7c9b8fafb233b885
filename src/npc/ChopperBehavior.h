#pragma once
// An enemy helicopter. Without a route it closes in like the drone and alternates 6 s bursts with
// 2 s hovers; given a route (a container whose children are its points) it enters at full speed
// without firing, then laps points 1.. for good, slower and firing. At health 10 or below it raises
// `deathEvent` and stops: the crash is for the listeners to show.
#include <array>
#include <cstdint>

#include "npc/FlyerParts.h"
#include "npc/INPCSetting.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class ChopperBehavior : public Component, public INPCSetting {
public:
    enum class State { None = 0, Idle = 1, Move = 2, Waypoint = 3, Position = 4, Ready = 5, Pause = 6, Attack = 7 };

    int characterID = 0;
    State state = State::None;
    float speed = 1;
    float searchRadius = 50;
    float minAttackDistance = 10;
    int dodgeDirection = 1;  // flipped after every burst; a chopper hovers rather than sidestepping
    Ref<Transform> movementWaypoint;
    EventList<> deathEvent;

    // Run-time.
    float findNext = 1;
    int currentWaypoint = -1;
    bool allowAttack = true;
    Ref<Transform> target;
    Ref<Transform> playerTransform;
    std::uint32_t layerMask = 0;

    void InitialSetting(int id, Transform* waypoint, int health, bool canSpeak) override;
    void Initiate();
    void FindEnemyTarget();
    void NextWaypoint();
    // 0 forward, 3 along the route; 1 and 2 do nothing.
    void Movement(int direction);
    float PlayerDistance() const;
    bool attackRunning() const { return attack_.running(); }
    void OnDeadNormal();

    static void Describe(TypeBuilder<ChopperBehavior>& t);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // False when the frame's work ends early (the player is gone).
    bool Step();
    Routine AttackRoutine();
    void RangeCheck();
    void TurnToPlayer();
    void SetFloat(float value) { parts_.SetState(value); }

    FlyerParts parts_;
    RoutineSlot attack_;
    bool subscribed_ = false;
};

template <>
struct EnumNames<ChopperBehavior::State> {
    static constexpr std::array names{"None", "Idle", "Move", "Waypoint", "Position", "Ready", "Pause", "Attack"};
};
