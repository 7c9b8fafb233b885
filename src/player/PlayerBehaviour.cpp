/*
 * Drives the player's body and action state: walking, sprinting, crouching, jumping, aiming,
 * progress along a scripted route, and the presentation of death and revival. Firing, reloading,
 * throwing and boosting are only passed on as notifications, while weapon set-up goes straight to
 * PlayerAttack. Aim, sprint and crouch act on each other through shared flags and speedMultiplier,
 * so the order of writes inside them matters. Movement scales runSpeed by that multiplier and
 * refreshes the ground state that jumps and footsteps read. Awake caches the sibling components,
 * and their uses test for null, so a missing one drops its part of the behaviour.
 */
#include "player/PlayerBehaviour.h"

#include <algorithm>

#include "damage/CharacterDamage.h"
#include "mission/GameplayManager.h"
#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "player/CameraBehaviour.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "player/CharacterMesh.h"
#include "player/CharacterSound.h"
#include "player/PlayerAttack.h"
#include "weapons/CharacterInventory.h"

NF_REGISTER(PlayerBehaviour)

void PlayerBehaviour::Describe(TypeBuilder<PlayerBehaviour>& t) {
    t.State("state", &PlayerBehaviour::state)
        .Field("runSpeed", &PlayerBehaviour::runSpeed)
        .Field("sprintSpeed", &PlayerBehaviour::sprintSpeed)
        .Field("crouchWalkSpeed", &PlayerBehaviour::crouchWalkSpeed)
        .Field("jumpForce", &PlayerBehaviour::jumpForce)
        .Field("physicalCamera", &PlayerBehaviour::physicalCamera)
        .Field("playerViewPivot", &PlayerBehaviour::playerViewPivot)
        .Field("playerHolderAnimator", &PlayerBehaviour::playerHolderAnimator)
        .Field("playerBottomTransform", &PlayerBehaviour::playerBottomTransform)
        .Field("rootWaypoint", &PlayerBehaviour::rootWaypoint)
        .State("allowPlayerControl", &PlayerBehaviour::allowPlayerControl)
        .State("allowPlayerMovement", &PlayerBehaviour::allowPlayerMovement)
        .State("allowPlayerSprint", &PlayerBehaviour::allowPlayerSprint)
        .Op("OnPlayerJump", &PlayerBehaviour::OnPlayerJump)
        .Op("OnPlayerCrouch", &PlayerBehaviour::OnPlayerCrouch)
        .Op("OnAim", &PlayerBehaviour::OnAim)
        .Op("OnAimIn", &PlayerBehaviour::OnAimIn)
        .Op("OnAimOut", &PlayerBehaviour::OnAimOut)
        .Op("OnFireStart", &PlayerBehaviour::OnFireStart)
        .Op("OnFireHold", &PlayerBehaviour::OnFireHold)
        .Op("OnFireRelease", &PlayerBehaviour::OnFireRelease)
        .Op("OnFireOneShot", &PlayerBehaviour::OnFireOneShot)
        .Op("OnReloadClick", &PlayerBehaviour::OnReloadClick)
        .Op("OnReloadDone", &PlayerBehaviour::OnReloadDone)
        .Op("OnResetState", &PlayerBehaviour::OnResetState)
        .Op("OnStartThrowGrenade", &PlayerBehaviour::OnStartThrowGrenade)
        .Op("OnReleaseThrowGrenade", &PlayerBehaviour::OnReleaseThrowGrenade)
        .Op("OnFinishThrowGrenade", &PlayerBehaviour::OnFinishThrowGrenade)
        .Op("OnBoost", &PlayerBehaviour::OnBoost)
        .Op("AllowPlayerControl", &PlayerBehaviour::AllowPlayerControl)
        .Op("HaltPlayerControl", &PlayerBehaviour::HaltPlayerControl)
        .Op("AllowPlayerMovement", &PlayerBehaviour::AllowPlayerMovement)
        .Op("HaltPlayerMovement", &PlayerBehaviour::HaltPlayerMovement)
        .Op("OnPlayerSprintStart", &PlayerBehaviour::OnPlayerSprintStart)
        .Op("OnPlayerSprintStop", &PlayerBehaviour::OnPlayerSprintStop)
        .Op("SetPlayerImmortality", &PlayerBehaviour::SetPlayerImmortality)
        .Op("SetPlayerBulletProof", &PlayerBehaviour::SetPlayerBulletProof)
        .Op("SetPlayerWeaponType", &PlayerBehaviour::SetPlayerWeaponType)
        .Op("SetPlayerWeapon", &PlayerBehaviour::SetPlayerWeapon)
        .Op("SetCamera", &PlayerBehaviour::SetCamera)
        .Op("SetPlayerSpeed", &PlayerBehaviour::SetPlayerSpeed)
        .Op("Initialize", &PlayerBehaviour::Initialize)
        .Op("MoveToNextPoint", &PlayerBehaviour::MoveToNextPoint)
        .Op("OnCloserToPoint", &PlayerBehaviour::OnCloserToPoint)
        .Op("OnStopWaypoint", &PlayerBehaviour::OnStopWaypoint)
        .Op("OnPlayerFocus", &PlayerBehaviour::OnPlayerFocus)
        .Op("OnPlayerInteractionAnimation", &PlayerBehaviour::OnPlayerInteractionAnimation)
        .Op("TogglePhysicalCamera", &PlayerBehaviour::TogglePhysicalCamera)
        .Op("OnPlayerDeath", &PlayerBehaviour::OnPlayerDeath)
        .Op("OnPlayerRevive", &PlayerBehaviour::OnPlayerRevive);
}

// ---- start-up -------------------------------------------------------------------------------------------

void PlayerBehaviour::Awake() {
    ik_ = GetComponent<CharacterIK>();
    animation_ = GetComponent<CharacterAnimation>();
    sound_ = GetComponent<CharacterSound>();
    inventory_ = GetComponent<CharacterInventory>();
    damage_ = GetComponent<CharacterDamage>();
    mesh_ = GetComponent<CharacterMesh>();
    attack_ = GetComponent<PlayerAttack>();
    body_ = GetComponent<Rigidbody>();
    capsule_ = GetComponent<CapsuleCollider>();
    if (auto* hub = SharedEventManager::Instance) hub->SetPlayerInstance(this);
    if (auto* d = damage_.get()) {
        // Both kinds of death lead to the same method, so camera, mesh and notifications behave
        // alike whether or not the body goes ragdoll.
        d->OnNormalDeadEvent.Subscribe(this, [this] { OnPlayerDeath(); });
        d->OnRagdollDeadEvent.Subscribe(this, [this] { OnPlayerDeath(); });
    }
    Initialize(rootWaypoint.get());
}

// A player woken before the scene's hub registers once the hub is there.
void PlayerBehaviour::Start() {
    auto* hub = SharedEventManager::Instance;
    // The test for an existing player keeps this late registration from replacing one the hub
    // already holds.
    if (hub && !hub->playerBehaviourComponent) hub->SetPlayerInstance(this);
}

// ---- actions raised as notifications ----------------------------------------------------------------------

void PlayerBehaviour::OnFireStart() { CvF_OnFireStartEvent(); }
// These forwarders check neither the control gates nor the weapon's state; accepting or refusing
// the action is left to whoever handles the notification.
void PlayerBehaviour::OnFireHold() { CvF_OnFireHoldEvent(); }
void PlayerBehaviour::OnFireRelease() { CvF_OnFireReleaseEvent(); }
void PlayerBehaviour::OnFireOneShot() { CvF_OnFireOneShotEvent(); }
void PlayerBehaviour::OnReloadClick() { CvF_OnReloadClickEvent(); }
void PlayerBehaviour::OnReloadDone() { CvF_OnReloadDoneEvent(); }
void PlayerBehaviour::OnResetState() { CvF_OnResetStateEvent(); }
// The type passes through unchecked. PlayerAttack::OnStartThrowGrenade is where allowThrow, the
// throwable and its ammo are tested.
void PlayerBehaviour::OnStartThrowGrenade(int type) { CvF_OnGrenadeStartEvent(type); }
void PlayerBehaviour::OnReleaseThrowGrenade(int type) { CvF_OnGrenadeReleaseEvent(type); }
void PlayerBehaviour::OnFinishThrowGrenade(int type) { CvF_OnGrenadeFinishEvent(type); }
void PlayerBehaviour::OnBoost(int type) { CvF_OnBoostEvent(type); }

void PlayerBehaviour::OnPlayerJump() { Jump(); }
void PlayerBehaviour::OnPlayerCrouch() { Crouch(); }

// ---- aim ----------------------------------------------------------------------------------------------

void PlayerBehaviour::OnAim(float aimRate) {
    // The gate is tested before the aim state, so a call inside the cool-down does nothing in
    // either direction. Aiming in at time 10 with a rate of 0.5 makes this toggle react again only
    // after 10.5. Direct calls to OnAimOut, such as the one from a boost, bypass the gate.
    if (Time::time() <= aimRateNext) return;
    if (isAiming) {
        OnAimOut();
        return;
    }
    OnAimIn();
    // Only an aim-in arms the cool-down, so leaving aim is never delayed.
    aimRateNext = Time::time() + aimRate;
}

// isAiming is set before the sprint is stopped, because OnPlayerSprintStop recomputes the switch
// lock and must already see the aim. The float argument is ignored.
void PlayerBehaviour::OnAimIn(float) {
    CvF_OnAimStartEvent();
    isAiming = true;
    RaiseHub(HubEvent::ActionStart);
    OnPlayerSprintStop();
    UpdateSwitchControls();
}

// Does not ask whether an aim was on, so the stop notification and the hub's ActionEnd go out on
// every call, including one from a boost used without aiming.
void PlayerBehaviour::OnAimOut() {
    CvF_OnAimStopEvent();
    isAiming = false;
    RaiseHub(HubEvent::ActionEnd);
    UpdateSwitchControls();
}

// ---- sprint and control gates -----------------------------------------------------------------------------

void PlayerBehaviour::OnPlayerSprintStart() {
    // Aiming wins over sprinting. The movement handlers call this on every step that asks for a
    // sprint, so past this check the notification and the hub event repeat; subscribers have to
    // tolerate that.
    if (isAiming) return;
    isSprint = true;
    CvF_OnSprintStartEvent();
    // Standing up must come before the sprint speed is set, because Crouch resets speedMultiplier
    // to 1 on that path. If its cool-down refuses, isCrouch stays true and the next sprint call
    // tries again.
    if (isCrouch) Crouch();
    speedMultiplier = SpeedRatio(sprintSpeed);
    RaiseHub(HubEvent::StartSprint);
    UpdateSwitchControls();
}

// Works as an unconditional reset: aiming, crouching and halting control call it without checking
// for a sprint, so the stop events can go out when none was running.
void PlayerBehaviour::OnPlayerSprintStop() {
    isSprint = false;
    CvF_OnSprintStopEvent();
    // Also while crouched: the crouched speed comes back only with the next crouch toggle.
    speedMultiplier = 1;
    RaiseHub(HubEvent::StopSprint);
    UpdateSwitchControls();
}

// Movement has its own gate, so a throw or boost that ends at a mounted gun returns control but
// leaves allowPlayerMovement false.
void PlayerBehaviour::AllowPlayerControl() {
    allowPlayerControl = true;
    allowPlayerSprint = true;
}

void PlayerBehaviour::HaltPlayerControl() {
    allowPlayerControl = false;
    allowPlayerSprint = false;
    // The sprint has to be ended here: once allowPlayerSprint is false, the movement handlers
    // return before reaching their own sprint stop.
    OnPlayerSprintStop();
}

void PlayerBehaviour::AllowPlayerMovement() { allowPlayerMovement = true; }
void PlayerBehaviour::HaltPlayerMovement() { allowPlayerMovement = false; }

// Gives the multiplier that turns runSpeed into the wanted speed. With runSpeed 4 and sprintSpeed
// 6 it is 1.5, and Movement later gets back 4 * 1.5 = 6.
float PlayerBehaviour::SpeedRatio(float speed) const {
    // A level may author a walking speed of 0; a ratio against it must not poison the body's velocity.
    return runSpeed > 0 ? speed / runSpeed : 0.0f;
}

// ---- configuration ----------------------------------------------------------------------------------------

void PlayerBehaviour::SetPlayerImmortality(bool status) {
    if (auto* d = damage_.get()) d->isImmortal = status;
}

void PlayerBehaviour::SetPlayerBulletProof(bool status) {
    if (auto* d = damage_.get()) d->isBulletProof = status;
}

void PlayerBehaviour::SetPlayerWeaponType(int primaryWeaponType, int secondaryWeaponType) {
    if (auto* a = attack_.get()) a->SetPlayerWeaponType(primaryWeaponType, secondaryWeaponType);
}

void PlayerBehaviour::SetPlayerWeapon(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex,
                                      int secondaryScopeIndex, int projectileID, bool isMelee) {
    if (auto* a = attack_.get())
        a->SelectWeapon(primaryWeaponID, secondaryWeaponID, primaryScopeIndex, secondaryScopeIndex, projectileID,
                        isMelee);
}

void PlayerBehaviour::SetCamera(CameraBehaviour* camera) { cameraBehaviourComponent = camera; }
CameraBehaviour* PlayerBehaviour::GetCamera() const { return cameraBehaviourComponent.get(); }

// The walking speed lands in runSpeed, the base of all ratios. A multiplier already in force is
// not recomputed: crouched at 2 / 4 = 0.5, a new base of 6 gives 3 until the ratio is next set.
void PlayerBehaviour::SetPlayerSpeed(int walkSpeed, int runningSpeed) {
    runSpeed = static_cast<float>(walkSpeed);
    sprintSpeed = static_cast<float>(runningSpeed);
}

// ---- scripted route -----------------------------------------------------------------------------------

void PlayerBehaviour::Initialize(Transform* root) {
    // Each direct child of the root is one route and that child's own children are its points. A
    // null root keeps the present list. currentParentPointIndex is not reset, so a new root
    // continues at the same route number; if that is out of range, currentWaypoint keeps its old
    // value.
    if (!root) return;
    parentWaypoints.clear();
    for (Transform* child : root->children()) parentWaypoints.emplace_back(child);
    if (currentParentPointIndex >= 0 && currentParentPointIndex < static_cast<int>(parentWaypoints.size()))
        currentWaypoint = parentWaypoints[static_cast<std::size_t>(currentParentPointIndex)];
}

void PlayerBehaviour::MoveToNextPoint() {
    // The start notification and the hub's Move go out before the route check, so they are raised
    // even when there is no route left to follow.
    Cvf_OnStartEvent();
    RaiseHub(HubEvent::Move);
    if (!rootWaypoint || currentParentPointIndex >= static_cast<int>(parentWaypoints.size())) return;
    SetCharacterFloat("state", 1);
    state = Move;
    CvF_OnMoveEvent();
    Transform* route = currentWaypoint.get();
    // An empty route, or a point index beyond its last child, leaves target null while state is
    // already Move.
    target = route && currentPoint < route->childCount() ? route->GetChild(currentPoint) : nullptr;
}

void PlayerBehaviour::OnCloserToPoint() {
    Transform* route = currentWaypoint.get();
    // With three points the index runs 0, 1, 2; on reaching point 2 the test 2 < 2 fails and the
    // route ends. The next route is then selected but not started: that takes another
    // MoveToNextPoint. After the last route the index equals the list size, which MoveToNextPoint
    // treats as finished.
    if (route && currentPoint < route->childCount() - 1) {
        ++currentPoint;
        MoveToNextPoint();
        return;
    }
    OnStopWaypoint();
    ++currentParentPointIndex;
    if (currentParentPointIndex < static_cast<int>(parentWaypoints.size()))
        currentWaypoint = parentWaypoints[static_cast<std::size_t>(currentParentPointIndex)];
}

void PlayerBehaviour::OnStopWaypoint() {
    target = nullptr;
    state = Idle;
    SetCharacterFloat("state", 0);
    if (auto* s = sound_.get()) s->StopLoopSound();
    // Back to the first point, since the next route counts from 0. Called on its own, this method
    // leaves the route index alone, so the same route would start over from its beginning.
    currentPoint = 0;
    allowPlayerControl = true;
    allowPlayerSprint = true;
}

// ---- presentation -------------------------------------------------------------------------------------

void PlayerBehaviour::OnPlayerInteractionAnimation(const std::string& interaction) {
    if (auto* a = playerHolderAnimator.get()) a->Play(interaction);
}

// The two views are exclusive: turning the physical camera on turns the player's camera off, and
// the reverse.
void PlayerBehaviour::TogglePhysicalCamera(bool status) {
    if (auto* p = physicalCamera.get()) p->gameObject().SetActive(status);
    if (auto* c = cameraBehaviourComponent.get()) c->gameObject().SetActive(!status);
}

void PlayerBehaviour::OnPlayerDeath() {
    TogglePhysicalCamera(true);
    PlayCharacterAnimation("Death");
    if (auto* m = mesh_.get()) m->EnableMesh();
    if (auto* ik = ik_.get()) ik->OnDeath();
    // Only the presentation ends: isAiming and isSprint are left as they are.
    CvF_OnFireReleaseEvent();
    // Together with the fire release above, this tells subscribers that aim and sprint are over,
    // whatever was active at the moment of death.
    CvF_OnAimStopEvent();
    CvF_OnSprintStopEvent();
}

// Brings back what death changed in view, mesh and animation, and also the weapon and the damage
// state. Crouch, aim and sprint flags, the speed multiplier and the route position are not
// touched.
void PlayerBehaviour::OnPlayerRevive() {
    FindCapsule();
    PlayCharacterAnimation("Idle");
    if (auto* a = attack_.get()) a->ReactivateWeapon();
    if (auto* ik = ik_.get()) ik->OnReviveIK();
    // The player's camera comes on before the physical one goes off further down;
    // TogglePhysicalCamera(false) would do it in the opposite order.
    if (auto* c = cameraBehaviourComponent.get()) c->gameObject().SetActive(true);
    if (auto* d = damage_.get()) d->Revive();
    if (auto* m = mesh_.get()) m->DisableMesh();
    if (auto* p = physicalCamera.get()) p->gameObject().SetActive(false);
}

void PlayerBehaviour::PlayCharacterAnimation(const std::string& stateName) {
    if (auto* a = animation_.get()) a->PlayAnimation(stateName);
}

void PlayerBehaviour::SetCharacterFloat(const std::string& name, float value) {
    if (auto* a = animation_.get()) a->SetAnimatorState(name, value);
}

// ---- movement (physics pieces follow) -------------------------------------------------------------------

void PlayerBehaviour::OnPlayerMovement(float horizontal, float vertical) {
    // The body moves before the sprint decision, so a change of sprint first shows in the velocity
    // of the next call.
    Movement(horizontal, vertical);
    if (!allowPlayerSprint) return;
    // Pushing almost fully forward is the sprint request: 0.95 sprints, 0.85 walks. The isSprint
    // test below keeps the stop events from repeating on every walking step.
    if (vertical > 0.9f)
        OnPlayerSprintStart();
    else if (isSprint)
        OnPlayerSprintStop();
}

// Same flow with an explicit sprint request instead of the forward threshold; the direction of
// movement plays no part in it.
void PlayerBehaviour::OnPlayerMovementNonMobile(float horizontal, float vertical, bool doSprint) {
    Movement(horizontal, vertical);
    if (!allowPlayerSprint) return;
    if (doSprint)
        OnPlayerSprintStart();
    else if (isSprint)
        OnPlayerSprintStop();
}

void PlayerBehaviour::SetGravityForce() {
    // Closes a fraction of the gap to 30 on each call. From 10 after a jump, a delta of 0.02 gives
    // 10 + 20 * 0.04 = 10.8. The clamp makes a very long frame land on 30 instead of overshooting
    // it.
    gravityForce += (30.0f - gravityForce) * std::clamp(2.0f * Time::deltaTime(), 0.0f, 1.0f);
}

void PlayerBehaviour::Movement(float horizontal, float vertical) {
    SetGravityForce();
    // Called for its side effect: isGrounded must be fresh before the gravity and footstep
    // decisions below.
    IsGrounded();
    Rigidbody* rb = body_.get();
    if (rb) {
        const float step = Time::fixedDeltaTime();
        glm::vec3 velocity = rb->velocity();
        // Pulls down only in the air; at full force with a step of 0.02 it takes 30 * 0.02 = 0.6
        // off the vertical speed.
        if (!isGrounded) velocity.y -= gravityForce * step;
        if (horizontal != 0 || vertical != 0) {
            // Not normalised: a diagonal is faster, as it always was.
            glm::vec3 direction = transform().TransformDirection({horizontal, 0, vertical});
            // With a fixed step of 0.02 the factor 50 * step is 1, so runSpeed reads as units per
            // second; another step length scales the walking speed with it.
            glm::vec3 planar = direction * runSpeed * speedMultiplier * 50.0f * step;
            velocity.x = planar.x;
            velocity.z = planar.z;
            PlayFootstep();
        } else {
            // No input stops the body at once, without sliding. The vertical speed is kept, so a
            // fall or jump goes on.
            velocity.x = 0;
            velocity.z = 0;
        }
        rb->SetVelocity(velocity);
    }
    SetCharacterFloat("vertical", vertical);
}

void PlayerBehaviour::PlayFootstep() {
    if (Time::time() <= stepNext || !isGrounded) return;
    if (auto* s = sound_.get()) s->PlayFootStepSoundOneShot(0.4f);
    // The faster the player, the closer the steps: a multiplier of 1.4 gives 0.5 seconds between
    // them, 0.5 gives 1.4. A multiplier of 0, as when runSpeed is 0, falls back to 0.7 instead of
    // dividing by zero.
    stepNext = Time::time() + (speedMultiplier > 0 ? 0.7f / speedMultiplier : 0.7f);
}

// More than a query: each call casts a ray 0.7 long, along the bottom transform's own downward
// axis, and overwrites both isGrounded and hit. A miss overwrites hit too, so its contents
// describe ground only while isGrounded is true.
bool PlayerBehaviour::IsGrounded() {
    Transform* bottom = playerBottomTransform.get();
    if (!bottom) bottom = &transform();
    RaycastHit ray;
    isGrounded = Physics::Raycast(bottom->position(), -bottom->up(), ray, 0.7f, Physics::DefaultRaycastLayers);
    hit = {ray.point, ray.normal, ray.distance, Ref<Collider>(ray.collider)};
    return isGrounded;
}

void PlayerBehaviour::Jump() {
    // Uses the ground state left by the last IsGrounded call and casts no ray of its own.
    if (!isGrounded) return;
    // A lighter pull on the way up: the movement step raises it back toward 30.
    gravityForce = 10;
    if (auto* rb = body_.get()) rb->AddForce(transform().up() * jumpForce * 800.0f, ForceMode::Impulse);
    if (auto* s = sound_.get()) s->PlayJumpSound();
}

// One call toggles the stance, and both directions share the half-second cool-down set at the end.
// Calls within it are dropped, not queued.
void PlayerBehaviour::Crouch() {
    if (Time::time() <= crouchNext) return;
    FindCapsule();
    if (!isCrouch) {
        isCrouch = true;
        // The height to return to is taken before the shrink begins. The 0.2 second tween is
        // shorter than the cool-down, so a quick re-crouch does not save a half-grown capsule as
        // the standing height.
        if (auto* c = capsule_.get()) currentHeight = c->height;
        TweenCapsuleHeight(0);
        if (auto* a = playerHolderAnimator.get()) a->SetBool("crouch", true);
        CvF_OnCrouchStartEvent();
        // Has to precede the crouched speed, because stopping the sprint sets speedMultiplier to
        // 1. With crouchWalkSpeed 2 and runSpeed 4 the next line then makes it 0.5.
        OnPlayerSprintStop();
        speedMultiplier = SpeedRatio(crouchWalkSpeed);
    } else {
        isCrouch = false;
        TweenCapsuleHeight(currentHeight);
        if (auto* a = playerHolderAnimator.get()) a->SetBool("crouch", false);
        CvF_OnCrouchStopEvent();
        speedMultiplier = 1;
    }
    crouchNext = Time::time() + 0.5f;
}

void PlayerBehaviour::TweenCapsuleHeight(float height) {
    CapsuleCollider* c = capsule_.get();
    if (!c) return;
    // Ends a height tween still running on this capsule, so that two of them never write opposite
    // heights.
    Tween::Kill(c);
    Tween::To<float>(c, [c] { return c->height; }, [c](float v) { c->height = v; }, height, 0.2f);
}

void PlayerBehaviour::FindCapsule() {
    if (!capsule_) capsule_ = GetComponent<CapsuleCollider>();
}

void PlayerBehaviour::OnPlayerFocus(Transform* focusTarget, float duration) {
    if (!focusTarget) return;
    Transform& body = transform();
    glm::vec3 point = focusTarget->position();
    point.y = body.position().y;  // turn about the vertical axis only
    // The body turns even when there is no view pivot; only the pitch part below needs one.
    Tween::LookAt(body, point, duration);
    Transform* pivot = playerViewPivot.get();
    if (!pivot) return;
    // Start from the pivot's own pitch in degrees, so a view that looks up or down does not snap level first.
    float pitch = pivot->localEulerAngles().x;
    // Euler angles can come back as 0 to 360, so a pitch of 350 is really -10. Converted, the view
    // moves 15 degrees from -10 to 5 instead of sweeping down from 350.
    if (pitch > 180) pitch -= 360;
    // Each step writes the whole local rotation, so any yaw or roll the pivot had is set to 0.
    Tween::Float(pivot, pitch, 5.0f, 1.0f,
                 [pivot](float v) { pivot->SetLocalRotation(QuatFromEuler({v, 0, 0})); });
}

// ---- mission hub ------------------------------------------------------------------------------------------

void PlayerBehaviour::RaiseHub(HubEvent e) {
    // Looked up on every call, so a hub that appears late is still used. While there is none, the
    // event is lost and not raised afterwards.
    auto* hub = SharedEventManager::Instance;
    if (!hub) return;
    switch (e) {
        case HubEvent::Move: hub->OnPlayerMove.Invoke(); break;
        case HubEvent::StartSprint: hub->OnPlayerStartSprint.Invoke(); break;
        case HubEvent::StopSprint: hub->OnPlayerStopSprint.Invoke(); break;
        case HubEvent::ActionStart: hub->OnPlayerActionStartEvent.Invoke(); break;
        case HubEvent::ActionEnd: hub->OnPlayerActionEndEvent.Invoke(); break;
    }
}

// Derived from both flags rather than set and cleared by each action: a sprint stop while aiming (a crouch
// does one) must not open weapon switching in the middle of an aim.
void PlayerBehaviour::UpdateSwitchControls() {
    // Code that changes isAiming or isSprint has to call this afterwards, as the aim and sprint
    // methods do. A sprint stop during an aim gives true || false, so the value stays true; it
    // turns false only when both are off.
    if (auto* gm = GameplayManager::Instance) gm->SwitchControls = isAiming || isSprint;
}
