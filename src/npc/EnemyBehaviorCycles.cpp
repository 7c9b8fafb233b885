// EnemyBehavior: the three timed routines (attack cycle, melee cycle, cover dash), the decision by
// temperament and death.
#include <random>

#include "npc/Cover.h"
#include "npc/CoverSearch.h"
#include "npc/EnemyBehavior.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "weapons/CharacterInventory.h"
#include "weapons/GrenadeEvent.h"
#include "weapons/WeaponBehavior.h"
#include "platform/core/RandomStream.h"

namespace {
// Seeded once, so a headless run decides the same way every time.
std::mt19937& Rng() {
    static RandomStream rng(20270117u);
    return rng;
}
int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }
}  // namespace

void EnemyBehavior::RestartAttackCycle(float extraDelay) {
    attackCycle_.Stop();
    attackCycle_.Start(this, AttackCycle(extraDelay));
}

int EnemyBehavior::GetDecisionState() {
    SetWeaponIK(false);
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorWeight(1, 0);
    return Draw(0, 2);
}

// Ready, two bursts with a short break, reload, then a decision. With the defaults one cycle lasts
// 1 + 0.5 + 2 + 0.5 + 2 + 1.4 = 7.4 s.
Routine EnemyBehavior::AttackCycle(float extraDelay) {
    co_await WaitForSeconds(pauseWait + extraDelay);
    FindEnemyTarget();
    isInWaypointState = false;
    SetReadyState();
    if (WeaponBehavior* w = Weapon()) w->OnFireRelease();
    co_await WaitForSeconds(0.5f);

    SetAttackState();
    if (behavior == Behavior::Mixed) {
        // Behind a cover it crouches every cycle: a strafe would take it out into the open.
        if (hasChangePosition || holdingCover) {
            hasChangePosition = false;
            SetFloat("type", 1);
        } else {
            SetChangePositionWhileShootingState();
            SetFloat("type", 0);
        }
    }
    co_await WaitForSeconds(2);

    isAllowFire = false;
    co_await WaitForSeconds(0.5f);
    isAllowFire = true;
    SetAttackState();
    co_await WaitForSeconds(attackDuration);

    if (WeaponBehavior* w = Weapon()) w->OnFireRelease();
    FindEnemyTarget();
    SetPauseState();
    SetReloadState();
    co_await WaitForSeconds(1.4f);

    if (playerTransform && EnemyDistance() > 50) {
        SetConfrontState();
        co_return;
    }
    SetWeaponIK(true);
    tempDelay = 0;
    FindEnemyTarget();
    bool waitFirst = false, dashed = false;
    Decide(waitFirst, dashed);
    if (dashed) {
        // The dash runs until the soldier holds its cover (which restarts this cycle) or gives up.
        const float until = Time::time() + kDashLimit;
        co_await WaitUntil([this, until] { return state != State::Position || Time::time() >= until; });
    } else if (waitFirst) {
        co_await WaitForSeconds(2);
    }
    RestartAttackCycle(tempDelay);
}

bool EnemyBehavior::StartDash(Dash kind) {
    dashKind_ = kind;
    findCoverNext = 0;
    PickFreeCover();
    if (!currentCover) return false;
    if (kind == Dash::Flank && CoverSearch::Flank(transform().position(), *playerTransform) == currentCover.get()) ++flanks;
    dashSince_ = Time::time();
    coverDash_.Start(this, CoverDash(kind));
    return true;
}

// What the temperament makes of the situation after a reload. `waitBeforeRestart` asks the cycle to
// let a charge run for two seconds before it starts over; `dashed` says a cover dash has begun.
void EnemyBehavior::Decide(bool& waitBeforeRestart, bool& dashed) {
    switch (behavior) {
        case Behavior::Aggressive: {
            if (stayAtPoint) return;
            const float d = EnemyDistance();
            if (!playerTransform) {
            } else if (d > 15) {
                randomDecision = GetDecisionState();
                if (randomDecision == 1) {
                    SetConfrontState();
                } else if (randomDecision == 0 || --fragAttackTurn > 0) {
                    // No cover to flank to: keep shooting from where it stands.
                    dashed = StartDash(Dash::Flank);
                } else {
                    SetConfrontState();
                }
            } else if (d < 6) {
                SetMeleeState();
            } else if (holdingCover) {
                SetAttackState();  // already behind a cover: it holds it
            } else {
                SetFleeAndCoverSwitchState();
            }
            waitBeforeRestart = true;
            return;
        }
        case Behavior::Normal:
            if (stayAtPoint) return;
            if (!isFirstCoverTaken) {
                isFirstCoverTaken = true;
                waitBeforeRestart = true;
                if (!holdingCover) dashed = StartDash(Dash::Advance);
            } else {
                SetAttackState();
            }
            return;
        case Behavior::Defensive:
            // It takes the nearest cover once, and holds it (or its ground) from then on.
            if (!stayAtPoint && !isFirstCoverTaken && !holdingCover && playerTransform) {
                isFirstCoverTaken = true;
                dashed = StartDash(Dash::Advance);
                if (dashed) return;
            }
            isFirstCoverTaken = true;
            tempDelay = -1;
            defaultAttackState = defaultAttackState < 0.5f ? 0.7f : 0.4f;
            return;
        case Behavior::Idle: return;
        case Behavior::Stand:
        case Behavior::Crouch:
        case Behavior::Mixed: tempDelay = -2; return;
    }
}

// A strike every 1.5 s while the enemy stays within reach; the hit object itself deals the damage.
Routine EnemyBehavior::MeleeCycle() {
    co_await WaitForSeconds(0.5f);
    const int r = Draw(0, 4);
    SetFloat("cover", 0.5f);
    SetFloat("melee", static_cast<float>(r == 2 ? 1 : r));
    if (CharacterAnimation* a = animation_.get()) a->PlayAnimation("Melee");
    co_await WaitForSeconds(0.5f);
    if (CharacterInventory* inv = inventory_.get()) inv->OnMeleeAttack();
    co_await WaitForSeconds(0.5f);
    if (EnemyDistance() > 6) {
        RestartAttackCycle(-1);
        co_return;
    }
    SetMeleeState();
}

// The dash ends when the soldier takes a cover (it holds it and fights from there) or when the attack
// cycle that started it gives up waiting.
Routine EnemyBehavior::CoverDash(Dash kind) {
    dashKind_ = kind;
    PickFreeCover();
    Transform* cover = currentCover.get();
    if (!cover) co_return;
    state = State::Position;
    SetFloat("cover", 0);
    SetFloat("state", 1);
    SetWeaponIK(false);
    if (CharacterIK* ik = ik_.get()) ik->OnEndTargetAim();
    Bark();
    co_await WaitForSeconds(0.1f);
    ResumeAgent();
    if (Transform* c = currentCover.get()) HeadFor(c->position());
}

// A soldier carrying a grenade throws it at an enemy that has stayed put too long: it stops, turns onto
// its enemy, throws half a second into the throw and fights on from where it is. The enemy must stay put
// as long again before the next one.
bool EnemyBehavior::HasGrenade() const {
    if (grenadeSupply > 0 && grenadesThrown >= grenadeSupply) return false;
    CharacterInventory* inv = inventory_.get();
    return inv && !inv->projectiles.empty() && inv->projectiles[0] && inv->projectiles[0]->throwTemplate;
}

Routine EnemyBehavior::FragAttack() {
    attackCycle_.Stop();
    coverDash_.Stop();
    StopAgent();
    state = State::Grenade;
    if (CharacterAnimation* a = animation_.get()) a->PlayAnimation("Throw");
    if (GrenadeEvent* callOut = GetComponent<GrenadeEvent>()) callOut->OnThrowGrenade();
    co_await WaitForSeconds(kThrowRelease);
    SetGrenadeThrowState();
    ++grenadesThrown;
    targetStillSince = Time::time();
    co_await WaitForSeconds(kThrowRecover);
    RestartAttackCycle(-1);
}

// ---- death ----------------------------------------------------------------------------------------------

void EnemyBehavior::OnDeadNormal() {
    SetWeaponIK(false);
    if (CharacterAnimation* a = animation_.get())
        if (Animator* animator = a->GetAnimator()) animator->SetEnabled(false);
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = true;
        a->SetEnabled(false);
    }
    attackCycle_.Stop();
    coverDash_.Stop();
    fragAttack_.Stop();
}

void EnemyBehavior::OnDeadRagdoll() {
    if (Transform* cover = currentCover.get())
        if (Cover* c = cover->GetComponent<Cover>()) c->Release();
    OnDeadNormal();
    // Off at once: the limbs turn solid inside the capsule right now.
    if (CapsuleCollider* c = capsule_.get()) {
        c->SetEnabled(false);
        Destroy(c);
    }
    if (Rigidbody* b = body_.get()) {
        b->SetEnabled(false);
        Destroy(b);
    }
    if (SceneObject* marker = hudIndicator.get()) marker->SetActive(false);
    SetEnabled(false);
}
