// AllyBehavior: the per-frame step, movement and the attack cycle.
#include "npc/AllyBehavior.h"
#include "npc/Cover.h"
#include "platform/core/Time.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "player/CharacterSound.h"
#include "player/IKMath.h"
#include "weapons/WeaponBehavior.h"

// Without a player the step does nothing in either mode, so StepFollow can use playerTransform
// unchecked. The other modes have no branch here and leave the state as it is.
void AllyBehavior::Update() {
    if (!playerTransform) return;
    if (mode == Mode::Controlled)
        StepControlled();
    else if (mode == Mode::Follow)
        StepFollow();
}

float AllyBehavior::DistanceToPlayer() const {
    const Transform* player = playerTransform.get();
    return player ? glm::distance(transform().position(), player->position()) : 0;
}

void AllyBehavior::StepControlled() {
    if (state != State::Move) return;
    Transform* point = target.get();
    if (!point) return;
    // Arrival ends one leg: currentPoint moves on, but the Idle state makes this step return early
    // until something sets Move again with a target.
    if (glm::distance(transform().position(), point->position()) < waypointReachDistance) {
        StopAgent();
        Tween("state", 0.3f);
        transform().SetRotation(point->rotation());
        state = State::Idle;
        ++currentPoint;
        return;
    }
    Movement(point->position());
}

void AllyBehavior::StepFollow() {
    switch (state) {
        case State::Idle:
            if (DistanceToPlayer() > reachDistance + 10)
                OnFollowCommand();
            else
                FindEnemyTarget(100);
            break;
        case State::Move:
            if (DistanceToPlayer() < reachDistance) {
                StopAgent();
                Tween("state", 0.3f);
                state = State::Idle;
                return;
            }
            Movement(playerTransform->position());
            // It keeps its eyes open on the way: an enemy in sight is fought, from a cover if one is near.
            FindEnemyTarget(searchRadius);
            break;
        case State::SearchCover: StepSearchCover(); break;
        case State::Ready:
            // Between bursts: a player gone on ahead is followed, a target gone out of sight dropped.
            if (DistanceToPlayer() > reachDistance + 10) {
                OnFollowCommand();
                break;
            }
            if (target && !CanSee(*target)) {
                target = nullptr;
                state = State::Idle;
                break;
            }
            if (allowAttack) attackCycle_.Start(this, AttackCycle());
            break;
        default: break;
    }
    if (state == State::Attack) StepAttackTarget();
}

// On the way to a cover near the player, shooting: held on arrival; one taken by someone else on the
// way is swapped for another, or the ally fights where it is.
void AllyBehavior::StepSearchCover() {
    Transform* cover = currentCover.get();
    Cover* c = cover ? cover->GetComponent<Cover>() : nullptr;
    if (!cover) {
        state = State::Ready;
        return;
    }
    const bool mine = c && c->HeldBy(gameObject());
    if (c && !c->IsFree() && !mine) {
        TakeCoverOrFight();
        return;
    }
    glm::vec3 to = cover->position() - transform().position();
    to.y = 0;
    if (mine || glm::length(to) < 1) {
        HoldCover();
        return;
    }
    Movement(cover->position());
    // Covering its own run: it shoots at the enemy it saw on the way.
    if (WeaponBehavior* weapon = Weapon())
        if (Transform* enemy = target.get()) weapon->Fire(enemy);
}

// Shoots the target while it lives; its end stops the burst at once.
void AllyBehavior::StepAttackTarget() {
    Transform* enemy = target.get();
    if (!enemy) {
        state = State::Idle;
        StopAgent();
        Tween("state", 0.3f);
        StopAttackCycle();
        return;
    }
    glm::vec3 to = enemy->position() - transform().position();
    // Dropping the height keeps the soldier upright when the enemy stands higher or lower. An
    // enemy straight above leaves no direction to look in, hence the length test before the turn.
    to.y = 0;
    if (glm::length(to) > 1e-4f)
        transform().SetRotation(RotateTowards(transform().rotation(), LookRotation(to), 500 * Time::deltaTime()));
    if (WeaponBehavior* weapon = Weapon()) weapon->Fire(enemy);
}

void AllyBehavior::Movement(const glm::vec3& position) {
    // Arrival stops the agent, so it has to be resumed before it is steered again.
    ResumeAgent();
    Steer(position);
    Tween("state", 1);
    Footsteps();
}

void AllyBehavior::Footsteps() {
    if (!Step(stepNext, playerBottomTransform.get())) return;
    if (CharacterSound* s = sound_.get()) s->PlayFootStepSoundOneShot(0.2f);
}

// A cycle stopped halfway never reaches its last lines, where allowAttack is set back. Without
// doing that here, the Ready state could not start another cycle.
void AllyBehavior::StopAttackCycle() {
    attackCycle_.Stop();
    allowAttack = true;
    allowCover = false;
}

// Raise the weapon, shoot for attackDuration, lower it, reload for attackFrequency; another cycle
// follows while the target lives.
Routine AllyBehavior::AttackCycle() {
    SetWeaponIK(true);
    allowAttack = false;
    state = State::Pause;
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorWeight(1, 0);
    Tween("state", 0.4f);
    co_await WaitForSeconds(0.5f);

    state = State::Attack;
    if (CharacterIK* ik = ik_.get()) ik->OnTargetAim(target.get());
    co_await WaitForSeconds(attackDuration);

    // Leaving Attack comes before the trigger is released; otherwise the next frame's step would
    // fire again.
    state = State::Pause;
    if (CharacterIK* ik = ik_.get()) ik->OnEndTargetAim();
    if (WeaponBehavior* w = Weapon()) w->OnFireRelease();
    if (allowCover) {
        SetFloat("cover", 1);
        Tween("state", 2);
    } else {
        Tween("state", 0.1f);
    }
    co_await WaitForSeconds(1);

    PlayReload();
    if (WeaponBehavior* w = Weapon()) w->ResetAmmo();
    co_await WaitForSeconds(attackFrequency);

    allowAttack = true;
    // Ready hands over to StepFollow, which starts the next cycle. Without a target the ally goes
    // Idle, where it looks for another enemy.
    if (target) {
        state = State::Ready;
    } else {
        state = State::Idle;
        Tween("state", 0.3f);
    }
    SetWeaponIK(true);
}
