/*
 * Runs the drone as a state machine: the frame update acts out the current state, while a timed
 * routine moves the state from burst to sidestep to ready. The drone stays inert until the delayed
 * call from start-up makes it idle; finding the player then sends it forward, and coming close
 * makes it ready to fire. Checks made during a frame can cut the routine short, and they do so
 * through one function that also restores the permission to attack. The player search and the
 * range check share a single timer.
 */
#include "npc/DroneBehavior.h"

#include "damage/CharacterDamage.h"
#include "npc/FlyerSteering.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "weapons/CharacterInventory.h"

NF_REGISTER(DroneBehavior)

void DroneBehavior::Describe(TypeBuilder<DroneBehavior>& t) {
    using D = DroneBehavior;
    t.Field("characterID", &D::characterID)
        .Field("state", &D::state)
        .Field("speed", &D::speed)
        .Field("searchRadius", &D::searchRadius)
        .Field("minAttackDistance", &D::minAttackDistance)
        .Field("dodgeDirection", &D::dodgeDirection)
        .Field("hudIndicator", &D::hudIndicator)
        .State("findNext", &D::findNext)
        .State("obstacleNext", &D::obstacleNext)
        .State("allowAttack", &D::allowAttack)
        .State("targetPosition", &D::targetPosition)
        .State("lookRotation", &D::lookRotation)
        .State("movementOffset", &D::movementOffset)
        .State("defaultY", &D::defaultY)
        .State("allowForward", &D::allowForward)
        .State("playerTransform", &D::playerTransform)
        .Op("Initiate", &D::Initiate)
        .Op("Movement", &D::Movement)
        .Op("OnDeadNormal", &D::OnDeadNormal)
        .Op("OnDeadRagdoll", &D::OnDeadRagdoll);
}

// ---- set-up ---------------------------------------------------------------------------------------------

// Only the id matters to a drone: it keeps its authored health and has no route.
void DroneBehavior::InitialSetting(int id, Transform*, int, bool) {
    characterID = id;
    // Fetched here as well as in Start, so the id can reach the damage component even when this
    // call comes first.
    parts_.Fetch(*this);
    if (CharacterDamage* d = parts_.damage.get()) d->SetCharacterID(id);
}

void DroneBehavior::Start() {
    parts_.Fetch(*this);
    SetFloat(0.3f);
    layerMask = Layers::GetMask({"Player", "Ally"});
    defaultY = transform().position().y;
    if (CharacterDamage* d = parts_.damage.get()) {
        d->OnHitEvent.Subscribe(this, [] {});
        d->OnNormalDeadEvent.Subscribe(this, [this] { OnDeadNormal(); });
        d->OnRagdollDeadEvent.Subscribe(this, [this] { OnDeadRagdoll(); });
        subscribed_ = true;
    }
    if (CharacterInventory* inv = parts_.inventory.get()) inv->SelectWeapon(0);
    // Until this fires, a drone left in its default None state does nothing in Update.
    Invoke("Initiate", 1);
}

void DroneBehavior::OnDisable() {
    if (subscribed_)
        if (CharacterDamage* d = parts_.damage.get()) {
            d->OnHitEvent.Unsubscribe(this);
            d->OnNormalDeadEvent.Unsubscribe(this);
            d->OnRagdollDeadEvent.Unsubscribe(this);
        }
    subscribed_ = false;
    attack_.Stop();
}

void DroneBehavior::Initiate() { state = State::Idle; }

void DroneBehavior::OnDeadNormal() {
    if (SceneObject* marker = hudIndicator.get()) marker->SetActive(false);
}

void DroneBehavior::OnDeadRagdoll() { OnDeadNormal(); }

// ---- senses ---------------------------------------------------------------------------------------------

float DroneBehavior::PlayerDistance() const {
    return FlyerSteering::HorizontalDistance(transform(), playerTransform.get());
}

// Allies are on the mask but never chosen: the drone hunts the player alone.
void DroneBehavior::FindEnemyTarget() {
    const float now = Time::time();
    if (now < findNext) return;
    // Set on a miss too, so an idle drone searches at most once a second. A find at 10 s also
    // holds back the first RangeCheck until 11 s.
    findNext = now + 1;
    if (Transform* player = FlyerSteering::FindPlayer(transform().position(), searchRadius, layerMask)) {
        playerTransform = player;
        state = State::Move;
    }
}

void DroneBehavior::RangeCheck() {
    const float now = Time::time();
    if (now < findNext) return;
    findNext = now + 1;
    // The margin of 2 keeps the drone from flickering between states at the edge: with the default
    // 10 it gets ready below 10 but breaks off only beyond 12.
    if (PlayerDistance() > minAttackDistance + 2) EndAttack(State::Move);
}

// ---- per frame ------------------------------------------------------------------------------------------

void DroneBehavior::Update() {
    switch (state) {
        case State::Idle: FindEnemyTarget(); break;
        case State::Move:
            if (PlayerDistance() < minAttackDistance) {
                state = State::Ready;
                break;
            }
            ObstacleCheck();
            Movement(0);
            break;
        case State::Position:
            if (Transform* player = playerTransform.get()) FlyerSteering::TurnTowards(transform(), player->position(), 200);
            Movement(dodgeDirection);
            break;
        case State::Ready:
            // allowAttack is down while the routine runs its course, so this starts one routine
            // and not a new one each frame.
            if (allowAttack) StartAttack();
            break;
        case State::Attack:
            if (!playerTransform) {
                state = State::Idle;
                break;
            }
            FlyerSteering::TurnTowards(transform(), playerTransform->position(), 200);
            RangeCheck();
            // RangeCheck may just have switched to Move; testing the state again prevents a shot
            // in that same frame.
            if (state == State::Attack) parts_.Fire(playerTransform.get());
            break;
        case State::None:
        case State::Pause: break;
    }
}

void DroneBehavior::StartAttack() {
    attack_.Stop();
    attack_.Start(this, AttackRoutine());
}

// Ends a burst early; the next frame in `next` carries on from there.
void DroneBehavior::EndAttack(State next) {
    attack_.Stop();
    state = next;
    // A stopped routine never reaches its own last line, so the permission is given back here;
    // without it Ready would wait for good.
    allowAttack = true;
}

// Only sets the pace; Update does the shooting and the sidestepping. Counted from the start,
// Attack lasts from 0 to 3 s and Position from 3 to 4 s, then Ready lets the next round begin with
// the other dodge direction.
Routine DroneBehavior::AttackRoutine() {
    allowAttack = false;
    state = State::Attack;
    SetFloat(0);
    co_await WaitForSeconds(3);
    state = State::Position;
    co_await WaitForSeconds(1);
    dodgeDirection = dodgeDirection == 1 ? 2 : 1;
    SetFloat(0);
    state = State::Ready;
    allowAttack = true;
}

// ---- flight ---------------------------------------------------------------------------------------------

// A wall ahead stops forward flight and lifts the drone; with nothing below it sinks back to its height.
void DroneBehavior::ObstacleCheck() {
    const float now = Time::time();
    if (FlyerSteering::Blocked(transform(), transform().forward(), 6)) {
        allowForward = false;
        movementOffset = {0, 1, 0};
        obstacleNext = now + 0.5f;
        return;
    }
    // For half a second after a hit the last decision stands: past a wall the drone keeps rising
    // without moving forward, which carries it above the edge, and over an obstacle it flies level
    // instead of sinking.
    if (now < obstacleNext) return;
    allowForward = true;
    if (FlyerSteering::Blocked(transform(), -transform().up(), 4)) {
        movementOffset = {0, 0, 0};
        obstacleNext = now + 0.5f;
        return;
    }
    const glm::vec3 at = transform().position();
    // Only y differs between the two points, so this is the height error. With defaultY 3, a drone
    // at 3.05 counts as level and one at 3.2 sinks.
    const bool offHeight = glm::distance(at, glm::vec3(at.x, defaultY, at.z)) > 0.1f;
    movementOffset = offHeight ? glm::vec3(0, -0.5f, 0) : glm::vec3(0);
}

void DroneBehavior::Movement(int direction) {
    // FlyForward uses the player without a test of its own and relies on this one.
    if (!playerTransform) return;
    if (direction == 0) {
        FlyForward();
        SetFloat(0);
    } else if (direction == 1 || direction == 2) {
        const glm::vec3 side = direction == 1 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
        transform().Translate(side * speed * Time::deltaTime());
        SideCheck(direction);
        SetFloat(static_cast<float>(direction));
    } else {
        SetFloat(static_cast<float>(direction));
    }
}

void DroneBehavior::FlyForward() {
    const glm::vec3 player = playerTransform->position();
    targetPosition = {player.x, transform().position().y, player.z};
    lookRotation = FlyerSteering::TurnForward(transform(), player, 25);
    glm::vec3 d = movementOffset;
    // Below defaultY the offset is dropped, so the sink of -0.5 cannot carry the drone further
    // down. With the way ahead blocked, the offset alone is flown, which is a plain climb.
    if (allowForward) d = transform().position().y >= defaultY ? glm::vec3(0, 0, 1) + movementOffset : glm::vec3(0, 0, 1);
    transform().Translate(d * speed * Time::deltaTime());
}

// A wall beside the sidestep ends the routine and sends the next one the other way.
void DroneBehavior::SideCheck(int direction) {
    const glm::vec3 side = direction == 1 ? transform().right() : -transform().right();
    if (!FlyerSteering::Blocked(transform(), side, 5)) return;
    // Stopping the routine skips its swap of direction, so the swap is made below: blocked on the
    // right (1), the next sidestep goes left (2).
    EndAttack(State::Ready);
    SetFloat(0);
    dodgeDirection = dodgeDirection == 1 ? 2 : 1;
}
