// AllyBehavior: start-up, searches, commands, route and death.
#include "npc/AllyBehavior.h"

#include "damage/CharacterDamage.h"
#include "mission/SharedEventManager.h"
#include "npc/Cover.h"
#include "npc/CoverSearch.h"
#include "platform/anim/Animation.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "weapons/CharacterInventory.h"

// Gets the ally going, finds its player and enemies, and turns commands and deaths into changes of
// mode and state. These methods mostly decide: they set target, state and currentCover, and the
// per-frame step and the attack cycle act on them. Finding an enemy while following leads to a run
// for cover or straight to Ready, from which the cycle starts. The player has to be found first,
// because the step does nothing without it. Commands and death stop the cycle before its timed
// writes can replace the new state.
NF_REGISTER(AllyBehavior)

void AllyBehavior::Describe(TypeBuilder<AllyBehavior>& t) {
    using A = AllyBehavior;
    // Start schedules FindPlayerTransform by its string, so a rename has to change the Op entry
    // and that call together.
    t.Field("mode", &A::mode)
        .Field("state", &A::state)
        .Field("walkSpeed", &A::walkSpeed)
        .Field("runSpeed", &A::runSpeed)
        .Field("searchRadius", &A::searchRadius)
        .Field("reachDistance", &A::reachDistance)
        .Field("attackFrequency", &A::attackFrequency)
        .Field("attackDuration", &A::attackDuration)
        .Field("waypointReachDistance", &A::waypointReachDistance)
        .Field("wayPoint", &A::wayPoint)
        .Field("commandUI", &A::commandUI)
        .Field("playerBottomTransform", &A::playerBottomTransform)
        .State("playerTransform", &A::playerTransform)
        .State("target", &A::target)
        .State("defendPoint", &A::defendPoint)
        .State("stepNext", &A::stepNext)
        .State("findNext", &A::findNext)
        .State("currentPoint", &A::currentPoint)
        .State("closestDistance", &A::closestDistance)
        .State("allowAttack", &A::allowAttack)
        .State("allowCover", &A::allowCover)
        .State("currentCover", &A::currentCover)
        .State("holdingCover", &A::holdingCover)
        .Op("OnAllyDead", &A::OnAllyDead)
        .Op("OnAllyRevive", &A::OnAllyRevive)
        .Op("OnCommandWaypointAlly", &A::OnCommandWaypointAlly)
        .Op("FindPlayerTransform", &A::FindPlayerTransform)
        .Op("OnFollowCommand", &A::OnFollowCommand)
        .Op("OnAttackCommand", &A::OnAttackCommand)
        .Op("EnableCommandUI", &A::EnableCommandUI);
}

// ---- start-up -------------------------------------------------------------------------------------------

// Registered as soon as it exists, so the hub reaches an ally that has not run a frame yet.
void AllyBehavior::Awake() {
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->SetAllyInstance(this);
}

void AllyBehavior::Start() {
    // Comes first: the component references used below, such as inventory_ and animation_, are
    // tested for null and skipped if not yet filled.
    Fetch();
    SetFloat("cover", 0);
    SetFloat("state", 0.3f);
    // Soldiers keep their own capsule on "Ignore Raycast" (shots pass it to the body parts), so the
    // searches look there too.
    layerMask = Layers::GetMask({"Character", "Player", "Ignore Raycast"});
    stepNext = Time::time() + 1;
    SetUpAgent(runSpeed);
    ListenForDeath();
    if (CharacterInventory* inv = inventory_.get()) inv->SelectWeapon(0);
    CharacterAnimation* a = animation_.get();
    Animator* animator = a ? a->GetAnimator() : nullptr;
    SetUpIK(animator ? &animator->transform() : nullptr);
    SetWeaponIK(true);
    Invoke("FindPlayerTransform", 1);
}

void AllyBehavior::OnDisable() {
    StopListening();
    attackCycle_.Stop();
}

// ---- searches -------------------------------------------------------------------------------------------

void AllyBehavior::FindPlayerTransform() {
    // Reaches 100 beyond the enemy search, 150 with the default radius. If no player is within it,
    // playerTransform keeps its old value, and while that is null Update returns at once.
    for (Collider* c : Physics::OverlapSphere(transform().position(), searchRadius + 100, layerMask))
        if (c->gameObject().CompareTag("Player")) playerTransform = &c->transform();
}

void AllyBehavior::FindEnemyTarget(float radius) {
    const float now = Time::time();
    // The follow step calls this every frame, but a search runs at most once a second: one at 12.0
    // sets findNext to 13.0, and a call at 12.5 returns here.
    if (now < findNext) return;
    if (radius == 0) radius = searchRadius;
    closestDistance = 10000;
    // Fighting on its own, an ally picks only enemies it can see: one behind a wall would take its
    // bursts for good.
    const bool onItsOwn = mode == Mode::Follow;
    // Dropped before the search, so that an empty result does not send the ally after the hidden
    // enemy below. In the other modes an old target outlives an empty search.
    if (onItsOwn && target && !CanSee(*target)) target = nullptr;
    const glm::vec3 self = transform().position();
    for (Collider* c : Physics::OverlapSphere(self, radius, layerMask)) {
        SceneObject& o = c->gameObject();
        if (!o.CompareTag("Enemy") && !o.CompareTag("Machine")) continue;
        const float d = glm::distance(self, o.transform().position());
        // The distance test goes first to spare sight lines: with enemies met at 30, 12 and 20
        // metres, the first two are checked for sight and the third is skipped, as 12 is already
        // closest.
        if (d >= closestDistance || (onItsOwn && !CanSee(o.transform()))) continue;
        closestDistance = d;
        target = &o.transform();
    }
    // Also true for a target kept from an earlier search, so the mode's reaction runs again for
    // it.
    if (target) {
        if (mode == Mode::Follow) TakeCoverOrFight();
        if (mode == Mode::Defend) state = State::Ready;
        if (mode == Mode::Attack) state = State::Move;
    }
    findNext = now + 1;
}

// From the ally's eyes (its pivot is at its feet) to the enemy's head (its pivot is at its middle): a
// soldier crouched behind a car still shows its head over it.
bool AllyBehavior::CanSee(const Transform& enemy) const {
    const glm::vec3 eye = transform().position() + glm::vec3(0, 1.6f, 0);
    const glm::vec3 head = enemy.position() + glm::vec3(0, 0.7f, 0);
    // Only scenery on these two layers blocks the view; soldiers standing between do not, and
    // triggers are ignored.
    return !Physics::Linecast(eye, head, Layers::GetMask({"Default", "Ground"}), QueryTriggerInteraction::Ignore);
}

// ---- covers ---------------------------------------------------------------------------------------------

void AllyBehavior::TakeCoverOrFight() {
    Transform* player = playerTransform.get();
    // No cover is looked for when one is already held or the player is unknown; the ally then
    // fights where it stands.
    Transform* cover = holdingCover || !player ? nullptr
                                               : CoverSearch::Nearest(player->position(), target.get(), kCoverNearPlayer);
    if (!cover) {
        state = State::Ready;
        return;
    }
    // Set before the next step runs, since StepSearchCover falls back to Ready when currentCover
    // is empty.
    currentCover = cover;
    state = State::SearchCover;
    Movement(cover->position());
}

void AllyBehavior::HoldCover() {
    // Keeps later searches from sending the ally to another cover, while allowCover makes the
    // attack cycle drop into the cover pose between bursts. Ready lets the next follow step start
    // that cycle.
    holdingCover = true;
    allowCover = true;
    StopAgent();
    Tween("state", 0.3f);
    state = State::Ready;
}

void AllyBehavior::SetCoverState(float, const std::string&, float) {}

void AllyBehavior::ExitCoverState() {
    // The call is ignored while the cover still counts this ally as its holder. Once it does not,
    // or the cover is gone, clearing the flags lets the next search choose a new one.
    if (Transform* cover = currentCover.get())
        if (Cover* c = cover->GetComponent<Cover>(); c && c->HeldBy(gameObject())) return;
    allowCover = false;
    holdingCover = false;
}

// Kept as the design has it (an ally that starts in SearchCover walks between covers); a following
// ally takes its covers through TakeCoverOrFight.
void AllyBehavior::SetSearchCoverState() {
    currentCover = CoverSearch::Suitable(transform().position(), target.get(), 20, &coverColliders);
    if (!currentCover) return;
    state = State::SearchCover;
    ResumeAgent();
}

// ---- commands -------------------------------------------------------------------------------------------

void AllyBehavior::OnCommandAlly(int commandIndex, glm::vec3 hitPoint) {
    // A fallen ally stays down until revived.
    if (state == State::dead) return;
    // A cycle left running would write its own state over the command's when its wait ends.
    // Unknown indices leave it alone.
    if (commandIndex >= 0 && commandIndex <= 2) StopAttackCycle();
    switch (commandIndex) {
        case 2: OnAttackCommand(); break;
        case 1: OnDefendCommand(hitPoint); break;
        case 0: OnFollowCommand(); break;
        default: break;
    }
    SetWeaponIK(true);
    // A cycle stopped in mid-burst never reaches its OnEndTargetAim, so the aim is switched off
    // here.
    if (CharacterIK* ik = ik_.get()) ik->weaponAim = false;
}

void AllyBehavior::OnFollowCommand() {
    // The follow step also comes here when the player is more than reachDistance + 10 away, 20
    // metres by default; the old enemy is forgotten so that the ally catches up.
    target = nullptr;
    mode = Mode::Follow;
    state = State::Move;
    if (!playerTransform) FindPlayerTransform();
    if (Transform* player = playerTransform.get()) Movement(player->position());
    EnableCommandUI(0);
}

void AllyBehavior::OnDefendCommand(const glm::vec3& hitPoint) {
    defendPoint = hitPoint;
    mode = Mode::Defend;
    state = State::Move;
    // Update has no step for Defend, so the walk is ordered here.
    Movement(defendPoint);
    EnableCommandUI(1);
}

void AllyBehavior::OnAttackCommand() {
    // The search runs at once, whatever its once-a-second limit says.
    findNext = 0;
    // Whatever state the search picks is replaced by Move below.
    FindEnemyTarget(500);
    mode = Mode::Attack;
    state = State::Move;
    EnableCommandUI(2);
}

void AllyBehavior::EnableCommandUI(int index) {
    for (auto& marker : commandUI)
        if (SceneObject* m = marker.get()) m->SetActive(false);
    // An index outside the list leaves every marker hidden.
    if (index >= 0 && index < static_cast<int>(commandUI.size()))
        if (SceneObject* m = commandUI[static_cast<std::size_t>(index)].get()) m->SetActive(true);
}

void AllyBehavior::OnCommandWaypointAlly() {
    Transform* route = wayPoint.get();
    // StepControlled raises currentPoint on arrival, so a repeated call during a leg aims at the
    // same point. With three points, a call at currentPoint 3 starts no new leg.
    if (route && currentPoint < route->childCount()) {
        target = route->GetChild(currentPoint);
        state = State::Move;
    }
    SetWeaponIK(true);
}

void AllyBehavior::AssignWaypoint(Transform* waypoint) {
    if (mode != Mode::Controlled) return;
    wayPoint = waypoint;
}

// ---- death and revive -----------------------------------------------------------------------------------

void AllyBehavior::OnAllyDead() {
    state = State::dead;
    // Otherwise the waiting cycle would later set Ready or Idle and bring the fallen ally back
    // into action.
    StopAttackCycle();
    StopAgent();
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorState("dead", true);
}

void AllyBehavior::OnAllyRevive() {
    // Idle lets a following ally search for enemies again, and commands are accepted once more.
    state = State::Idle;
    StopAgent();
    SetFloat("state", 0.3f);
    if (CharacterIK* ik = ik_.get()) ik->OnReviveIK();
    if (CharacterDamage* d = damage_.get()) d->kieshaRevive();
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorState("dead", false);
}

void AllyBehavior::OnDeadNormal() { SetWeaponIK(false); }

void AllyBehavior::OnDeadRagdoll() {
    SetWeaponIK(false);
    // An animator left on would keep posing the bones against the ragdoll's physics.
    if (CharacterAnimation* a = animation_.get())
        if (Animator* animator = a->GetAnimator()) animator->SetEnabled(false);
    if (Rigidbody* b = body_.get()) Destroy(b);
    if (Collider* c = GetComponent<Collider>()) Destroy(c);
    SetEnabled(false);
}
