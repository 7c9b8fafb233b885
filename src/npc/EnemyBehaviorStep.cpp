// EnemyBehavior: the per-frame step, one row per state.
#include <cmath>

#include "npc/Cover.h"
#include "npc/CoverSearch.h"
#include "npc/EnemyBehavior.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/IKMath.h"

namespace {
bool IsFree(const Transform* cover) { return cover && cover->gameObject().CompareTag(Cover::kFreeTag); }
}  // namespace

void EnemyBehavior::Update() {
    if (freeze || (!target && !stayAtPoint)) return;
    // States that turn the soldier themselves keep the agent from turning it back to its path.
    if (NavMeshAgent* a = agent.get())
        a->updateRotation = state != State::Attack && state != State::Melee && state != State::Grenade;
    WatchEnemy();
    if (ShouldFlush()) fragAttack_.Start(this, FragAttack());
    switch (state) {
        case State::Idle:
        case State::Ready: break;
        case State::Move: StepMove(); break;
        case State::Cover:
        case State::Pause: StepCoverOrPause(); break;
        case State::Position: StepPosition(); break;
        case State::FleeAttack: StepFleeAttack(); break;
        case State::Confront: StepConfront(); break;
        case State::Melee:
            if (playerTransform) TurnTowardsEnemy(transform(), 500);
            break;
        case State::Attack: StepAttack(); break;
        case State::Grenade:
            if (playerTransform) TurnTowardsEnemy(transform(), 200);
            break;
        case State::Ambush:
            FindEnemyTarget();
            InitialPauseState(0);
            RestartAttackCycle(0);
            break;
    }
}

void EnemyBehavior::StepMove() {
    if (!playerTransform) {
        FindEnemyTarget();
        // Spotted on the way in: into a cover at hand rather than on in the open (an aggressive
        // soldier round the enemy's flank if it can).
        Transform* enemy = playerTransform.get();
        if (enemy && CoverSearch::Nearest(transform().position(), enemy, kSpotCoverReach)) {
            isInWaypointState = false;
            StartDash(behavior == Behavior::Aggressive ? Dash::Flank : Dash::Advance);
            return;
        }
    }
    Transform* point = target.get();
    Transform* route = wayPoint.get();
    if (point && route && DistanceTo(point->position()) < 0.25f) {
        if (currentPoint >= route->childCount() - 1) {
            // A route that ends in a cover brings the soldier into it to fight from there.
            if (Transform* cover = CoverTakenHere()) HoldCover(*cover, false);
            InitialPauseState(-1);
            return;
        }
        ++currentPoint;
        MoveToNextPoint();
    }
    Footsteps();
}

// A waiting soldier reacts to a close enemy on its own once a second: hand to hand below 6, a retreat
// to cover below 15 (not from a cover it holds: it would only run from one cover to the next). Both
// stop the attack cycle themselves when they act; a retreat that finds no cover leaves the cycle
// running, so a soldier without a cover nearby keeps shooting instead of standing idle.
void EnemyBehavior::StepCoverOrPause() {
    if (isInWaypointState || !playerTransform) return;
    const float now = Time::time();
    if (now < targetDistanceNext || isInReloadState) return;
    const float d = EnemyDistance();
    if (d < 15) {
        if (d < 6)
            SetMeleeState();
        else if (!holdingCover)
            SetFleeAndCoverSwitchState();
    }
    targetDistanceNext = now + 1;
}

// A cover taken by someone else on the way is swapped for another, and the soldier heads there.
void EnemyBehavior::StepPosition() {
    // A dash no attack cycle waits for (one begun on the way in) gives up on its own.
    if (!attackCycle_.running() && Time::time() - dashSince_ > kDashLimit) {
        InitialPauseState(-1);
        return;
    }
    if (!IsFree(currentCover.get())) {
        PickFreeCover();
        if (Transform* cover = currentCover.get()) HeadFor(cover->position());
    }
    Footsteps();
}

void EnemyBehavior::StepFleeAttack() {
    if (!playerTransform) return;
    if (!IsFree(currentCover.get())) PickFreeCover();
    if (Transform* cover = currentCover.get()) HeadFor(cover->position());
    TurnTowardsEnemy(playerModel ? *playerModel : transform(), 500);
    if (Time::time() > attackOffsetNext) FireAtEnemy();
    Footsteps();
}

void EnemyBehavior::StepConfront() {
    Transform* enemy = playerTransform.get();
    if (!enemy) return;
    if (EnemyDistance() < minConfrontDistance) {
        StopAgent();
        approachPosition = transform().position();
        SetReadyState();
        SetAttackState();
        RestartAttackCycle(0);
        return;
    }
    ResumeAgent();
    HeadFor(enemy->position());
    Footsteps();
}

void EnemyBehavior::StepAttack() {
    if (!playerTransform) return;
    TurnTowardsEnemy(transform(), 500);
    StopAgent();
    if (Time::time() > attackOffsetNext && isAllowFire) FireAtEnemy();
    if (behavior != Behavior::Mixed) return;
    if (DistanceTo(approachPosition) > 2) {
        ResumeAgent();
        HeadFor(approachPosition);
        SetFloat("state", 0.5f);
        SetFloat("position", rayFront ? 2.f : 1.f);
    } else {
        StopAgent();
        SetFloat("state", 0.4f);
        SetFloat("position", 0);
    }
}

// Turns the whole body onto the line to the enemy, tilting when the enemy stands higher or lower.
void EnemyBehavior::TurnTowardsEnemy(Transform& body, float degreesPerSecond) {
    Transform* enemy = playerTransform.get();
    if (!enemy) return;
    const glm::vec3 to = enemy->position() - body.position();
    if (glm::length(to) < 1e-4f) return;
    body.SetRotation(RotateTowards(body.rotation(), LookRotation(to), degreesPerSecond * Time::deltaTime()));
}

void EnemyBehavior::Footsteps() { Step(stepNext, playerBottomTransform.get()); }
