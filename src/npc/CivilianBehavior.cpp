/*
 * Runs a civilian along the children of a route container and stops it at the last one.
 * MoveToNextPoint sends the agent to the child at currentPoint; FixedUpdate watches the distance,
 * raises the index and calls it again. Start sets off by itself only when the authored state is
 * Move, otherwise the run waits for a call from outside. Both death events end in OnDead, which
 * halts this loop.
 */
#include "npc/CivilianBehavior.h"

#include "damage/CharacterDamage.h"
#include "npc/SoldierBrain.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterSound.h"

NF_REGISTER(CivilianBehavior)

void CivilianBehavior::Describe(TypeBuilder<CivilianBehavior>& t) {
    using C = CivilianBehavior;
    t.Field("state", &C::state)
        .Field("runSpeed", &C::runSpeed)
        .Field("wayPoint", &C::wayPoint)
        .Field("playerBottomTransform", &C::playerBottomTransform)
        .State("target", &C::target)
        .State("currentPoint", &C::currentPoint)
        .State("stepNext", &C::stepNext)
        .Op("MoveToNextPoint", &C::MoveToNextPoint);
}

void CivilianBehavior::InitialSetting(int, Transform* waypoint, int, bool) { wayPoint = waypoint; }

void CivilianBehavior::Start() {
    animation_ = GetComponent<CharacterAnimation>();
    sound_ = GetComponent<CharacterSound>();
    damage_ = GetComponent<CharacterDamage>();
    body_ = GetComponent<Rigidbody>();
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) a->speed = runSpeed;
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorState("state", 0.f);
    stepNext = Time::time() + 1;
    if (CharacterDamage* d = damage_.get()) {
        d->OnNormalDeadEvent.Subscribe(this, [this] { OnDead(); });
        d->OnRagdollDeadEvent.Subscribe(this, [this] { OnDead(); });
        subscribed_ = true;
    }
    // During this second the target is still null, so FixedUpdate returns early despite the Move
    // state.
    if (state == State::Move) Invoke("MoveToNextPoint", 1);
    // The hostage pose has to come after the 0 set above, which would otherwise replace it.
    if (state == State::Hostage)
        if (CharacterAnimation* a = animation_.get()) a->SetAnimatorState("state", -1.f);
}

void CivilianBehavior::OnDisable() {
    if (subscribed_)
        if (CharacterDamage* d = damage_.get()) {
            d->OnNormalDeadEvent.Unsubscribe(this);
            d->OnRagdollDeadEvent.Unsubscribe(this);
        }
    subscribed_ = false;
}

// A hostage keeps its pose whatever calls it (a flee call reaches every civilian of a spawner), and a
// route without points leaves the civilian where it stands.
void CivilianBehavior::MoveToNextPoint() {
    Transform* route = wayPoint.get();
    if (state == State::Hostage || !route || currentPoint >= route->childCount()) return;
    // OnDead changes the state to Idle even for a hostage, so the state test alone would let a
    // late call send a body running.
    if (damage_ && damage_->isDead) return;
    Tween(1, 0.25f);
    state = State::Move;
    target = route->GetChild(currentPoint);
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = false;
        a->SetDestination(target->position());
    }
}

float CivilianBehavior::DistanceTo(const glm::vec3& p) const {
    const glm::vec3 self = transform().position();
    // Taking its own height for the point makes the distance flat: from the origin, a point at (3,
    // 5, 4) is 5 away. A marker above the ground can thus still be reached.
    return glm::distance(self, glm::vec3(p.x, self.y, p.z));
}

void CivilianBehavior::FixedUpdate() {
    Transform* point = target.get();
    Transform* route = wayPoint.get();
    if (!point || !route || state != State::Move) return;
    if (DistanceTo(point->position()) < 0.25f) {
        // With three children the run ends on reaching index 2. The index stays there, so a later
        // call heads for the last point again.
        if (currentPoint >= route->childCount() - 1) {
            state = State::Idle;
            Tween(0, 0.5f);
            if (NavMeshAgent* a = agent.get()) a->isStopped = true;
            return;
        }
        // The index must rise first, as MoveToNextPoint reads it to choose the target.
        ++currentPoint;
        MoveToNextPoint();
    }
    SoldierBrain::Step(stepNext, playerBottomTransform.get());
}

// The body falls where it was: no more route, no more steps.
void CivilianBehavior::OnDead() {
    state = State::Idle;
    // Without a target FixedUpdate returns before the distance check and the footsteps.
    target = nullptr;
    if (NavMeshAgent* a = agent.get()) {
        a->isStopped = true;
        a->ResetPath();
    }
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorState(true);
}

void CivilianBehavior::Tween(float to, float duration) {
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorStateTweened("state", to, duration);
}
