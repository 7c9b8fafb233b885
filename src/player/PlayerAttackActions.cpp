// PlayerAttack: aim and sprint animation, throws, boosts, weapon visibility and mounted guns.
#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "player/CameraBehaviour.h"
#include "player/CharacterAnimation.h"
#include "player/PlayerAttack.h"
#include "player/PlayerBehaviour.h"
#include "weapons/BoostBehavior.h"
#include "weapons/CharacterInventory.h"
#include "weapons/DrawProjection.h"

namespace {
// Each limit pair goes in with the maximum first, matching the order SetMountedWeapon receives
// them. A null camera is skipped, so a player without one can still take the gun.
void MountCamera(CameraBehaviour* c, float maxY, float minY, float maxX, float minX, float sensitivity) {
    if (!c) return;
    c->SetCameraXLimits(maxX, minX);
    c->SetCameraYLimits(maxY, minY);
    c->SetSensitivity(sensitivity);
    c->SetNormalFieldOfView(38);
}
// The look limits of the gun stay; only the view and the sensitivity come back.
void UnmountCamera(CameraBehaviour* c) {
    if (!c) return;
    c->ResetNormalFieldOfView();
    c->ResetSensitivity();
}
}  // namespace

// ---- aim, sprint, relaunch ----------------------------------------------------------------------------

void PlayerAttack::StartAim() {
    if (Animator* a = weaponAnimator.get()) a->SetFloat("aim", 1);
    if (WeaponBehavior* w = Weapon()) w->IsWeaponAimed(true);
}

// The crosshair flag is dropped as well, so a target found while aimed is not carried into the
// unaimed view.
void PlayerAttack::StopAim() {
    if (Animator* a = weaponAnimator.get()) a->SetFloat("aim", 0);
    if (WeaponBehavior* w = Weapon()) w->IsWeaponAimed(false);
    isCrosshairTargeted = false;
}

// IsGrounded casts a fresh ray here and updates the player's ground state on the way. In the air
// the request turns into a stop, which also clears a run pose still showing from the ground. With
// no player component the check is skipped and the run pose starts.
void PlayerAttack::StartWeaponSprintAnimation() {
    PlayerBehaviour* p = player_.get();
    if (p && !p->IsGrounded()) {
        StopWeaponSprintAnimation();
        return;
    }
    if (Animator* a = weaponAnimator.get()) a->SetFloat("run", 1);
    if (Animator* h = playerHolderAnimator.get()) h->SetBool("run", true);
}

void PlayerAttack::StopWeaponSprintAnimation() {
    if (Animator* a = weaponAnimator.get()) a->SetFloat("run", 0);
    if (Animator* h = playerHolderAnimator.get()) h->SetBool("run", false);
    isCrosshairTargeted = false;
}

// Only "state" is eased, toward 2; "attack" and the weight of layer 1 drop to 0 at once, so no
// attack pose lingers during the blend.
void PlayerAttack::OnResetState() {
    CharacterAnimation* ca = animation_.get();
    Animator* a = ca ? ca->GetAnimator() : nullptr;
    if (!a) return;
    Tween::To<float>(a, [a] { return a->GetFloat("state"); }, [a](float v) { a->SetFloat("state", v); }, 2.0f, 1.0f);
    a->SetFloat("attack", 0);
    ca->SetAnimatorWeight(1, 0);
}

// ---- throws -------------------------------------------------------------------------------------------

void PlayerAttack::SetPreviewVisible(bool visible) {
    if (DrawProjection* preview = throwProjection.get()) preview->gameObject().SetActive(visible);
}

void PlayerAttack::ShowThrowable(int type, bool show) {
    CharacterInventory* inv = inventory_.get();
    if (WeaponBehavior* throwable = inv ? inv->GetThrowableWeapon(type) : nullptr)
        throwable->gameObject().SetActive(show);
}

// throwInProcess is set only after every check has passed, and the release handler demands it.
// With ammo 0 and no throw under way, the start returns early and the release that follows does
// nothing.
void PlayerAttack::OnStartThrowGrenade(int type) {
    CharacterInventory* inv = inventory_.get();
    if (!allowThrow || !inv) return;
    WeaponBehavior* throwable = inv->GetThrowableWeapon(type);
    if (!throwable || throwable->ammo <= 0) return;
    throwInProcess = true;
    SetPreviewVisible(true);
    inv->DeactivateJustWeaponMeshes();
}

// allowThrow closes before the routine starts, so a second release or a new start is refused until
// OnFinishThrowGrenade opens it again.
void PlayerAttack::OnReleaseThrowGrenade(int type) {
    if (!throwInProcess || !allowThrow) return;
    allowThrow = false;
    SetPreviewVisible(false);
    throw_.Start(this, ThrowRoutine(type));
    if (PlayerBehaviour* p = player_.get()) {
        // These three steps have the same effect as HaltPlayerControl; AllowPlayerControl at the
        // end of the throw undoes the two flags.
        p->allowPlayerControl = false;
        p->allowPlayerSprint = false;
        p->OnPlayerSprintStop();
    }
    if (SharedEventManager* hub = SharedEventManager::Instance) {
        // Types 0 and 1 each have a use event; a throw of another type raises none here.
        if (type == 0) hub->OnPlayerUseGrenadeEvent.Invoke();
        if (type == 1) hub->OnPlayerUseMolotovEvent.Invoke();
    }
}

// Real-time waits: a throw runs at full length during slow motion.
Routine PlayerAttack::ThrowRoutine(int type) {
    if (CharacterInventory* inv = inventory_.get()) inv->DeactivateJustWeaponMeshes();
    ShowThrowable(type, true);
    CharacterInventory* inv = inventory_.get();
    // Kept as a Ref because the routine is suspended below; it is read again and tested before the
    // throw instead of trusting a pointer from a second earlier.
    Ref<WeaponBehavior> throwable = inv ? inv->GetThrowableWeapon(type) : nullptr;
    if (WeaponBehavior* w = throwable.get())
        if (Animator* a = w->GetWeaponAnimator()) a->Play("Fire");
    co_await WaitForSecondsRealtime(1);
    if (WeaponBehavior* w = throwable.get()) {
        DrawProjection* preview = throwProjection.get();
        // Point and power are read at the moment of the throw, one second after the release hid
        // the preview. Without a preview the throwable gets a null point and power 0.
        w->ThrowAtProjection(preview ? preview->GetProjectionPoint() : nullptr,
                             preview ? preview->GetThrowPower() : 0.0f);
    }
    // The throwable stays visible for another half second, so weapon meshes and control come back
    // 1 + 0.5 = 1.5 real seconds after the routine starts.
    co_await WaitForSecondsRealtime(0.5f);
    OnFinishThrowGrenade(type);
}

void PlayerAttack::OnFinishThrowGrenade(int type) {
    if (CharacterInventory* inv = inventory_.get()) inv->ActivateJustWeaponMeshes();
    ShowThrowable(type, false);
    allowThrow = true;
    throwInProcess = false;
    if (PlayerBehaviour* p = player_.get()) p->AllowPlayerControl();
}

// ---- boost --------------------------------------------------------------------------------------------

void PlayerAttack::OnBoostClick(int boostType) {
    // A missing inventory, an unknown type or an amount of 0 ends the call before control is
    // locked or the hub hears of a use.
    CharacterInventory* inv = inventory_.get();
    BoostBehavior* boost = inv ? inv->GetBoost(boostType) : nullptr;
    if (!boost || boost->amount <= 0) return;
    boost_.Start(this, BoostRoutine(boostType));
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerUseBoostEvent.Invoke();
}

Routine PlayerAttack::BoostRoutine(int boostType) {
    PlayerBehaviour* p = player_.get();
    if (p) {
        // Aim is left explicitly because HaltPlayerControl stops a sprint but does not touch
        // isAiming.
        p->HaltPlayerControl();
        p->OnAimOut();
    }
    CharacterInventory* inv = inventory_.get();
    Ref<BoostBehavior> boost = inv ? inv->GetBoost(boostType) : nullptr;
    if (inv) inv->DeactivateJustWeaponMeshes();
    if (BoostBehavior* b = boost.get()) {
        b->gameObject().SetActive(true);
        // This component's own holder animator wins and the player's is the fallback; with
        // neither, UseBoost receives null.
        Animator* holder = playerHolderAnimator ? playerHolderAnimator.get() : (p ? p->playerHolderAnimator.get() : nullptr);
        b->UseBoost(holder);
    }
    co_await WaitForSecondsRealtime(2);
    // Inventory, boost and player are all looked up again, since the pointers taken before the
    // two-second wait may be stale. Each is tested separately, so losing one does not keep the
    // others from being restored.
    if (CharacterInventory* i = inventory_.get()) i->ActivateJustWeaponMeshes();
    if (BoostBehavior* b = boost.get()) b->gameObject().SetActive(false);
    if (PlayerBehaviour* pl = player_.get()) pl->AllowPlayerControl();
}

// ---- weapon visibility and interaction hands --------------------------------------------------------------

void PlayerAttack::ReactivateWeapon() {
    if (CharacterInventory* inv = inventory_.get()) {
        inv->ActivateWeapon();
        inv->ResetWeaponState();
    }
}

void PlayerAttack::DeactivateWeapon() {
    if (CharacterInventory* inv = inventory_.get()) inv->DeactivateWeapon();
}

// No rotation is set here: it turns the weapon meshes back on, with the same call that ends a
// throw or a boost.
void PlayerAttack::RestoreWeaponRotation() {
    if (CharacterInventory* inv = inventory_.get()) inv->ActivateJustWeaponMeshes();
}

void PlayerAttack::EnableInteractionHandsRig(const std::string& bombPlantHandsRigRef) {
    if (CharacterInventory* inv = inventory_.get()) inv->EnableInteractionHandsRig(bombPlantHandsRigRef);
}

void PlayerAttack::DisableInteractionHandsRig() {
    if (CharacterInventory* inv = inventory_.get()) inv->DisableInteractionHandsRig();
}

// ---- mounted gun --------------------------------------------------------------------------------------

void PlayerAttack::HaltOnMountedWeapon() {
    // Only the movement gate closes; the control and sprint flags stay as they are.
    if (PlayerBehaviour* p = player_.get()) p->HaltPlayerMovement();
}

void PlayerAttack::SetMountedWeapon(SceneObject* weapon, float lookMaxY, float lookMinY, float lookMaxX,
                                    float lookMinX, float sensitivity) {
    CharacterInventory* inv = inventory_.get();
    // Without a gun or an inventory nothing changes, so the player is not left halted with no gun
    // to hold.
    if (!weapon || !inv) return;
    Transform* parent = inv->inventoryParent ? inv->inventoryParent.get() : &transform();
    weapon->transform().SetParent(parent, false);
    inv->SetMountedWeapon(weapon);
    if (PlayerBehaviour* p = player_.get()) p->HaltPlayerMovement();
    MountCamera(PlayerCamera(), lookMaxY, lookMinY, lookMaxX, lookMinX, sensitivity);
}

// Unlike the mounting, this has no early return: movement and camera are restored even if the
// inventory is gone.
void PlayerAttack::CancelMountedWeapon(SceneObject* weapon) {
    if (PlayerBehaviour* p = player_.get()) p->AllowPlayerMovement();
    if (CharacterInventory* inv = inventory_.get()) inv->ResetMountedWeapon(weapon);
    UnmountCamera(PlayerCamera());
}
