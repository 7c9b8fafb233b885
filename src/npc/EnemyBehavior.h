#pragma once
// The brain of an enemy foot soldier. It walks its route, finds the nearest hostile (the player, an
// ally or the escorted character) and then repeats an attack cycle: stand ready, shoot two bursts,
// reload, and decide by temperament whether to charge, dash to a cover, retreat while shooting, fight
// hand to hand, strafe or keep shooting. The per-frame step carries out the current state (moving,
// turning, shooting); three timed routines (the attack cycle, the melee cycle, the cover dash) change
// it. Every timer runs in scaled game time: slow motion slows soldiers, not their weapons' fire rate.
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "data/EnemyDialoguesData.h"
#include "npc/INPCSetting.h"
#include "npc/IStateChange.h"
#include "npc/SoldierBrain.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class CapsuleCollider;

class EnemyBehavior : public SoldierBrain, public INPCSetting, public IStateChange {
public:
    enum class Behavior { Aggressive = 0, Normal = 1, Defensive = 2, Idle = 3, Stand = 4, Crouch = 5, Mixed = 6 };
    enum class State {
        Idle = 0, Move = 1, Cover = 2, Ready = 3, Position = 4, FleeAttack = 5, Pause = 6,
        Confront = 7, Melee = 8, Attack = 9, Grenade = 10, Ambush = 11
    };

    // Authored.
    int characterID = 0;
    Behavior behavior = Behavior::Normal;
    State state = State::Idle;
    float walkSpeed = 1;
    float runSpeed = 3;
    float searchRadius = 50;
    float minConfrontDistance = 25;
    float attackFrequency = 2;
    int fragAttackFrequency = 2;
    float attackDuration = 2;
    float launchDelay = 0.5f;
    bool stayAtPoint = false;
    bool freeze = false;
    bool canCrouch = true;
    bool canSpeak = true;
    Ref<Transform> wayPoint;
    Ref<SceneObject> hudIndicator;
    Ref<Transform> playerMidTransform;
    Ref<Transform> playerBottomTransform;
    // Barks: a line when the soldier first spots its enemy and when it charges or dashes (optional).
    AssetRef<EnemyDialoguesData> dialoguesData;
    // A soldier carrying a grenade throws it at an enemy that has stayed within `kStayPutRadius` of
    // one spot for this many seconds (flushing it out of its cover); 0 never throws.
    float flushAfter = 0;
    // How many grenades it carries; 0 for no limit.
    int grenadeSupply = 0;

    // Run-time.
    Ref<Transform> playerTransform;
    Ref<Transform> playerModel;
    Ref<Transform> target;
    Ref<Transform> currentCover;
    glm::vec3 approachPosition{0};
    float stepNext = 1, findNext = 1, findCoverNext = 0.5f, attackOffsetNext = 1, targetDistanceNext = 0.5f;
    float defaultAttackState = 0.4f;
    bool isAllowFire = true;
    int fragAttackTurn = 0;
    int currentPoint = 0;
    int randomDecision = 0;
    float pauseWait = 1;
    float tempDelay = 0;
    bool rayFront = true;
    bool isInReloadState = false;
    bool isInWaypointState = false;
    bool isFirstCoverTaken = false;
    bool hasChangePosition = false;
    float angle = 0;
    std::uint32_t layerMask = 0;
    // True while the soldier fights from a cover it has taken (crouched behind it), from its arrival
    // until it leaves the cover's box; `currentCover` is that cover.
    bool holdingCover = false;
    int flanks = 0;          // dashes begun to a cover on the enemy's flank
    int grenadesThrown = 0;
    // Where the enemy was last seen to settle and since when (game time).
    glm::vec3 targetAnchor{0};
    float targetStillSince = 0;
    static constexpr float kStayPutRadius = 3, kDashLimit = 8;
    // A soldier walking in that spots its enemy leaves its route for a free cover this close, if any.
    static constexpr float kSpotCoverReach = 12, kSettle = 1;

    // INPCSetting / IStateChange.
    void InitialSetting(int id, Transform* waypoint, int health, bool canSpeak) override;
    void SetCoverState(float, const std::string&, float) override;
    void ExitCoverState() override;
    void SetStateRuntime(const std::string& m_state, float radius) override;

    void OnStay(float radius);
    void StartDefend();
    void SetGrenadeThrowState();
    void OnDeadNormal() override;
    void OnDeadRagdoll() override;

    // Steps and setters, public so that data (animation events, scene bindings) and tests reach them.
    void FindEnemyTarget();
    void MoveToNextPoint();
    void InitialPauseState(float pauseTime);
    void SetReadyState();
    void SetAttackState();
    void SetPauseState();
    void SetReloadState();
    void SetConfrontState();
    void SetMeleeState();
    void SetFleeAndCoverSwitchState();
    int GetDecisionState();
    void SetChangePositionWhileShootingState();
    // Starts (or restarts) the attack cycle after `extraDelay` more seconds than `pauseWait`.
    void RestartAttackCycle(float extraDelay);
    bool attackCycleRunning() const { return attackCycle_.running(); }
    bool meleeCycleRunning() const { return meleeCycle_.running(); }

    // Horizontal distance from the soldier to `p` (the soldier's own height is used for `p`).
    float DistanceTo(const glm::vec3& p) const;
    // Distance to the current enemy; infinity without one.
    float EnemyDistance() const;
    // Seconds the current enemy has stayed put; 0 without one.
    float EnemyStillFor() const;

    static void Describe(TypeBuilder<EnemyBehavior>& t);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // EnemyBehaviorCycles.cpp
    Routine AttackCycle(float extraDelay);
    Routine MeleeCycle();
    // A dash goes to the nearest cover to advance to, or (aggressive soldiers) round the enemy's flank.
    enum class Dash { Advance, Flank };
    Routine CoverDash(Dash kind);
    bool StartDash(Dash kind);
    static constexpr float kThrowRelease = 0.5f, kThrowRecover = 0.5f;
    static constexpr float kThrowMin = 6, kThrowMax = 30, kLobAngle = 25;
    Routine FragAttack();
    bool HasGrenade() const;
    void WatchEnemy();
    bool ShouldFlush() const;
    void Decide(bool& waitBeforeRestart, bool& dashed);
    // Cover: the one this soldier has taken where it stands; holding it (stop, crouch, fight).
    Transform* CoverTakenHere() const;
    void HoldCover(Transform& cover, bool fightNow);
    // EnemyBehaviorStep.cpp
    void StepMove();
    void StepCoverOrPause();
    void StepPosition();
    void StepFleeAttack();
    void StepConfront();
    void StepAttack();
    void TurnTowardsEnemy(Transform& body, float degreesPerSecond);
    void Footsteps();
    void PickFreeCover();
    void PickSuitableCover();
    Dash dashKind_ = Dash::Advance;
    float dashSince_ = 0;
    void HeadFor(const glm::vec3& p);
    void FireAtEnemy();
    void Bark();

    void Fetch();

    Ref<CapsuleCollider> capsule_;
    RoutineSlot attackCycle_;
    RoutineSlot meleeCycle_;
    RoutineSlot coverDash_;
    RoutineSlot fragAttack_;
    bool spotted_ = false;
    float barkNext_ = 0;
    int barkIndex_ = 0;
};

template <>
struct EnumNames<EnemyBehavior::Behavior> {
    static constexpr std::array names{"Aggressive", "Normal", "Defensive", "Idle", "Stand", "Crouch", "Mixed"};
};
template <>
struct EnumNames<EnemyBehavior::State> {
    static constexpr std::array names{"Idle",     "Move",  "Cover",  "Ready",   "Position", "FleeAttack",
                                      "Pause",    "Confront", "Melee", "Attack", "Grenade",  "Ambush"};
};
