// EnemyBehavior: start-up, the interfaces, target search, route and the state setters.
#include "npc/EnemyBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "damage/CharacterDamage.h"
#include "hud/SubtitleText.h"
#include "mission/DialogueEventManager.h"
#include "npc/Cover.h"
#include "npc/CoverSearch.h"
#include "platform/anim/Animation.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "player/CharacterSound.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(EnemyBehavior)

void EnemyBehavior::Describe(TypeBuilder<EnemyBehavior>& t) {
    using E = EnemyBehavior;
    t.Field("characterID", &E::characterID)
        .Field("behavior", &E::behavior)
        .Field("state", &E::state)
        .Field("walkSpeed", &E::walkSpeed)
        .Field("runSpeed", &E::runSpeed)
        .Field("searchRadius", &E::searchRadius)
        .Field("minConfrontDistance", &E::minConfrontDistance)
        .Field("attackFrequency", &E::attackFrequency)
        .Field("fragAttackFrequency", &E::fragAttackFrequency)
        .Field("attackDuration", &E::attackDuration)
        .Field("launchDelay", &E::launchDelay)
        .Field("stayAtPoint", &E::stayAtPoint)
        .Field("freeze", &E::freeze)
        .Field("canCrouch", &E::canCrouch)
        .Field("canSpeak", &E::canSpeak)
        .Field("wayPoint", &E::wayPoint)
        .Field("hudIndicator", &E::hudIndicator)
        .Field("playerMidTransform", &E::playerMidTransform)
        .Field("playerBottomTransform", &E::playerBottomTransform)
        .Field("dialoguesData", &E::dialoguesData)
        .Field("flushAfter", &E::flushAfter)
        .Field("grenadeSupply", &E::grenadeSupply)
        .State("playerTransform", &E::playerTransform)
        .State("playerModel", &E::playerModel)
        .State("target", &E::target)
        .State("currentCover", &E::currentCover)
        .State("approachPosition", &E::approachPosition)
        .State("defaultAttackState", &E::defaultAttackState)
        .State("isAllowFire", &E::isAllowFire)
        .State("fragAttackTurn", &E::fragAttackTurn)
        .State("currentPoint", &E::currentPoint)
        .State("randomDecision", &E::randomDecision)
        .Field("pauseWait", &E::pauseWait)
        .State("tempDelay", &E::tempDelay)
        .State("rayFront", &E::rayFront)
        .State("isInReloadState", &E::isInReloadState)
        .State("isInWaypointState", &E::isInWaypointState)
        .State("isFirstCoverTaken", &E::isFirstCoverTaken)
        .State("hasChangePosition", &E::hasChangePosition)
        .State("angle", &E::angle)
        .State("holdingCover", &E::holdingCover)
        .State("flanks", &E::flanks)
        .State("grenadesThrown", &E::grenadesThrown)
        .State("targetAnchor", &E::targetAnchor)
        .State("targetStillSince", &E::targetStillSince)
        .Op("OnStay", &E::OnStay)
        .Op("StartDefend", &E::StartDefend)
        .Op("SetGrenadeThrowState", &E::SetGrenadeThrowState)
        .Op("SetStateRuntime", &E::SetStateRuntime)
        .Op("MoveToNextPoint", &E::MoveToNextPoint)
        .Op("OnDeadNormal", &E::OnDeadNormal)
        .Op("OnDeadRagdoll", &E::OnDeadRagdoll);
}

// ---- set-up ---------------------------------------------------------------------------------------------

// The call can come before start-up (a vehicle boarding its riders), so anything missing is fetched.
void EnemyBehavior::Fetch() {
    // The base class fetches its own parts first. The capsule is looked up only while still null,
    // so InitialSetting, Start and SetStateRuntime can all call this in whatever order they come.
    SoldierBrain::Fetch();
    if (!capsule_) capsule_ = GetComponent<CapsuleCollider>();
}

void EnemyBehavior::InitialSetting(int id, Transform* waypoint, int health, bool speak) {
    wayPoint = waypoint;
    characterID = id;
    canSpeak = speak;
    // Has to come before damage_ is read: on a freshly spawned soldier the reference may still be
    // empty, and the id and health would then be dropped.
    Fetch();
    if (CharacterDamage* d = damage_.get()) {
        d->SetCharacterID(id);
        d->SetHealth(health);
    }
}

void EnemyBehavior::Start() {
    Fetch();
    // Values of the "state" float used in this file: 0.3 for standing by (stay, ready, pause), 0.4
    // for attacking, 0.5 for the retreat to a cover and 1 for running a route or at the enemy.
    SetFloat("state", 0.3f);
    approachPosition = transform().position();
    defaultAttackState = 0.4f;
    if (CharacterAnimation* a = animation_.get())
        if (Animator* animator = a->GetAnimator()) playerModel = &animator->transform();
    layerMask = Layers::GetMask({"Character", "Player", "Ally"});
    // Decided on the authored flag. A soldier without a route is switched to stayAtPoint only
    // further down, so it still gets its agent set up here.
    if (!stayAtPoint) SetUpAgent(runSpeed);
    const float now = Time::time();
    stepNext = now + 1;
    // Starts at the full authored count rather than at zero.
    fragAttackTurn = fragAttackFrequency;
    ListenForDeath();
    // A hit changes nothing in the soldier's mind; the body only flinches.
    if (CharacterDamage* d = damage_.get())
        d->OnHitEvent.Subscribe(this, [this] {
            if (CharacterAnimation* a = animation_.get()) a->PlayAnimation("Hit");
        });
    if (CharacterInventory* inv = inventory_.get()) inv->SelectWeapon(0);
    SetFloat("cover", 0);
    SetFloat("state", 0.3f);
    SetUpIK(playerModel.get());
    // The "type" float is 0 for upright and 1 for crouched; HoldCover and ExitCoverState switch
    // the same float later.
    if (behavior == Behavior::Stand || behavior == Behavior::Mixed) SetFloat("type", 0);
    if (behavior == Behavior::Crouch) SetFloat("type", 1);
    // Without a route the soldier holds its place. A frozen one that has a route also keeps still,
    // but without stayAtPoint, so FindEnemyTarget treats it like a walking soldier and compares
    // distances instead of stopping at its first match.
    if (!wayPoint)
        stayAtPoint = true;
    else if (!stayAtPoint && !freeze)
        Invoke("MoveToNextPoint", launchDelay);
}

void EnemyBehavior::OnDisable() {
    // The routines are stopped along with the death listener, so no cycle goes on steering or
    // firing for a disabled soldier.
    StopListening();
    attackCycle_.Stop();
    coverDash_.Stop();
    meleeCycle_.Stop();
    fragAttack_.Stop();
}

// ---- interfaces -----------------------------------------------------------------------------------------

void EnemyBehavior::SetStateRuntime(const std::string& m_state, float radius) {
    Fetch();
    // A rider stays put, searches within `radius` and no longer collides through its capsule.
    // Strings other than "Ride" and "Active" do nothing beyond the fetch.
    if (m_state == "Ride") {
        OnStay(radius);
        if (CapsuleCollider* c = capsule_.get()) c->SetEnabled(false);
        if (Rigidbody* b = body_.get()) {
            // A kinematic body is not moved by forces, so the rider follows its transform instead
            // of being pushed about or falling.
            b->isKinematic = true;
            b->useGravity = false;
        }
        canCrouch = false;
    } else if (m_state == "Active") {
        searchRadius = radius;
        state = State::Ambush;
    }
}

// ---- covers ---------------------------------------------------------------------------------------------

Transform* EnemyBehavior::CoverTakenHere() const {
    // Searches a sphere of radius 2 round the soldier, triggers included, and accepts only a cover
    // whose recorded user is this very soldier. A neighbouring cover held by someone else is
    // passed over.
    for (Collider* c : Physics::OverlapSphere(transform().position(), 2, Layers::GetMask({"Cover"}),
                                              QueryTriggerInteraction::Collide))
        if (Cover* cover = c->GetComponent<Cover>(); cover && cover->HeldBy(gameObject())) return &c->transform();
    return nullptr;
}

// A soldier dashing or retreating to a cover holds the first one it takes; one walking its route
// through a cover only passes (its last point decides, see StepMove).
void EnemyBehavior::SetCoverState(float, const std::string&, float) {
    if (state != State::Position && state != State::FleeAttack) return;
    // This works because Cover::OnTriggerEnter records the user and the taken tag before it calls
    // here; in the other order HeldBy would be false and the soldier would run on.
    if (Transform* cover = CoverTakenHere()) HoldCover(*cover, true);
}

void EnemyBehavior::ExitCoverState() {
    // A soldier that merely passed through a cover on its route never held it, so there is no pose
    // to undo.
    if (!holdingCover) return;
    // Another character leaving a cover beside this one does not move it out of its own.
    if (Transform* cover = currentCover.get())
        if (Cover* c = cover->GetComponent<Cover>(); c && c->HeldBy(gameObject())) return;
    // Reached when the soldier's own cover has been released, since Cover clears its user before
    // this call. The stance goes back to the authored one; currentCover keeps pointing at the old
    // cover until the next pick.
    holdingCover = false;
    SetFloat("type", behavior == Behavior::Crouch ? 1.f : 0.f);
}

// Stops in the cover, crouches behind it and, when `fightNow`, starts its attack cycle once it has
// settled in (`kSettle` more seconds than the usual pause).
void EnemyBehavior::HoldCover(Transform& cover, bool fightNow) {
    // Set before anything else, because ExitCoverState compares against currentCover to tell the
    // soldier's own cover from one beside it.
    currentCover = &cover;
    holdingCover = true;
    StopAgent();
    // A retreat halves the agent's speed. Without this reset the halving would add up: 4 would
    // become 2 on the first retreat and 1 on the next.
    if (NavMeshAgent* a = agent.get()) a->speed = runSpeed;
    coverDash_.Stop();
    SetFloat("type", 1);
    // When `fightNow` is false the state and the attack cycle are left to the caller.
    if (fightNow) InitialPauseState(kSettle);
}

// ---- grenades -------------------------------------------------------------------------------------------

float EnemyBehavior::EnemyStillFor() const { return playerTransform ? Time::time() - targetStillSince : 0; }

void EnemyBehavior::WatchEnemy() {
    const Transform* enemy = playerTransform.get();
    if (!enemy) return;
    const glm::vec3 p = enemy->position();
    // Measured from the anchor, not from the last position seen, so a slow drift adds up and in
    // the end counts as moving. Small steps round one spot keep the clock running.
    if (glm::distance(p, targetAnchor) <= kStayPutRadius) return;
    targetAnchor = p;
    targetStillSince = Time::time();
}

bool EnemyBehavior::ShouldFlush() const {
    // A flushAfter of zero or less turns flushing off. A throw or melee already under way blocks
    // another throw.
    if (flushAfter <= 0 || fragAttack_.running() || meleeCycle_.running() || !HasGrenade()) return false;
    if (state != State::Ready && state != State::Attack && state != State::Pause && state != State::Cover) return false;
    const float d = EnemyDistance();
    // Without an enemy the distance is infinite, so the upper limit fails and no separate null
    // check is needed.
    return d >= kThrowMin && d <= kThrowMax && EnemyStillFor() >= flushAfter;
}

void EnemyBehavior::OnStay(float radius) {
    // Also changes the search: FindEnemyTarget then stops at the first enemy it finds and goes to
    // Pause.
    stayAtPoint = true;
    searchRadius = radius;
    SetFloat("cover", 0);
    SetFloat("state", 0.3f);
}

void EnemyBehavior::StartDefend() {
    // A cycle already running is left alone, so repeated calls do not keep setting it back to its
    // beginning.
    if (!attackCycle_.running()) RestartAttackCycle(0);
}

// Lobbed low (`kLobAngle`) to come down at the enemy, with its rotation held: a grenade free to roll
// would run on over the ground for metres and go off far behind him. A low lob is quick, which leaves
// the one it is aimed at some of its fuse to get away.
void EnemyBehavior::SetGrenadeThrowState() {
    Transform* enemy = playerTransform.get();
    CharacterInventory* inv = inventory_.get();
    WeaponBehavior* grenade = inv ? inv->GetThrowableWeapon(0) : nullptr;
    if (!enemy || !grenade) return;
    // The weapon spawns the grenade here, so spawnedThrowObject can only be read afterwards. The
    // velocity it was given is replaced below.
    grenade->SimpleThrow(nullptr, nullptr);
    SceneObject* thrown = grenade->spawnedThrowObject.get();
    Rigidbody* body = thrown ? thrown->GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    const glm::vec3 from = thrown->transform().position(), to = enemy->position();
    glm::vec3 flat(to.x - from.x, 0, to.z - from.z);
    const float range = glm::length(flat);
    // Gravity is taken as a positive number and kept at 0.1 or more, so zero or upward gravity
    // cannot make the launch speed zero or undefined.
    const float a = glm::radians(kLobAngle), g = std::max(0.1f, -Physics::gravity.y);
    // The launch speed that lands `range` away and `h` higher: v^2 = g r^2 / (2 cos^2 a (r tan a - h)).
    const float h = std::min(to.y - from.y, 0.5f * range * std::tan(a));
    // `h` is capped at half of r tan a, which keeps this positive for a distant target. With a 45
    // degree lob, range 10 and g 9.8, a level target gives 10 and a speed of about 9.9; a target 8
    // higher is capped to 5, giving 5 and a speed of 14.
    const float under = 2 * std::cos(a) * std::cos(a) * (range * std::tan(a) - h);
    // Also guards the normalize below, which has no direction for a target straight above or
    // below. The grenade then keeps the motion SimpleThrow gave it.
    if (range < 0.5f || under <= 0) return;
    const float speed = std::sqrt(g * range * range / under);
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->SetAngularVelocity(glm::vec3(0));
    body->SetVelocity((glm::normalize(flat) * std::cos(a) + glm::vec3(0, std::sin(a), 0)) * speed);
}

// ---- senses ---------------------------------------------------------------------------------------------

float EnemyBehavior::DistanceTo(const glm::vec3& p) const {
    const glm::vec3 self = transform().position();
    // Lifting `p` to the soldier's height makes this a horizontal distance: a point 3 ahead and 4
    // up counts as 3, not 5.
    return glm::distance(self, glm::vec3(p.x, self.y, p.z));
}

float EnemyBehavior::EnemyDistance() const {
    const Transform* enemy = playerTransform.get();
    // Infinity lets callers compare ranges directly; with no enemy, no "close enough" test passes.
    return enemy ? DistanceTo(enemy->position()) : std::numeric_limits<float>::infinity();
}

void EnemyBehavior::FindEnemyTarget() {
    const float now = Time::time();
    if (now < findNext) return;
    float best = 1000;
    for (Collider* c : Physics::OverlapSphere(transform().position(), searchRadius, layerMask)) {
        SceneObject& o = c->gameObject();
        // The layer mask only narrows the query; the tag decides who counts as an enemy.
        if (!o.CompareTag("Player") && !o.CompareTag("Ally") && !o.CompareTag("kiesha")) continue;
        const float d = DistanceTo(o.transform().position());
        if (d >= best) continue;
        best = d;
        // A new target restarts the still clock, so time the previous enemy spent in place is not
        // counted against this one. Finding the same target again leaves the clock alone.
        if (playerTransform.get() != &o.transform()) {
            targetAnchor = o.transform().position();
            targetStillSince = now;
        }
        playerTransform = &o.transform();
        // A soldier holding its place takes the first match and pauses at once; a moving one goes
        // through all the matches to find the nearest.
        if (stayAtPoint) {
            state = State::Pause;
            Bark();
            return;
        }
    }
    // Bark sets spotted_ even when the soldier cannot speak, so this is a one-time reaction. A
    // scan that finds nobody leaves playerTransform on the last enemy known.
    if (playerTransform && !spotted_) Bark();
    findNext = now + 0.5f;
}

void EnemyBehavior::MoveToNextPoint() {
    Transform* route = wayPoint.get();
    if (!route || route->childCount() == 0) return;
    SetFloat("cover", 0);
    SetFloat("state", 1);
    state = State::Move;
    // The index is not advanced here. Clamping makes an index past the end head for the last
    // point: with 4 children, index 4 gives child 3.
    target = route->GetChild(std::min(currentPoint, route->childCount() - 1));
    isInWaypointState = true;
    ResumeAgent();
    HeadFor(target->position());
}

// Barks in turn, at most one every few seconds, and only from a soldier that may speak.
void EnemyBehavior::Bark() {
    spotted_ = true;
    const float now = Time::time();
    const EnemyDialoguesData* lines = dialoguesData.get();
    CharacterSound* sound = sound_.get();
    if (!canSpeak || !lines || !sound || lines->GetAudioClipCount() == 0 || now < barkNext_) return;
    barkNext_ = now + 4;
    // Wraps round the list: with 3 clips the order is 0, 1, 2, 0. The index moves on only when a
    // line is really spoken, so barks held back by the 4 second gap skip nothing.
    const int line = barkIndex_ % lines->GetAudioClipCount();
    ++barkIndex_;
    sound->PlayOneShot(lines->clips[static_cast<std::size_t>(line)], sound->dialogVolume);
    SubtitleText::Say(lines->GetCaption(line));
    DialogueEventManager::LogSpoken(lines->clips[static_cast<std::size_t>(line)].path);
}

// ---- state setters --------------------------------------------------------------------------------------

void EnemyBehavior::InitialPauseState(float pauseTime) {
    state = State::Pause;
    Tween("state", 0.3f);
    Tween("cover", 0.1f);
    // Restarts even a running cycle, with `pauseTime` as its extra wait, unlike StartDefend.
    RestartAttackCycle(pauseTime);
}

void EnemyBehavior::SetReadyState() {
    state = State::Ready;
    StopAgent();
    isInReloadState = false;
    Tween("state", 0.3f);
    Tween("cover", 0.1f);
}

void EnemyBehavior::SetAttackState() {
    attackOffsetNext = Time::time() + 0.5f;
    state = State::Attack;
    isInReloadState = false;
    // defaultAttackState is 0.4 from Start on. The weapon grip and the aim switched on below are
    // taken off again by SetPauseState.
    Tween("state", defaultAttackState);
    SetWeaponIK(true);
    if (CharacterIK* ik = ik_.get())
        if (Transform* enemy = playerTransform.get()) ik->OnTargetAim(enemy);
}

void EnemyBehavior::SetPauseState() {
    state = State::Pause;
    StopAgent();
    // Undoes the walking speed of a change of position and the halved speed of a retreat.
    if (NavMeshAgent* a = agent.get()) a->speed = runSpeed;
    SetFloat("state", 0.3f);
    SetFloat("position", 0);
    SetWeaponIK(false);
    if (CharacterIK* ik = ik_.get()) ik->OnEndTargetAim();
}

void EnemyBehavior::SetReloadState() {
    PlayReload();
    // `state` is left as it is, so a reload runs within the current state. The ready, attack,
    // melee and retreat setters clear the flag.
    isInReloadState = true;
}

void EnemyBehavior::SetConfrontState() {
    // Without an enemy the soldier still enters Confront but is given no new destination.
    if (Transform* enemy = playerTransform.get()) {
        ResumeAgent();
        HeadFor(enemy->position());
    }
    state = State::Confront;
    SetFloat("cover", 0);
    SetFloat("state", 1);
    Bark();
}

void EnemyBehavior::SetMeleeState() {
    state = State::Melee;
    isInReloadState = false;
    // Stopped first, so that the attack and melee cycles never drive the soldier together.
    attackCycle_.Stop();
    meleeCycle_.Stop();
    meleeCycle_.Start(this, MeleeCycle());
}

void EnemyBehavior::SetFleeAndCoverSwitchState() {
    isInReloadState = false;
    dashKind_ = Dash::Advance;
    // The pick is limited to one per half second. Called sooner, it leaves currentCover alone and
    // the retreat uses the earlier choice; with no cover at all, the soldier keeps its present
    // state.
    PickSuitableCover();
    Transform* cover = currentCover.get();
    if (!cover) return;
    // SetCoverState accepts a cover only in Position or FleeAttack, so without this the soldier
    // would not stop on reaching it.
    state = State::FleeAttack;
    ResumeAgent();
    if (NavMeshAgent* a = agent.get()) a->speed *= 0.5f;
    HeadFor(cover->position());
    if (CharacterIK* ik = ik_.get())
        if (Transform* enemy = playerTransform.get()) ik->OnTargetAim(enemy);
    SetWeaponIK(true);
    SetFloat("cover", 0.1f);
    SetFloat("state", 0.5f);
    SetFloat("position", 1);
    // DirectionClass also writes the signed angle into `angle`. The result runs from -3 to 3
    // without 0: a cover at -90 degrees gives 2, one at 90 gives -2.
    SetFloat("positionState", static_cast<float>(CoverSearch::DirectionClass(transform(), cover->position(), angle)));
    attackCycle_.Stop();
}

void EnemyBehavior::SetChangePositionWhileShootingState() {
    hasChangePosition = true;
    ResumeAgent();
    if (NavMeshAgent* a = agent.get()) a->speed = walkSpeed;
    // Flipped on each call, even one that returns early below, so that successive moves probe from
    // child 1 and child 0 of the mid transform in turn.
    rayFront = !rayFront;
    Transform* mid = playerMidTransform.get();
    Transform* enemy = playerTransform.get();
    if (!mid || !enemy) return;
    const glm::vec3 from = mid->position();
    const glm::vec3 at = enemy->position();
    // Aimed at the soldier's own mid height, so the probe turns without tilting. An enemy directly
    // above or below leaves no horizontal direction to look in, and the old heading is kept.
    if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(from.x, from.z)) > 1e-4f) mid->LookAt({at.x, from.y, at.z});
    const int child = rayFront ? 1 : 0;
    if (child >= mid->childCount()) return;
    Transform* origin = mid->GetChild(child);
    RaycastHit hit;
    // Only a hit within 15 moves approachPosition; otherwise it keeps its last value, at first the
    // place where the soldier started.
    if (Physics::Raycast(origin->position(), origin->forward(), hit, 15, Physics::DefaultRaycastLayers))
        approachPosition = hit.point;
}

// ---- small helpers --------------------------------------------------------------------------------------

// At the soldier's own height, so a target's height does not count as moving.
void EnemyBehavior::HeadFor(const glm::vec3& p) { Steer({p.x, transform().position().y, p.z}); }

void EnemyBehavior::FireAtEnemy() {
    Transform* enemy = playerTransform.get();
    WeaponBehavior* weapon = Weapon();
    if (enemy && weapon) weapon->Fire(enemy);
}

// The nearest free cover to advance to (a flank first, for a flanking dash), not merely the first the
// query returns: that one could lie anywhere within 50, behind the soldier or past its enemy.
void EnemyBehavior::PickFreeCover() {
    const float now = Time::time();
    // findCoverNext is shared with PickSuitableCover, so a pick by either one holds back both for
    // half a second and leaves currentCover as it was.
    if (now < findCoverNext) return;
    findCoverNext = now + 0.5f;
    // Cleared before the search; a null afterwards means no cover was found, not that an old one
    // still stands.
    currentCover = nullptr;
    const glm::vec3 self = transform().position();
    Transform* enemy = playerTransform.get();
    Transform* cover = nullptr;
    if (dashKind_ == Dash::Flank && enemy) cover = CoverSearch::Flank(self, *enemy);
    if (!cover) cover = CoverSearch::Nearest(self, enemy);
    currentCover = cover;
}

// A retreat takes the nearest cover no closer to the enemy than to the soldier, failing that any free
// one the search offers.
void EnemyBehavior::PickSuitableCover() {
    const float now = Time::time();
    if (now < findCoverNext) return;
    findCoverNext = now + 0.5f;
    currentCover = nullptr;
    const glm::vec3 self = transform().position();
    Transform* cover = CoverSearch::Nearest(self, playerTransform.get());
    // Suitable is the looser search: it can return a cover within kEnemyGap of the enemy, or one
    // nearer to the enemy than to the soldier, both of which Nearest refuses.
    currentCover = cover ? cover : CoverSearch::Suitable(self, playerTransform.get());
}
