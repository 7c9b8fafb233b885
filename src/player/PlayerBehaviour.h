/*
 * Declares the component that sits between input and the rest of the player. PlayerInput::Update
 * calls IsGrounded and then the button handlers, while PlayerInput::FixedUpdate picks one of the
 * two movement calls. Two separate flags govern this: allowPlayerControl decides whether buttons
 * are read, and allowPlayerMovement decides whether the axes arrive as read or as zeros. Other
 * components are reached through Ref handles, and outside listeners attach to the public
 * notifications, so neither side needs the other's full type here.
 */
#pragma once
// The player's body and locomotion state. Moves the rigid body once per physics step (driven by
// PlayerInput), keeps the grounded/crouch/sprint/aim flags, gates control, follows scripted routes and
// re-broadcasts every player action as a CvF_ notification for the attack control, the camera and the
// sniper logic.
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "player/IPlayerStat.h"

// Forward declarations are enough because these types appear here only as pointers or inside Ref.
// A source file that calls into one of them must include its header itself, as
// PlayerInteraction.cpp does.
class Animator;
class CameraBehaviour;
class CharacterAnimation;
class CharacterDamage;
class CharacterIK;
class CharacterInventory;
class CharacterMesh;
class CharacterSound;
class PlayerAttack;

class PlayerBehaviour : public Component, public IPlayerStat {
public:
    enum State { Idle = 0, Move = 1, Cover = 2, Attack = 3 };

    State state = Idle;
    // Run and sprint start out equal at 3, so sprinting gains nothing from these two values until
    // one is changed. SetPlayerSpeed takes whole numbers, so a caller passing 3.5 delivers 3.
    float runSpeed = 3;
    float sprintSpeed = 3;
    float crouchWalkSpeed = 1;
    float jumpForce = 3;
    Ref<Transform> physicalCamera;
    Ref<Transform> playerViewPivot;
    Ref<Animator> playerHolderAnimator;
    Ref<Transform> playerBottomTransform;
    Ref<Transform> rootWaypoint;

    int currentPoint = 0;
    int currentParentPointIndex = 0;
    std::vector<Ref<Transform>> parentWaypoints;
    Ref<Transform> currentWaypoint;
    Ref<Transform> target;
    // The last ground ray; kept across frames, so the collider is held by a checked handle.
    struct GroundHit {
        // Before the first ray fills it, the normal is the zero vector and the distance is 0, so
        // neither should be read as a real surface touching the feet.
        glm::vec3 point{0};
        glm::vec3 normal{0};
        float distance = 0;
        Ref<Collider> collider;
    } hit;
    float stepNext = 1;
    float aimRateNext = 1;
    float crouchNext = 1;
    float speedMultiplier = 1;
    float currentHeight = 0;
    float gravityForce = 12;
    // Read directly by PlayerInput::Update. While false, no button reaches this class, but the
    // movement calls of the physics step still arrive, because they look only at the flag below.
    bool allowPlayerControl = true;
    // While false, PlayerInput still calls OnPlayerMovement every physics step, with zero axes, so
    // code that must run each step can rely on being called.
    bool allowPlayerMovement = true;
    bool allowPlayerSprint = true;
    bool isGrounded = true;
    bool isAiming = false;
    bool isCrouch = false;
    bool isSprint = false;
    Ref<CameraBehaviour> cameraBehaviourComponent;

    Notification<> Cvf_OnStartEvent;
    Notification<> CvF_OnMoveEvent;
    Notification<> CvF_OnFireStartEvent;
    // On the frame fire goes down, PlayerInput calls OnFireHold before OnFireStart, so a listener
    // must not count on having seen a start before the first hold.
    Notification<> CvF_OnFireHoldEvent;
    Notification<> CvF_OnFireReleaseEvent;
    Notification<> CvF_OnFireOneShotEvent;
    Notification<int> CvF_OnGrenadeStartEvent;
    Notification<int> CvF_OnGrenadeReleaseEvent;
    Notification<int> CvF_OnGrenadeFinishEvent;
    Notification<> CvF_OnReloadClickEvent;
    Notification<> CvF_OnReloadDoneEvent;
    Notification<> CvF_OnResetStateEvent;
    Notification<> CvF_OnAimStartEvent;
    Notification<> CvF_OnAimStopEvent;
    Notification<> CvF_OnSprintStartEvent;
    Notification<> CvF_OnSprintStopEvent;
    Notification<> CvF_OnCrouchStartEvent;
    Notification<> CvF_OnCrouchStopEvent;
    Notification<int> CvF_OnBoostEvent;

    bool IsAllowedPlayerControl() const { return allowPlayerControl; }
    bool IsAllowedPlayerMovement() const { return allowPlayerMovement; }
    bool IsAiming() const { return isAiming; }

    // Movement and actions (from PlayerInput).
    void OnPlayerMovement(float horizontal, float vertical);
    // doSprint is the held state of the desktop Sprint button. The touch call has no such
    // argument: there, holding Sprint pushes vertical to 1 instead.
    void OnPlayerMovementNonMobile(float horizontal, float vertical, bool doSprint);
    void OnPlayerJump();
    void OnPlayerCrouch();
    // Not const, and PlayerInput calls it each frame without using the result, so the call matters
    // for what it does as well as for what it returns.
    bool IsGrounded();
    // Touch mode makes this one call per Zoom press, with a rate of 0.5. Desktop mode pairs
    // OnAimIn on press with OnAimOut on release.
    void OnAim(float aimRate);
    void OnAimIn(float aimRate = 0);
    void OnAimOut();
    void OnFireStart();
    void OnFireHold();
    void OnFireRelease();
    void OnFireOneShot();
    void OnReloadClick();
    void OnReloadDone();
    void OnResetState();
    // PlayerInput passes 0 for the "Throw Grenade" button and 1 for "Throw Molotov", calling this
    // on press and the release method when the button comes up.
    void OnStartThrowGrenade(int type);
    void OnReleaseThrowGrenade(int type);
    void OnFinishThrowGrenade(int type);
    void OnBoost(int type);

    void Movement(float horizontal, float vertical);
    void SetGravityForce();
    void Jump();
    void Crouch();

    // Control gates and sprint.
    void AllowPlayerControl();
    void HaltPlayerControl();
    void AllowPlayerMovement();
    void HaltPlayerMovement();
    void OnPlayerSprintStart();
    void OnPlayerSprintStop();

    // Configuration (event hub and mission controller).
    void SetPlayerImmortality(bool status);
    void SetPlayerBulletProof(bool status);
    void SetPlayerWeaponType(int primaryWeaponType, int secondaryWeaponType);
    void SetPlayerWeapon(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex, int secondaryScopeIndex,
                         int projectileID, bool isMelee);
    void SetCamera(CameraBehaviour* camera);
    CameraBehaviour* GetCamera() const;
    void SetPlayerSpeed(int walkSpeed, int runSpeed) override;

    // Scripted motion and presentation.
    void Initialize(Transform* rootWaypoint);
    // PlayerInput::OnClickMove schedules this by its name as a string, two seconds ahead, so a
    // rename has to change that string too.
    void MoveToNextPoint();
    void OnCloserToPoint();
    void OnStopWaypoint();
    void OnPlayerFocus(Transform* focusTarget, float duration);
    void OnPlayerInteractionAnimation(const std::string& interaction);
    void TogglePhysicalCamera(bool status);
    void OnPlayerDeath();
    void OnPlayerRevive();

    static void Describe(TypeBuilder<PlayerBehaviour>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    enum class HubEvent { Move, StartSprint, StopSprint, ActionStart, ActionEnd };
    void RaiseHub(HubEvent e);
    // The mission controller refuses weapon switches while the player aims or sprints.
    void UpdateSwitchControls();
    void FindCapsule();
    void PlayFootstep();
    void TweenCapsuleHeight(float height);
    void PlayCharacterAnimation(const std::string& stateName);
    void SetCharacterFloat(const std::string& name, float value);
    float SpeedRatio(float speed) const;

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<CharacterIK> ik_;
    Ref<CharacterAnimation> animation_;
    Ref<CharacterSound> sound_;
    Ref<CharacterInventory> inventory_;
    Ref<CharacterDamage> damage_;
    Ref<CharacterMesh> mesh_;
    Ref<PlayerAttack> attack_;
};
