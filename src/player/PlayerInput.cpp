/*
 * Samples the input devices in Update and passes the results to the PlayerBehaviour found in
 * Awake. Button edges become calls in the same frame, while the axes and the desktop sprint flag
 * are stored for FixedUpdate, which sends them on the physics step. isMobileControl selects the
 * source in both places and is set through SetCursor. Launch, SelectCurrentWeapon and OnClickMove
 * are entry points for other code and do nothing without a PlayerBehaviour.
 */
#include "player/PlayerInput.h"

#include "kits/TouchControls.h"
#include "mission/GameplayManager.h"
#include "mission/SharedEventManager.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "player/PlayerBehaviour.h"

NF_REGISTER(PlayerInput)

void PlayerInput::Describe(TypeBuilder<PlayerInput>& t) {
    t.State("isMobileControl", &PlayerInput::isMobileControl)
        .Op("SetCursor", &PlayerInput::SetCursor)
        .Op("Launch", &PlayerInput::Launch)
        .Op("SelectCurrentWeapon", &PlayerInput::SelectCurrentWeapon)
        .Op("Restart", &PlayerInput::Restart)
        .Op("OnClickMove", &PlayerInput::OnClickMove);
}

void PlayerInput::Awake() { playerBehaviourComponent = GetComponent<PlayerBehaviour>(); }

void PlayerInput::SetCursor(bool mobileMode) {
    isMobileControl = mobileMode;
    // Touch mode leaves the cursor as it is; only desktop mode hides and locks it.
    if (mobileMode) return;
    Device::SetCursorVisible(false);
    Device::SetCursorLocked(true);
}

void PlayerInput::Launch(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex, int secondaryScopeIndex,
                         int projectileID, bool isMelee) {
    auto* p = playerBehaviourComponent.get();
    // Returning here leaves isLaunched false, so a later Launch can still hand over the weapons.
    if (!p) return;
    // A relaunch (revive, player restart) keeps the weapons chosen at the first launch.
    if (isLaunched) {
        p->OnResetState();
        return;
    }
    p->SetPlayerWeapon(primaryWeaponID, secondaryWeaponID, primaryScopeIndex, secondaryScopeIndex, projectileID,
                       isMelee);
    // Set only after the weapons have been passed on. From then on Launch ignores its arguments,
    // and a change of weapons has to go through SelectCurrentWeapon, which neither reads nor sets
    // this flag.
    isLaunched = true;
}

void PlayerInput::SelectCurrentWeapon(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex,
                                      int secondaryScopeIndex, int projectileID, bool isMelee) {
    if (auto* p = playerBehaviourComponent.get())
        p->SetPlayerWeapon(primaryWeaponID, secondaryWeaponID, primaryScopeIndex, secondaryScopeIndex, projectileID,
                           isMelee);
}

void PlayerInput::Restart() { SceneManager::LoadScene(0); }

void PlayerInput::OnClickMove() {
    auto* p = playerBehaviourComponent.get();
    if (!p) return;
    // The move is called by name after two seconds, whereas the halt below is requested at once,
    // so the player is already stopped from acting while the move is pending.
    p->Invoke("MoveToNextPoint", 2.0f);
    p->HaltPlayerControl();
}

void PlayerInput::Update() {
    // The axes are read before the control check, so FixedUpdate gets fresh values even while the
    // buttons are gated.
    if (isMobileControl) {
        horizontal = TouchControls::GetAxis("Horizontal");
        vertical = TouchControls::GetAxis("Vertical");
        // Sprint overrides the stick's forward axis, so 0.3 or even -1 becomes 1, while the
        // sideways axis is kept.
        if (TouchControls::GetButton("Sprint")) vertical = 1;
    } else {
        horizontal = Input::GetAxis("Horizontal");
        vertical = Input::GetAxis("Vertical");
    }
    auto* p = playerBehaviourComponent.get();
    if (!p || !p->allowPlayerControl) return;
    // Runs ahead of the button handlers, so a jump pressed in this frame is handled after the
    // ground check.
    p->IsGrounded();
    if (isMobileControl)
        ReadTouchButtons(*p);
    else
        ReadDesktopButtons(*p);
}

void PlayerInput::ReadTouchButtons(PlayerBehaviour& p) {
    // Hold comes before start on the frame fire goes down.
    if (TouchControls::GetButton("Fire") || Input::GetKey(KeyCode::LeftControl)) p.OnFireHold();
    if (TouchControls::GetButtonDown("Fire") || Input::GetKeyDown(KeyCode::LeftControl)) p.OnFireStart();
    if (TouchControls::GetButtonDown("Fire2")) p.OnFireOneShot();
    // Tested after the start check, so a tap that goes down and up within one frame is still
    // reported as start, then release.
    if (TouchControls::GetButtonUp("Fire") || Input::GetKeyUp(KeyCode::LeftControl)) p.OnFireRelease();
    // The number tells the two throwables apart: 0 here, 1 for the molotov. Press and release must
    // pass the same one, since each throw is reported in two halves.
    if (TouchControls::GetButtonDown("Throw Grenade")) p.OnStartThrowGrenade(0);
    if (TouchControls::GetButtonUp("Throw Grenade")) p.OnReleaseThrowGrenade(0);
    if (TouchControls::GetButtonDown("Throw Molotov")) p.OnStartThrowGrenade(1);
    if (TouchControls::GetButtonUp("Throw Molotov")) p.OnReleaseThrowGrenade(1);
    if (TouchControls::GetButtonDown("Reload")) p.OnReloadClick();
    // Only the press is reported, with no matching release call, unlike the Zoom pair in desktop
    // mode.
    if (TouchControls::GetButtonDown("Zoom")) p.OnAim(0.5f);
    if (TouchControls::GetButtonDown("Crouch")) p.OnPlayerCrouch();
    if (TouchControls::GetButtonDown("Jump") || Input::GetKeyDown(KeyCode::Space)) p.OnPlayerJump();
    if (TouchControls::GetButtonDown("Health")) p.OnBoost(0);
}

void PlayerInput::ReadDesktopButtons(PlayerBehaviour& p) {
    if (Input::GetButton("Fire")) p.OnFireHold();
    if (Input::GetButtonDown("Fire")) p.OnFireStart();
    if (Input::GetButtonDown("Fire2")) p.OnFireOneShot();
    if (Input::GetButtonUp("Fire")) p.OnFireRelease();
    if (Input::GetButtonDown("Zoom")) p.OnAimIn();
    if (Input::GetButtonUp("Zoom")) p.OnAimOut();
    // Crouch comes from the touch-controls kit in this mode too.
    if (TouchControls::GetButtonDown("Crouch")) p.OnPlayerCrouch();
    if (Input::GetButtonDown("Jump")) p.OnPlayerJump();
    // Stored as a held state rather than a press, because FixedUpdate reads it on its own clock
    // and would miss an edge that lasted a single frame.
    isSprint = Input::GetButton("Sprint");
    if (Input::GetButtonDown("Throw Grenade")) p.OnStartThrowGrenade(0);
    if (Input::GetButtonUp("Throw Grenade")) p.OnReleaseThrowGrenade(0);
    if (Input::GetButtonDown("Throw Molotov")) p.OnStartThrowGrenade(1);
    if (Input::GetButtonUp("Throw Molotov")) p.OnReleaseThrowGrenade(1);
    if (Input::GetButtonDown("Reload")) p.OnReloadClick();
    if (Input::GetButtonDown("Health")) p.OnBoost(0);
    if (Input::GetButtonDown("Interact"))
        if (auto* hub = SharedEventManager::Instance) hub->OnPlayerInteract.Invoke();
    // The pointer is locked to the view here, so the HUD's weapon buttons cannot be clicked: 1 and 2
    // take their place, through the same mission controller calls.
    if (GameplayManager* mission = GameplayManager::Instance) {
        // Two separate checks, not a choice: if both keys go down in one frame, the secondary
        // weapon is requested last.
        if (Input::GetKeyDown(KeyCode::Alpha1)) mission->SelectPlayerPrimaryWeapon();
        if (Input::GetKeyDown(KeyCode::Alpha2)) mission->SelectPlayerSecondaryWeapon();
    }
}

// Can run several times or not at all between two Updates, so it reuses the stored axes instead of
// reading devices. It does not look at allowPlayerControl, so walking continues while only the
// buttons are gated.
void PlayerInput::FixedUpdate() {
    auto* p = playerBehaviourComponent.get();
    if (!p) return;
    // With movement halted both modes take the touch call with zero axes, so a running sprint stops.
    if (!p->allowPlayerMovement)
        p->OnPlayerMovement(0, 0);
    else if (isMobileControl)
        p->OnPlayerMovement(horizontal, vertical);
    else
        p->OnPlayerMovementNonMobile(horizontal, vertical, isSprint);
}
