// EnemyBehavior: the three timed routines (attack cycle, melee cycle, cover dash), the decision by
// temperament and death.
#include <random>

#include "npc/Cover.h"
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
        if (hasChangePosition) {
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
    bool waitFirst = false;
    Decide(waitFirst);
    if (waitFirst) co_await WaitForSeconds(2);
    RestartAttackCycle(tempDelay);
}

// What the temperament makes of the situation after a reload. `waitBeforeRestart` asks the cycle to
// let a dash or a charge run for two seconds before it starts over.
void EnemyBehavior::Decide(bool& waitBeforeRestart) {
    switch (behavior) {
        case Behavior::Aggressive: {
            if (stayAtPoint) return;
            const float d = EnemyDistance();
            if (!playerTransform) {
            } else if (d > 15) {
                randomDecision = GetDecisionState();
                if (randomDecision == 0) {
                    coverDash_.Start(this, CoverDash());
                } else if (randomDecision == 1) {
                    SetConfrontState();
                } else {
                    --fragAttackTurn;
                    if (HasGrenade())
                        fragAttack_.Start(this, FragAttack(fragAttackTurn > 0));
                    else if (fragAttackTurn > 0)
                        coverDash_.Start(this, CoverDash());
                    else
                        SetConfrontState();
                }
            } else if (d < 6) {
                SetMeleeState();
            } else {
                SetFleeAndCoverSwitchState();
            }
            waitBeforeRestart = true;
            return;
        }
        case Behavior::Normal:
            if (stayAtPoint) return;
            if (!isFirstCoverTaken) {
                coverDash_.Start(this, CoverDash());
                isFirstCoverTaken = true;
                waitBeforeRestart = true;
            } else {
                SetAttackState();
            }
            return;
        case Behavior::Defensive:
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

// The attack cycle that started the dash stops the soldier wherever it is two seconds later.
Routine EnemyBehavior::CoverDash() {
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

// A soldier carrying a grenade opens its frag turn with a throw: it stops, turns onto its enemy, throws
// half a second into the throw, then dashes or charges as the turn says.
bool EnemyBehavior::HasGrenade() const {
    CharacterInventory* inv = inventory_.get();
    return inv && !inv->projectiles.empty() && inv->projectiles[0] && inv->projectiles[0]->throwTemplate;
}

Routine EnemyBehavior::FragAttack(bool thenDash) {
    StopAgent();
    state = State::Grenade;
    if (CharacterAnimation* a = animation_.get()) a->PlayAnimation("Throw");
    if (GrenadeEvent* callOut = GetComponent<GrenadeEvent>()) callOut->OnThrowGrenade();
    co_await WaitForSeconds(kThrowRelease);
    SetGrenadeThrowState();
    co_await WaitForSeconds(kThrowRecover);
    if (thenDash)
        coverDash_.Start(this, CoverDash());
    else
        SetConfrontState();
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
