/*
 * Wraps the components of a soldier's body so that a derived brain can drive them without checking
 * each for null. Fetch comes first, because the death subscriptions, the IK set-up and the
 * animation calls all use the references it fills, while SetUpAgent finds the agent on its own.
 * The derived brain supplies the two death handlers.
 */
#include "npc/SoldierBrain.h"

#include "damage/CharacterDamage.h"
#include "mission/ObjectPoolingManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "player/CharacterSound.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

void SoldierBrain::Fetch() {
    if (!animation_) animation_ = GetComponent<CharacterAnimation>();
    if (!sound_) sound_ = GetComponent<CharacterSound>();
    if (!inventory_) inventory_ = GetComponent<CharacterInventory>();
    if (!damage_) damage_ = GetComponent<CharacterDamage>();
    if (!ik_) ik_ = GetComponent<CharacterIK>();
    if (!body_) body_ = GetComponent<Rigidbody>();
}

void SoldierBrain::SetUpAgent(float speed) {
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        a->speed = speed;
        a->angularSpeed = 300;
        a->acceleration = 60;
        a->stoppingDistance = 0;
    }
}

void SoldierBrain::ListenForDeath() {
    CharacterDamage* d = damage_.get();
    if (!d) return;
    // The brain itself is the key under which StopListening later removes these handlers; they
    // capture it, so they must not outlive it.
    d->OnNormalDeadEvent.Subscribe(this, [this] { OnDeadNormal(); });
    d->OnRagdollDeadEvent.Subscribe(this, [this] { OnDeadRagdoll(); });
    subscribed_ = true;
}

void SoldierBrain::StopListening() {
    if (subscribed_)
        if (CharacterDamage* d = damage_.get()) {
            d->OnNormalDeadEvent.Unsubscribe(this);
            d->OnRagdollDeadEvent.Unsubscribe(this);
            // ListenForDeath does not add this one, yet it is dropped here too, under the same
            // subscribed_ flag.
            d->OnHitEvent.Unsubscribe(this);
        }
    subscribed_ = false;
}

void SoldierBrain::SetUpIK(Transform* model) {
    CharacterIK* ik = ik_.get();
    if (!ik) return;
    WeaponBehavior* weapon = Weapon();
    // Unarmed soldiers still get their model set, with a null attack point.
    ik->Setting(model, weapon ? weapon->GetAttackPoint() : nullptr);
}

WeaponBehavior* SoldierBrain::Weapon() const {
    CharacterInventory* inv = inventory_.get();
    return inv ? inv->GetSelectedWeapon() : nullptr;
}

void SoldierBrain::SetWeaponIK(bool on) {
    CharacterIK* ik = ik_.get();
    if (!ik) return;
    if (on)
        ik->ActivateWeaponIK();
    else
        ik->DeactivateWeaponIK();
}

void SoldierBrain::PlayReload() {
    SetWeaponIK(false);
    if (CharacterAnimation* a = animation_.get()) {
        a->SetAnimatorWeight(1, 1);
        a->PlayAnimation("Reload");
    }
}

void SoldierBrain::Tween(const char* parameter, float to) {
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorStateTweened(parameter, to, 0.5f);
}

void SoldierBrain::SetFloat(const char* parameter, float value) {
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorState(parameter, value);
}

void SoldierBrain::StopAgent() {
    if (NavMeshAgent* a = agent.get()) a->isStopped = true;
}

void SoldierBrain::ResumeAgent() {
    if (NavMeshAgent* a = agent.get()) a->isStopped = false;
}

void SoldierBrain::Steer(const glm::vec3& at) {
    NavMeshAgent* a = agent.get();
    if (!a) return;
    // Compared with the last accepted destination, not the last request, so small moves add up: a
    // target creeping 0.1 per call is skipped at 0.1 and 0.2 and passed on at 0.3. A lost path
    // also lets the request through.
    if (heading_ && glm::distance(at, headingFor_) < 0.25f && a->hasPath()) return;
    // Remembered only when the agent accepts, so a refused destination can be tried again on the
    // next call.
    if (a->SetDestination(at)) {
        headingFor_ = at;
        heading_ = true;
    }
}

bool SoldierBrain::Step(float& next, Transform* foot) {
    const float now = Time::time();
    if (now <= next) return false;
    // Counted from now rather than from the old due time, so a long pause is followed by one step,
    // not a burst of overdue ones.
    next = now + 0.3f;
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance;
    if (foot && pools) pools->SpawnFromPool("Step", foot->position(), glm::quat(1, 0, 0, 0), nullptr);
    // The step counts as due even when no dust could be spawned.
    return true;
}
