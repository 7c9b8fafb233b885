/*
 * Runs a manned gun post as a small state machine driven from the per-frame update. While idle it
 * searches for a target; the first one found starts a looping routine that switches the state
 * between pause and burst, and the update turns the pivot and fires according to that state. The
 * gunner is checked before anything else each frame, and losing him ends the post once and for
 * all.
 */
#include "npc/EnemyMachineGunBehavior.h"

#include <glm/gtc/quaternion.hpp>

#include "damage/CharacterDamage.h"
#include "mission/TagTrigger.h"
#include "npc/IStateChange.h"
#include "platform/anim/Animation.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "player/IKMath.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(EnemyMachineGunBehavior)

void EnemyMachineGunBehavior::Describe(TypeBuilder<EnemyMachineGunBehavior>& t) {
    using E = EnemyMachineGunBehavior;
    t.Field("state", &E::state)
        .Field("gunAnimator", &E::gunAnimator)
        .Field("machineGunController", &E::machineGunController)
        .Field("machineGunPivot", &E::machineGunPivot)
        .Field("turretWeaponBehavior", &E::turretWeaponBehavior)
        .Field("onCompleteEvent", &E::onCompleteEvent)
        .Field("onCompleteEnableObjects", &E::onCompleteEnableObjects)
        .Field("onCompleteDisableObjects", &E::onCompleteDisableObjects)
        .State("target", &E::target)
        .State("findNext", &E::findNext);
}

void EnemyMachineGunBehavior::Start() {
    if (WeaponBehavior* gun = turretWeaponBehavior.get()) gun->Set(gameObject().tag, &transform());
    TakeGunner();
}

// A soldier put at the gun by a wave mans it: it stays there, its own rifle quiet, until it dies.
void EnemyMachineGunBehavior::TakeGunner() {
    // An authored gunner wins. Otherwise the first child that can take a state order is used; the
    // post's own object is skipped, so it can't man itself.
    if (!machineGunController)
        for (Component* c : gameObject().GetComponentsInChildren<Component>(true))
            if (dynamic_cast<IStateChange*>(c) && &c->gameObject() != &gameObject()) {
                machineGunController = &c->gameObject();
                break;
            }
    if (SceneObject* gunner = machineGunController.get())
        for (const auto& c : gunner->components())
            if (auto* mind = dynamic_cast<IStateChange*>(c.get())) mind->SetStateRuntime("Ride", 5);
}

// A gunner that fell is gone at the end of its frame; one lying as a ragdoll has its health at dead.
bool EnemyMachineGunBehavior::GunnerAlive() const {
    SceneObject* gunner = machineGunController.get();
    // A post that found no gunner counts as unmanned too, so its first update completes it.
    if (!gunner || gunner->destroyPending() || !gunner->activeInHierarchy()) return false;
    const CharacterDamage* health = gunner->GetComponent<CharacterDamage>();
    // A gunner without a health component counts as alive for as long as his object is active.
    return !health || !health->isDead;
}

void EnemyMachineGunBehavior::Update() {
    if (dead_) return;
    if (!GunnerAlive()) {
        Die();
        return;
    }
    switch (state) {
        case State::Idle: Search(); break;
        case State::Pause: Aim(); break;
        case State::Attack:
            if (WeaponBehavior* gun = turretWeaponBehavior.get(); gun && target) gun->Fire(target.get());
            Aim();
            break;
    }
}

// Looks around once a second, and only while idle: once the attack routine has changed the state,
// the target is kept. With several matches in range the last one listed wins, not the nearest.
void EnemyMachineGunBehavior::Search() {
    const float now = Time::time();
    if (now < findNext) return;
    findNext = now + 1;
    for (Collider* c : Physics::OverlapSphere(transform().position(), kSearchRadius, Layers::GetMask({"Player"}))) {
        const SceneObject& o = c->gameObject();
        if (o.CompareTag("Player") || o.CompareTag("Ally") || o.CompareTag("kiesha")) target = &c->transform();
    }
    if (target && !attack_.running()) attack_.Start(this, AttackRoutine());
}

void EnemyMachineGunBehavior::Aim() {
    Transform* pivot = machineGunPivot.get();
    Transform* aimAt = target.get();
    if (!pivot || !aimAt) return;
    const glm::vec3 to = aimAt->position() + glm::vec3(0, 2, 0) - pivot->position();
    // Pivot and aim point coincide, so there is no direction to look along.
    if (glm::length(to) < 1e-4f) return;
    // Covers a share of the remaining angle equal to the frame time, so a 0.02 s frame closes 2%
    // of it and the turn slows as it nears the target. The cap at 1 keeps a frame longer than a
    // second from overshooting.
    pivot->SetRotation(glm::slerp(pivot->rotation(), LookRotation(to), std::min(1.f, Time::deltaTime())));
}

// Only sets state and animation; the shots come from the update. The pause comes first, giving the
// pivot a second to swing round before the first burst. The loop has no end of its own and runs
// until the post dies.
Routine EnemyMachineGunBehavior::AttackRoutine() {
    for (;;) {
        state = State::Pause;
        PlayGun("Idle");
        co_await WaitForSeconds(kPause);
        PlayGun("Fire");
        state = State::Attack;
        co_await WaitForSeconds(kBurst);
    }
}

void EnemyMachineGunBehavior::PlayGun(const char* stateName) const {
    if (Animator* a = gunAnimator.get(); a && a->HasState(stateName)) a->Play(stateName);
}

void EnemyMachineGunBehavior::Die() {
    dead_ = true;
    // Stopped before the state is reset, or the routine would later put the gun back into a burst.
    attack_.Stop();
    state = State::Idle;
    PlayGun("Idle");
    SetEnabled(false);
    onCompleteEvent.Invoke();
    ::SwitchObjects(onCompleteEnableObjects, onCompleteDisableObjects);
}
