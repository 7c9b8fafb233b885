/*
 * Flies an enemy helicopter as a state machine stepped once per frame. From Idle, FindEnemyTarget
 * looks for the player and chooses between the route and a direct approach; the latter leads
 * through Ready into AttackRoutine, which times the states while Step does the turning and firing.
 * Both branches share allowAttack: it gates the start of the routine in one and the shots in the
 * other. The search and the range check share the findNext timer.
 */
#include "npc/ChopperBehavior.h"

#include "damage/CharacterDamage.h"
#include "npc/FlyerSteering.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "weapons/CharacterInventory.h"

NF_REGISTER(ChopperBehavior)

void ChopperBehavior::Describe(TypeBuilder<ChopperBehavior>& t) {
    using C = ChopperBehavior;
    t.Field("characterID", &C::characterID)
        .Field("state", &C::state)
        .Field("speed", &C::speed)
        .Field("searchRadius", &C::searchRadius)
        .Field("minAttackDistance", &C::minAttackDistance)
        .Field("dodgeDirection", &C::dodgeDirection)
        .Field("movementWaypoint", &C::movementWaypoint)
        .Field("deathEvent", &C::deathEvent)
        .State("findNext", &C::findNext)
        .State("currentWaypoint", &C::currentWaypoint)
        .State("allowAttack", &C::allowAttack)
        .State("target", &C::target)
        .State("playerTransform", &C::playerTransform)
        .Op("Initiate", &C::Initiate)
        .Op("NextWaypoint", &C::NextWaypoint)
        .Op("Movement", &C::Movement)
        .Op("OnDeadNormal", &C::OnDeadNormal);
}

// ---- set-up ---------------------------------------------------------------------------------------------

// The spawner's waypoint is the route; health stays as authored.
void ChopperBehavior::InitialSetting(int id, Transform* waypoint, int, bool) {
    characterID = id;
    movementWaypoint = waypoint;
    // If this runs before Start, the parts are not there yet and must be fetched before the id can
    // be passed on.
    if (!parts_.damage) {
        parts_.Fetch(*this);
        if (CharacterDamage* d = parts_.damage.get()) d->SetCharacterID(id);
    }
}

void ChopperBehavior::Start() {
    parts_.Fetch(*this);
    SetFloat(0.3f);
    layerMask = Layers::GetMask({"Player"});
    if (CharacterDamage* d = parts_.damage.get()) {
        d->OnNormalDeadEvent.Subscribe(this, [this] { OnDeadNormal(); });
        subscribed_ = true;
    }
    if (CharacterInventory* inv = parts_.inventory.get()) inv->SelectWeapon(0);
    // Until this fires the state stays as authored; with the default None, Step does nothing.
    Invoke("Initiate", 1);
}

void ChopperBehavior::OnDisable() {
    if (subscribed_)
        if (CharacterDamage* d = parts_.damage.get()) d->OnNormalDeadEvent.Unsubscribe(this);
    subscribed_ = false;
    // Stopping the routine keeps it from changing the state after the component is disabled.
    attack_.Stop();
}

void ChopperBehavior::Initiate() { state = State::Idle; }

void ChopperBehavior::OnDeadNormal() { Log::Info("ChopperBehavior: '" + gameObject().name + "' is down"); }

// ---- senses and route -----------------------------------------------------------------------------------

float ChopperBehavior::PlayerDistance() const {
    return FlyerSteering::HorizontalDistance(transform(), playerTransform.get());
}

void ChopperBehavior::FindEnemyTarget() {
    const float now = Time::time();
    if (now < findNext) return;
    // The next search is at least a second away, whether or not this one finds a player.
    findNext = now + 1;
    Transform* player = FlyerSteering::FindPlayer(transform().position(), searchRadius, layerMask);
    if (!player) return;
    playerTransform = player;
    if (movementWaypoint && movementWaypoint->childCount() > 0) {
        // The first call moves currentWaypoint from -1 to 0. Fire is barred only afterwards, so
        // the next call, which picks child 1, finds allowAttack false and opens fire.
        NextWaypoint();
        state = State::Waypoint;
        allowAttack = false;
    } else {
        state = State::Move;
    }
}

// Child 0 is only the way in: the laps wrap to child 1. Reaching child 1 the first time opens fire
// and takes 4 off the speed (when that leaves some).
void ChopperBehavior::NextWaypoint() {
    Transform* route = movementWaypoint.get();
    if (!route || route->childCount() == 0) return;
    const int last = route->childCount() - 1;
    // With four children the order is 0, 1, 2, 3, 1, 2, 3 and so on. With a single child, min(1,
    // 0) keeps it at 0.
    currentWaypoint = currentWaypoint >= last ? std::min(1, last) : currentWaypoint + 1;
    target = route->GetChild(currentWaypoint);
    // The index already names the new target, so this happens as child 1 is chosen, when child 0
    // has been reached. Setting allowAttack makes it a one-time step: speed 10 drops to 6 and
    // stays there, while speed 4 is kept because nothing would be left.
    if (currentWaypoint > 0 && !allowAttack) {
        allowAttack = true;
        if (speed - 4 > 0) speed -= 4;
    }
}

void ChopperBehavior::RangeCheck() {
    const float now = Time::time();
    if (now < findNext) return;
    findNext = now + 1;
    // The burst breaks off 5 beyond the distance that started it. With minAttackDistance 10 the
    // chopper gets ready below 10 and gives chase again above 15, so it doesn't waver at the edge.
    if (PlayerDistance() <= minAttackDistance + 5) return;
    attack_.Stop();
    state = State::Move;
    // The stopped routine can't restore this flag itself, and Ready needs it to start the next
    // burst.
    allowAttack = true;
}

// ---- per frame ------------------------------------------------------------------------------------------

void ChopperBehavior::Update() {
    if (!Step()) return;
    CharacterDamage* d = parts_.damage.get();
    if (d && d->health <= 10) {
        deathEvent.Invoke();
        // Disabling the component keeps the event from being raised again on the next frame.
        SetEnabled(false);
    }
}

bool ChopperBehavior::Step() {
    switch (state) {
        case State::Idle: FindEnemyTarget(); break;
        case State::Move:
            if (PlayerDistance() < minAttackDistance)
                state = State::Ready;
            else
                Movement(0);
            break;
        case State::Waypoint: {
            Transform* point = target.get();
            // Only the horizontal distance counts here although the flight is in three dimensions,
            // so a point is reached even when passed at another height. A missing point is skipped
            // in the same way.
            if (!point || FlyerSteering::HorizontalDistance(transform(), point->position()) < 1) {
                NextWaypoint();
                break;
            }
            Movement(3);
            if (allowAttack) parts_.Fire(playerTransform.get());
            break;
        }
        case State::Position:
            TurnToPlayer();
            Movement(dodgeDirection);
            break;
        case State::Ready:
            if (allowAttack) {
                attack_.Stop();
                attack_.Start(this, AttackRoutine());
            }
            break;
        case State::Attack:
            if (!playerTransform) {
                state = State::Idle;
                return false;
            }
            TurnToPlayer();
            RangeCheck();
            // RangeCheck may have just switched to Move, so the state is tested again before
            // firing.
            if (state == State::Attack) parts_.Fire(playerTransform.get());
            break;
        case State::None:
        case State::Pause: break;
    }
    return true;
}

// One round lasts 8 s: 6 in Attack, 2 in Position, then Ready, from which Step starts a new one.
// There is no wait between the last two assignments, so Step sees Ready and allowAttack together.
Routine ChopperBehavior::AttackRoutine() {
    allowAttack = false;
    state = State::Attack;
    co_await WaitForSeconds(6);
    state = State::Position;
    co_await WaitForSeconds(2);
    dodgeDirection = dodgeDirection == 1 ? 2 : 1;
    SetFloat(0);
    state = State::Ready;
    allowAttack = true;
}

// ---- flight ---------------------------------------------------------------------------------------------

void ChopperBehavior::Movement(int direction) {
    Transform* player = playerTransform.get();
    // The route needs a player too, because the chopper faces it while flying along the points.
    if (!player) return;
    const float step = speed * Time::deltaTime();
    if (direction == 3) {
        TurnToPlayer();
        Transform* point = target.get();
        if (!point) return;
        const glm::vec3 at = transform().position();
        const glm::vec3 to = point->position() - at;
        const float left = glm::length(to);
        // A step that would overshoot lands exactly on the point: at speed 6 and 0.02 s the step
        // is 0.12, so with 0.05 left it snaps. This also avoids dividing by zero when the chopper
        // is already there.
        transform().SetPosition(left <= step ? point->position() : at + to / left * step);
    } else if (direction == 0) {
        FlyerSteering::TurnForward(transform(), player->position(), 10);
        transform().Translate(glm::vec3(0, 0, 1) * step);
    }
}

void ChopperBehavior::TurnToPlayer() {
    if (Transform* player = playerTransform.get()) FlyerSteering::TurnTowards(transform(), player->position(), 70);
}
