/*
 * Handlers subscribed to PlayerBehaviour's events turn presses into calls on whichever weapon the
 * inventory has selected at that moment. Selecting a weapon caches its animator, hooks its reload
 * events and fits the aim camera to its scope, so a swap has to end in SelectWeaponOnRuntime. Once
 * per frame a ray through the screen centre sets allowShoot, which gates OnFireStart and
 * OnFireHold, and drives auto-fire back through PlayerBehaviour. A reload begins as a request to
 * the weapon, whose own start and finish events then lock and free the player.
 */
#include "player/PlayerAttack.h"

#include "damage/CharacterDamage.h"
#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Layers.h"
#include "platform/render/Render.h"
#include "player/CameraBehaviour.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterIK.h"
#include "player/PlayerBehaviour.h"
#include "weapons/CharacterInventory.h"
#include "weapons/DrawProjection.h"
#include "weapons/ShotLayers.h"

NF_REGISTER(PlayerAttack)

void PlayerAttack::Describe(TypeBuilder<PlayerAttack>& t) {
    using P = PlayerAttack;
    // The cast on SwitchPrimaryWeaponOnRuntime picks the one-argument overload, since the bare
    // name would be ambiguous. OnReloading is listed because OnReloadStart calls it by that
    // string.
    t.State("autoFire", &P::autoFire)
        .Field("autoFireDistance", &P::autoFireDistance)
        .Field("attackLayers", &P::attackLayers)
        .Field("throwProjection", &P::throwProjection)
        .Field("ignoreAttackTag", &P::ignoreAttackTag)
        .State("primaryWeaponType", &P::primaryWeaponType)
        .State("secondaryWeaponType", &P::secondaryWeaponType)
        .State("allowThrow", &P::allowThrow)
        .State("throwInProcess", &P::throwInProcess)
        .State("allowShoot", &P::allowShoot)
        .State("isCrosshairTargeted", &P::isCrosshairTargeted)
        .Op("SetPlayerWeaponType", &P::SetPlayerWeaponType)
        .Op("SelectWeapon", &P::SelectWeapon)
        .Op("SelectWeaponOnRuntime", &P::SelectWeaponOnRuntime)
        .Op("SelectPrimaryWeapon", &P::SelectPrimaryWeapon)
        .Op("SelectSecondaryWeapon", &P::SelectSecondaryWeapon)
        .Op("SelectMelee", &P::SelectMelee)
        .Op("SwitchPrimaryWeaponOnRuntime", static_cast<void (P::*)(int)>(&P::SwitchPrimaryWeaponOnRuntime))
        .Op("SelectPrimaryScopeOnRuntime", &P::SelectPrimaryScopeOnRuntime)
        .Op("SetCrosshairs", &P::SetCrosshairs)
        .Op("OnFireOneShot", &P::OnFireOneShot)
        .Op("OnReloading", &P::OnReloading)
        .Op("ReactivateWeapon", &P::ReactivateWeapon)
        .Op("DeactivateWeapon", &P::DeactivateWeapon)
        .Op("RestoreWeaponRotation", &P::RestoreWeaponRotation)
        .Op("EnableInteractionHandsRig", &P::EnableInteractionHandsRig)
        .Op("DisableInteractionHandsRig", &P::DisableInteractionHandsRig)
        .Op("HaltOnMountedWeapon", &P::HaltOnMountedWeapon)
        .Op("CancelMountedWeapon", &P::CancelMountedWeapon);
}


// ---- start-up -------------------------------------------------------------------------------------------

void PlayerAttack::Awake() {
    inventory_ = GetComponent<CharacterInventory>();
    player_ = GetComponent<PlayerBehaviour>();
    animation_ = GetComponent<CharacterAnimation>();
    ik_ = GetComponent<CharacterIK>();
    Subscribe();
}

// Components added after this one (tests build players piece by piece) are picked up here.
void PlayerAttack::Start() {
    if (!inventory_) inventory_ = GetComponent<CharacterInventory>();
    if (!player_) player_ = GetComponent<PlayerBehaviour>();
    if (!animation_) animation_ = GetComponent<CharacterAnimation>();
    Subscribe();
}

void PlayerAttack::Subscribe() {
    PlayerBehaviour* p = player_.get();
    // Awake and Start both call this. The flag is set only once a player was found, so a failed
    // first try leaves the second free to subscribe, and a successful one is not repeated.
    if (subscribed_ || !p) return;
    subscribed_ = true;
    p->CvF_OnFireStartEvent.Subscribe(this, [this] { OnFireStart(); });
    p->CvF_OnFireHoldEvent.Subscribe(this, [this] { OnFireHold(); });
    p->CvF_OnFireReleaseEvent.Subscribe(this, [this] { OnFireRelease(); });
    p->CvF_OnReloadClickEvent.Subscribe(this, [this] { OnReloadClick(); });
    p->CvF_OnGrenadeStartEvent.Subscribe(this, [this](int type) { OnStartThrowGrenade(type); });
    p->CvF_OnGrenadeReleaseEvent.Subscribe(this, [this](int type) { OnReleaseThrowGrenade(type); });
    p->CvF_OnGrenadeFinishEvent.Subscribe(this, [this](int type) { OnFinishThrowGrenade(type); });
    p->CvF_OnResetStateEvent.Subscribe(this, [this] { OnResetState(); });
    p->CvF_OnAimStartEvent.Subscribe(this, [this] { StartAim(); });
    p->CvF_OnAimStopEvent.Subscribe(this, [this] { StopAim(); });
    p->CvF_OnSprintStartEvent.Subscribe(this, [this] { StartWeaponSprintAnimation(); });
    p->CvF_OnSprintStopEvent.Subscribe(this, [this] { StopWeaponSprintAnimation(); });
    p->CvF_OnBoostEvent.Subscribe(this, [this](int type) { OnBoostClick(type); });
}

void PlayerAttack::OnDestroy() {
    // The handlers capture a bare `this`, so they must not outlive the component.
    if (PlayerBehaviour* p = player_.get()) {
        p->CvF_OnFireStartEvent.Unsubscribe(this);
        p->CvF_OnFireHoldEvent.Unsubscribe(this);
        p->CvF_OnFireReleaseEvent.Unsubscribe(this);
        p->CvF_OnReloadClickEvent.Unsubscribe(this);
        p->CvF_OnGrenadeStartEvent.Unsubscribe(this);
        p->CvF_OnGrenadeReleaseEvent.Unsubscribe(this);
        p->CvF_OnGrenadeFinishEvent.Unsubscribe(this);
        p->CvF_OnResetStateEvent.Unsubscribe(this);
        p->CvF_OnAimStartEvent.Unsubscribe(this);
        p->CvF_OnAimStopEvent.Unsubscribe(this);
        p->CvF_OnSprintStartEvent.Unsubscribe(this);
        p->CvF_OnSprintStopEvent.Unsubscribe(this);
        p->CvF_OnBoostEvent.Unsubscribe(this);
    }
    if (WeaponBehavior* w = Weapon()) {
        w->OnReloadStartEvent.Unsubscribe(this);
        w->OnReloadFinishEvent.Unsubscribe(this);
    }
}

// ---- helpers ------------------------------------------------------------------------------------------

WeaponBehavior* PlayerAttack::Weapon() const {
    // Asked afresh on each call rather than cached, so the handlers follow a weapon swap at once.
    // Null without an inventory, hence the check at each use.
    CharacterInventory* inv = inventory_.get();
    return inv ? inv->GetSelectedWeapon() : nullptr;
}

CameraBehaviour* PlayerAttack::PlayerCamera() const {
    PlayerBehaviour* p = player_.get();
    return p ? p->GetCamera() : nullptr;
}

// The player camera's own camera; the scene's main camera until a player camera exists.
Camera* PlayerAttack::ViewCamera() {
    // The camera found first stays cached until SelectWeapon clears it.
    if (!mainCamera) {
        CameraBehaviour* cb = PlayerCamera();
        Camera* c = cb ? cb->GetComponent<Camera>() : nullptr;
        mainCamera = c ? c : Camera::main();
    }
    return mainCamera.get();
}

std::uint32_t PlayerAttack::AttackMask() const {
    // One bit per layer: names on layers 3 and 8 give 8 + 256 = 264. Unknown names are skipped,
    // and an empty list gives 0.
    std::uint32_t mask = 0;
    for (const auto& name : attackLayers)
        if (int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool PlayerAttack::IsIgnoredTag(const std::string& tag) const {
    for (const auto& t : ignoreAttackTag)
        if (t == tag) return true;
    return false;
}

void PlayerAttack::SetCrosshairs(SceneObject* c, SceneObject* ignore) {
    crosshair = c;
    ignoreCrosshair = ignore;
}

// ---- weapon selection ---------------------------------------------------------------------------------

void PlayerAttack::SetPlayerWeaponType(int primary, int secondary) {
    // Only stored here. SelectWeapon passes these types to the inventory, so they have to be set
    // before it runs.
    primaryWeaponType = primary;
    secondaryWeaponType = secondary;
}

void PlayerAttack::SelectWeapon(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex,
                                int secondaryScopeIndex, int projectileID, bool isMelee) {
    if (CharacterInventory* inv = inventory_.get()) {
        // A melee primary uses neither primaryWeaponType nor primaryScopeIndex. The secondary is
        // set in both cases.
        if (isMelee)
            inv->SetPrimaryMelee(primaryWeaponID, 0);
        else
            inv->SetPrimaryWeapon(primaryWeaponType, primaryWeaponID, primaryScopeIndex);
        inv->SetSecondaryWeapon(secondaryWeaponType, secondaryWeaponID, secondaryScopeIndex);
        inv->currentProjectileIndex = projectileID;
    }
    // Forces a new lookup, so a player camera that appeared since the last one is picked up.
    // UpdateCrosshair reads only the cached value, so the cache is filled right away.
    mainCamera = nullptr;
    ViewCamera();
    SelectWeaponOnRuntime(0);
}

void PlayerAttack::SelectWeaponOnRuntime(int currentWeapon) {
    CharacterInventory* inv = inventory_.get();
    // When the inventory refuses the slot, the animators, aim camera and auto-fire keep their
    // previous state. Success has to mean that a weapon is selected, as the code below uses it
    // directly.
    if (!inv || !inv->SelectWeapon(currentWeapon)) return;
    WeaponBehavior* weapon = inv->GetSelectedWeapon();
    // It stays off for the rest of the mission unless the player turns it on again.
    if (!weapon->allowAutoFire && autoFire) autoFire = false;
    weaponAnimator = weapon->GetWeaponAnimator();
    if (PlayerBehaviour* p = player_.get()) playerHolderAnimator = p->playerHolderAnimator;
    // The control lock, the reload animation and the HUD bar all hang on these two events, so a
    // newly selected weapon needs them hooked.
    weapon->OnReloadStartEvent.Subscribe(this, [this] { OnReloadStart(); });
    weapon->OnReloadFinishEvent.Subscribe(this, [this] { OnReloadFinish(); });
    // Slot 0 is the primary; any other accepted slot takes the secondary's scope.
    if (currentWeapon == 0)
        SetAimCamera(inv->GetSelectedPrimaryWeaponScope(), inv->currentPrimaryScopeIndex);
    else
        SetAimCamera(inv->GetSelectedSecondaryWeaponScope(), inv->currentSecondaryScopeIndex);
}

void PlayerAttack::SetAimCamera(const WeaponScopeSetting* settings, int scopeIndex) {
    // With three scopes, indices 0 to 2 pass; -1 or 3 leaves the aim camera as it was.
    if (!settings || scopeIndex < 0 || scopeIndex >= static_cast<int>(settings->scopeSetting.size())) return;
    const ScopeSetting& s = settings->scopeSetting[static_cast<std::size_t>(scopeIndex)];
    if (CameraBehaviour* c = PlayerCamera()) c->SetAimCamera(s.cameraFollowOffset, s.cameraAimOffset, s.fieldOfView);
}

void PlayerAttack::SelectPrimaryWeapon() {
    // Sprint ends before the swap, while weaponAnimator still belongs to the outgoing weapon.
    if (PlayerBehaviour* p = player_.get()) p->OnPlayerSprintStop();
    SelectWeaponOnRuntime(0);
}

void PlayerAttack::SelectSecondaryWeapon() {
    if (PlayerBehaviour* p = player_.get()) p->OnPlayerSprintStop();
    SelectWeaponOnRuntime(1);
}

void PlayerAttack::SwitchPrimaryWeaponOnRuntime(int primaryWeaponID) {
    SwitchPrimaryWeaponOnRuntime(0, primaryWeaponID);
}

void PlayerAttack::SwitchPrimaryWeaponOnRuntime(int type, int index) {
    // Has to come before the inventory switches, because afterwards Weapon() no longer returns the
    // outgoing weapon.
    if (WeaponBehavior* w = Weapon()) w->UnloadEvents();
    if (CharacterInventory* inv = inventory_.get()) inv->SwitchPrimaryWeapon(type, index, 0);
    SelectWeaponOnRuntime(0);
}

void PlayerAttack::SelectPrimaryScopeOnRuntime(int id) {
    CharacterInventory* inv = inventory_.get();
    if (!inv) return;
    inv->SelectPrimaryScopeRuntime(id);
    // Uses the index the inventory now holds rather than `id`, so the camera matches what was
    // really selected.
    SetAimCamera(inv->GetSelectedPrimaryWeaponScope(), inv->currentPrimaryScopeIndex);
}

// ---- fire ---------------------------------------------------------------------------------------------

void PlayerAttack::OnFireStart() {
    // False while the crosshair rests on an ignored tag; see UpdateCrosshair.
    if (!allowShoot) return;
    PlayerBehaviour* p = player_.get();
    if (p && p->isAiming)
        if (Animator* a = weaponAnimator.get()) a->SetBool("aimFire", true);
    if (WeaponBehavior* w = Weapon()) w->OnFireStart();
}

void PlayerAttack::OnFireHold() {
    if (!allowShoot) return;
    WeaponBehavior* weapon = Weapon();
    Camera* camera = ViewCamera();
    if (weapon && camera) {
        // Viewport coordinates run from 0 to 1, so this is the screen centre at any resolution.
        Ray ray = camera->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
        RaycastHit hit;
        // A shot into the open still goes somewhere: the far end of the ray.
        if (!Physics::Raycast(ray.origin, ray.direction, hit, 500, ShotLayers()))
            hit.point = ray.GetPoint(500);
        // A miss is stored too: looking along +z from the origin, the point is (0, 0, 500).
        hitPoint = StoredHit::From(hit);
        weapon->SetCameraAnimator(playerHolderAnimator.get());
        weapon->FireAtPosition(hit, camera);
    }
    // Raised on each hold call that gets past allowShoot, not once per bullet, so listeners cannot
    // count shots by it.
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerShoot.Invoke();
}

// Fires a single shot on request, without consulting allowShoot, and with a reach of 5000 instead
// of the 500 used while holding.
void PlayerAttack::OnFireOneShot() {
    WeaponBehavior* weapon = Weapon();
    Camera* camera = ViewCamera();
    if (!weapon || !camera) return;
    Ray ray = camera->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, 5000, ShotLayers()))
        hit.point = ray.GetPoint(5000);
    hitPoint = StoredHit::From(hit);
    weapon->FireAtPosition(hit, camera);
}

void PlayerAttack::OnFireRelease() {
    // Not gated by allowShoot, so a burst can still end after the crosshair has moved onto an
    // ignored tag.
    if (Animator* a = weaponAnimator.get()) a->SetBool("aimFire", false);
    if (Animator* h = playerHolderAnimator.get()) h->SetBool("fire", false);
    if (WeaponBehavior* w = Weapon()) w->OnFireRelease();
}

// ---- crosshair and auto-fire --------------------------------------------------------------------------

void PlayerAttack::LateUpdate() { UpdateCrosshair(); }

void PlayerAttack::UpdateCrosshair() {
    // Takes the cached camera without a lookup, so nothing happens here until ViewCamera has
    // filled it. Without a crosshair object, auto-fire stays idle too.
    Camera* camera = mainCamera.get();
    if (!camera || !crosshair) return;
    PlayerBehaviour* p = player_.get();
    SharedEventManager* hub = SharedEventManager::Instance;
    Ray ray = camera->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
    RaycastHit hit;
    // This ray is separate from the shot's, with its own reach and layers. At the default 80,
    // something 120 away can be shot but does not count as targeted.
    if (Physics::Raycast(ray.origin, ray.direction, hit, autoFireDistance, AttackMask())) {
        hitAutoFire = StoredHit::From(hit);
        if (hit.collider && IsIgnoredTag(hit.collider->gameObject().tag)) {
            // Auto-fire and the targeted state are left as they are until the crosshair leaves the tag.
            if (SceneObject* ignore = ignoreCrosshair.get()) ignore->SetActive(true);
            // The early return skips the reset at the end, so firing stays blocked for as long as
            // the ray meets an ignored tag.
            allowShoot = false;
            return;
        }
        // Works the trigger through PlayerBehaviour instead of calling the handlers here. Three
        // frames on a target give one OnFireStart and three OnFireHold calls; the first frame
        // without a hit gives the release.
        if (autoFire && p) {
            if (!autoFireInProcess) {
                autoFireInProcess = true;
                p->OnFireStart();
            }
            p->OnFireHold();
        }
        // The flag makes the hub hear of changes only, not of every frame on the target.
        if (!isCrosshairTargeted) {
            isCrosshairTargeted = true;
            if (hub) hub->OnYesCrosshairTargetEvent.Invoke();
        }
    } else {
        // autoFireInProcess shows that auto-fire pulled the trigger, so a player firing by hand
        // into the open is not cut off.
        if (autoFire && autoFireInProcess) {
            autoFireInProcess = false;
            if (p) p->OnFireRelease();
        }
        if (isCrosshairTargeted) {
            isCrosshairTargeted = false;
            if (hub) hub->OnNoCrosshairTargetEvent.Invoke();
        }
    }
    // Both a target and a miss end here, so one frame off the ignored tag hides the marker and
    // allows firing again.
    if (SceneObject* ignore = ignoreCrosshair.get()) ignore->SetActive(false);
    allowShoot = true;
}

// ---- reload -------------------------------------------------------------------------------------------

void PlayerAttack::OnReloadClick() {
    // Only a request: nothing is locked until the weapon raises its start event. OnReloadStart
    // runs the click handlers again, so the weapon must turn away a second Reload during a reload.
    if (WeaponBehavior* w = Weapon()) w->Reload();
}

// Bullet-proof from the start of a reload to its end. Set on the press itself, a press the weapon
// refused (a full magazine) left the player immune until some later reload finished.
void PlayerAttack::OnReloadStart() {
    if (auto* d = GetComponent<CharacterDamage>()) d->isBulletProof = true;
    if (PlayerBehaviour* p = player_.get()) {
        p->allowPlayerControl = false;
        p->allowPlayerSprint = false;
        p->OnPlayerSprintStop();
        // Runs the click handlers again, which also takes the camera out of aim.
        p->OnReloadClick();
        p->OnAimOut();
    }
    if (CharacterAnimation* a = animation_.get()) a->PlayAnimation("Reload");
    // The HUD's reload bar runs for the weapon's own reload time.
    if (SharedEventManager* hub = SharedEventManager::Instance) {
        WeaponBehavior* w = Weapon();
        hub->OnPlayerReload.Invoke(w ? w->reloadTime : 0.f);
    }
    // Called by string, so the name must stay in step with the entry in Describe. A reload has to
    // outlast this 0.1 s, or OnReloading would run after OnReloadFinish and leave the weight at 1.
    Invoke("OnReloading", 0.1f);
}

void PlayerAttack::OnReloading() {
    // Lets go of the trigger, so a burst held when the reload began does not carry on through it.
    if (PlayerBehaviour* p = player_.get()) p->OnFireRelease();
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorWeight(1, 1);
}

void PlayerAttack::OnReloadFinish() {
    // Undoes the weight that OnReloading raised.
    if (CharacterAnimation* a = animation_.get()) a->SetAnimatorWeight(1, 0);
    if (PlayerBehaviour* p = player_.get()) {
        p->AllowPlayerControl();
        p->OnReloadDone();
    }
    if (auto* d = GetComponent<CharacterDamage>()) d->isBulletProof = false;
    // If the crosshair is still on a target, the next UpdateCrosshair sees a change and raises the
    // targeted event again.
    isCrosshairTargeted = false;
}
