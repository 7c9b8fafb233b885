/*
 * Relays calls to the player, the camera and the allies, and turns some of them into events for
 * the listeners bound to the hub. Awake publishes the hub through Instance; SetPlayer,
 * SetPlayerInstance, SetCameraInstance and SetAllyInstance then store the targets the other
 * operations work on. Components of the player object are found through mainPlayer on demand and
 * kept, while PlayerBehaviour and CameraBehaviour have to be handed in. A call whose target is
 * absent is dropped without being queued, so registration has to come before the launch-time
 * set-up. Ally deaths and revivals search the list of registered allies first and fall back to the
 * one registered last.
 */
#include "mission/SharedEventManager.h"

#include "damage/CharacterDamage.h"
#include "menus/SoundManager.h"
#include "npc/AllyBehavior.h"
#include "npc/PlayerAllyController.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "player/CameraBehaviour.h"
#include "player/PlayerAttack.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerInput.h"
#include "player/PlayerInteraction.h"
#include "weapons/ISetInventory.h"

NF_REGISTER(SharedEventManager)

void SharedEventManager::Describe(TypeBuilder<SharedEventManager>& t) {
    using H = SharedEventManager;
    // The quoted names are separate from the C++ identifiers, so renaming a member does not change
    // the name registered here. The component references and the ally list are not registered;
    // they are filled by the Set calls and the lookups.
    t.State("mainPlayer", &H::mainPlayer)
        .State("isMobileMode", &H::isMobileMode)
        .Field("OnPlayerHit", &H::OnPlayerHit)
        .Field("OnPlayerHitCustomEvent", &H::OnPlayerHitCustomEvent)
        .Field("OnPlayerHealthEvent", &H::OnPlayerHealthEvent)
        .Field("OnAllyHealthEvent", &H::OnAllyHealthEvent)
        .Field("OnPlayerHeal", &H::OnPlayerHeal)
        .Field("OnPlayerDead", &H::OnPlayerDead)
        .Field("OnAllyDead", &H::OnAllyDead)
        .Field("OnEnemyDeath", &H::OnEnemyDeath)
        .Field("OnEnemyHeadShot", &H::OnEnemyHeadShot)
        .Field("OnEnemyGrenadeKill", &H::OnEnemyGrenadeKill)
        .Field("OnEnemyBarrelKill", &H::OnEnemyBarrelKill)
        .Field("OnPlayerLowHealthEvent", &H::OnPlayerLowHealthEvent)
        .Field("OnPlayerRegainHealthEvent", &H::OnPlayerRegainHealthEvent)
        .Field("OnPlayerBlastHit", &H::OnPlayerBlastHit)
        .Field("OnTargetDestroyed", &H::OnTargetDestroyed)
        .Field("OnCameraShake", &H::OnCameraShake)
        .Field("OnExplosion", &H::OnExplosion)
        .Field("OnPlayerShoot", &H::OnPlayerShoot)
        .Field("OnPlayerMove", &H::OnPlayerMove)
        .Field("OnPlayerReady", &H::OnPlayerReady)
        .Field("OnSniperReady", &H::OnSniperReady)
        .Field("OnPlayerReload", &H::OnPlayerReload)
        .Field("OnPlayerInteract", &H::OnPlayerInteract)
        .Field("OnYesCrosshairTargetEvent", &H::OnYesCrosshairTargetEvent)
        .Field("OnNoCrosshairTargetEvent", &H::OnNoCrosshairTargetEvent)
        .Field("OnPlayerStartSprint", &H::OnPlayerStartSprint)
        .Field("OnPlayerStopSprint", &H::OnPlayerStopSprint)
        .Field("OnPlayerActionStartEvent", &H::OnPlayerActionStartEvent)
        .Field("OnPlayerActionEndEvent", &H::OnPlayerActionEndEvent)
        .Field("OnPlayerPrimaryWeapon", &H::OnPlayerPrimaryWeapon)
        .Field("OnPlayerSecondaryWeapon", &H::OnPlayerSecondaryWeapon)
        .Field("OnPlayerTriggerEnterEvent", &H::OnPlayerTriggerEnterEvent)
        .Field("OnPlayerTriggerExitEvent", &H::OnPlayerTriggerExitEvent)
        .Field("OnPlayerInteractionStartEvent", &H::OnPlayerInteractionStartEvent)
        .Field("OnPlayerInteractionEndEvent", &H::OnPlayerInteractionEndEvent)
        .Field("OnPlayerUseBoostEvent", &H::OnPlayerUseBoostEvent)
        .Field("OnPlayerUseGrenadeEvent", &H::OnPlayerUseGrenadeEvent)
        .Field("OnPlayerUseMolotovEvent", &H::OnPlayerUseMolotovEvent)
        .Field("OnHitTarget", &H::OnHitTarget)
        .Field("OnStartMountedWeapon", &H::OnStartMountedWeapon)
        .Field("OnStopMountedWeapon", &H::OnStopMountedWeapon)
        .Op("SetPlayer", &H::SetPlayer)
        .Op("SetPlayerInstance", &H::SetPlayerInstance)
        .Op("SetCameraInstance", &H::SetCameraInstance)
        .Op("SetAllyInstance", &H::SetAllyInstance)
        .Op("SetPlayerWeaponType", &H::SetPlayerWeaponType)
        .Op("SetPlayerInput", &H::SetPlayerInput)
        .Op("SetPlayerAttachments", &H::SetPlayerAttachments)
        .Op("SetPlayerProjectiles", &H::SetPlayerProjectiles)
        .Op("SetPlayerBoosts", &H::SetPlayerBoosts)
        .Op("SetPlayerAutoFire", &H::SetPlayerAutoFire)
        .Op("ToggleAutoFire", &H::ToggleAutoFire)
        .Op("SetCrosshairs", &H::SetCrosshairs)
        .Op("SelectPlayerPrimaryWeapon", &H::SelectPlayerPrimaryWeapon)
        .Op("SelectPlayerSecondaryWeapon", &H::SelectPlayerSecondaryWeapon)
        .Op("SetPrimaryScopeRuntime", &H::SetPrimaryScopeRuntime)
        .Op("SetPlayerImmortality", &H::SetPlayerImmortality)
        .Op("SetPlayerBulletProof", &H::SetPlayerBulletProof)
        .Op("EnableBloodOverlay", &H::EnableBloodOverlay)
        .Op("SetCameraZoom", &H::SetCameraZoom)
        .Op("OnShakeCamera", &H::OnShakeCamera)
        .Op("OnNormalShakeCamera", &H::OnNormalShakeCamera)
        .Op("SetPlayerDeadBody", &H::SetPlayerDeadBody)
        .Op("OnPlayerRevive", &H::OnPlayerRevive)
        .Op("OnPlayerLowHealth", &H::OnPlayerLowHealth)
        .Op("OnPlayerRegainHealth", &H::OnPlayerRegainHealth)
        .Op("Onallydead", &H::Onallydead)
        .Op("OnallyRevive", &H::OnallyRevive)
        .Op("OnPlayerFocus", &H::OnPlayerFocus)
        .Op("SetPlayerAlly", &H::SetPlayerAlly)
        .Op("SelectCommandAlly", &H::SelectCommandAlly)
        .Op("OnInteraction", &H::OnInteraction);
}

void SharedEventManager::Awake() {
    // With two hubs, the one that woke last is the one Instance names.
    Instance = this;
    // Every explosion shakes the camera hard, every melee hit lightly, whatever else the scene binds.
    OnExplosion.AddListener([this] { OnShakeCamera(); });
    // Both listeners look the camera up when the event is raised, so the camera may register after
    // Awake has run.
    OnCameraShake.AddListener([this] { OnNormalShakeCamera(); });
}

void SharedEventManager::OnDestroy() {
    // If a newer hub has already taken Instance, destroying the older one must leave it alone;
    // clearing it unconditionally would cut callers off from the live hub.
    if (Instance == this) Instance = nullptr;
}

// ---- registration ----------------------------------------------------------------------------------
void SharedEventManager::SetPlayer(SceneObject* player, bool mobileMode) {
    mainPlayer = player;
    // Stored for SetPlayerInput, which passes it to the cursor set-up, so SetPlayer has to run
    // before that call.
    isMobileMode = mobileMode;
}

void SharedEventManager::SetPlayerInstance(PlayerBehaviour* player) { playerBehaviourComponent = player; }

void SharedEventManager::SetCameraInstance(CameraBehaviour* camera) {
    cameraBehaviourComponent = camera;
}

void SharedEventManager::SetAllyInstance(AllyBehavior* ally) {
    allyBehaviourComponent = ally;
    // The single reference above follows each call, null included, while the list collects the
    // non-null ones. After registering A and then B, the reference names B and the list holds
    // both.
    if (ally) allies_.emplace_back(ally);
}

// ---- lookups on first use --------------------------------------------------------------------------
PlayerInput* SharedEventManager::Input() {
    // The search repeats as long as nothing has been found, so a call made before SetPlayer
    // returns null without spoiling later ones. Once found, the component is reused and mainPlayer
    // is not consulted again while the reference holds. The next three lookups follow the same
    // pattern.
    if (!playerInputComponent && mainPlayer) playerInputComponent = mainPlayer->GetComponent<PlayerInput>();
    return playerInputComponent.get();
}

PlayerAttack* SharedEventManager::Attack() {
    if (!playerAttackComponent && mainPlayer) playerAttackComponent = mainPlayer->GetComponent<PlayerAttack>();
    return playerAttackComponent.get();
}

PlayerInteraction* SharedEventManager::Interaction() {
    if (!playerInteractionComponent && mainPlayer)
        playerInteractionComponent = mainPlayer->GetComponent<PlayerInteraction>();
    return playerInteractionComponent.get();
}

PlayerAllyController* SharedEventManager::AllyController() {
    if (!playerAllyController && mainPlayer) playerAllyController = mainPlayer->GetComponent<PlayerAllyController>();
    return playerAllyController.get();
}

Camera* SharedEventManager::MainCamera() {
    // The camera component sits beside CameraBehaviour, not on the player, so this one depends on
    // SetCameraInstance and not on SetPlayer.
    if (!mainCamera && cameraBehaviourComponent) mainCamera = cameraBehaviourComponent->GetComponent<Camera>();
    return mainCamera.get();
}

// ---- launch-time set-up ----------------------------------------------------------------------------
void SharedEventManager::SetPlayerWeaponType(int primaryWeaponType, int secondaryWeaponType) {
    // Goes to the behaviour given to SetPlayerInstance; having called SetPlayer alone is not
    // enough.
    if (PlayerBehaviour* p = playerBehaviourComponent.get()) p->SetPlayerWeaponType(primaryWeaponType, secondaryWeaponType);
}

void SharedEventManager::SetPlayerInput(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex,
                                        int secondaryScopeIndex, int projectileID, bool isMelee) {
    if (PlayerInput* in = Input()) {
        // The cursor mode is set before the launch, and both are skipped when no input component
        // can be reached.
        in->SetCursor(isMobileMode);
        in->Launch(primaryWeaponID, secondaryWeaponID, primaryScopeIndex, secondaryScopeIndex, projectileID, isMelee);
    }
}

void SharedEventManager::SetPlayerAttachments(int primarySkin, int secondarySkin) {
    // The inventory is reached through its interface, so this code does not depend on the class
    // behind it. Unlike the lookups above, the result is not kept: each of the three inventory
    // setters searches the current mainPlayer again, and does nothing when there is no player or
    // no such component.
    if (auto* inv = mainPlayer ? mainPlayer->GetComponent<ISetInventory>() : nullptr) inv->SetSkin(primarySkin, secondarySkin);
}

void SharedEventManager::SetPlayerProjectiles(int grenades, int molotovs) {
    if (auto* inv = mainPlayer ? mainPlayer->GetComponent<ISetInventory>() : nullptr) inv->SetProjectiles(grenades, molotovs);
}

void SharedEventManager::SetPlayerBoosts(int adrenaline) {
    if (auto* inv = mainPlayer ? mainPlayer->GetComponent<ISetInventory>() : nullptr) inv->SetBoosts(adrenaline);
}

void SharedEventManager::SetPlayerAutoFire(bool status) {
    if (PlayerAttack* a = Attack()) a->autoFire = status;
}

void SharedEventManager::ToggleAutoFire() {
    // Flips whatever value is there, including one set by SetPlayerAutoFire: after
    // SetPlayerAutoFire(true), one toggle leaves it false.
    if (PlayerAttack* a = Attack()) a->autoFire = !a->autoFire;
}

void SharedEventManager::SetCrosshairs(SceneObject* crosshair, SceneObject* ignoreCrosshair) {
    if (PlayerAttack* a = Attack()) a->SetCrosshairs(crosshair, ignoreCrosshair);
}

// Weapon switches only count while the player has control (not during a cutscene, a reload...).
void SharedEventManager::SelectPlayerPrimaryWeapon() {
    PlayerBehaviour* p = playerBehaviourComponent.get();
    PlayerAttack* a = Attack();
    // Checked before anything changes, so a refused switch neither touches the weapon nor raises
    // the event.
    if (!p || !p->allowPlayerControl || !a) return;
    a->SelectPrimaryWeapon();
    // Raised after the attack component has been told, so listeners run once the switch has been
    // requested. No check is made here for the weapon already being selected.
    OnPlayerPrimaryWeapon.Invoke();
}

void SharedEventManager::SelectPlayerSecondaryWeapon() {
    PlayerBehaviour* p = playerBehaviourComponent.get();
    PlayerAttack* a = Attack();
    if (!p || !p->allowPlayerControl || !a) return;
    a->SelectSecondaryWeapon();
    OnPlayerSecondaryWeapon.Invoke();
}

void SharedEventManager::SetPrimaryScopeRuntime(int id) {
    // Not tied to allowPlayerControl, unlike the two weapon switches.
    if (PlayerAttack* a = Attack()) a->SelectPrimaryScopeOnRuntime(id);
}

void SharedEventManager::SetPlayerImmortality(bool status) {
    if (PlayerBehaviour* p = playerBehaviourComponent.get()) p->SetPlayerImmortality(status);
}

void SharedEventManager::SetPlayerBulletProof(bool status) {
    if (PlayerBehaviour* p = playerBehaviourComponent.get()) p->SetPlayerBulletProof(status);
}

// ---- camera ----------------------------------------------------------------------------------------
void SharedEventManager::EnableBloodOverlay(bool status) {
    if (CameraBehaviour* c = cameraBehaviourComponent.get()) c->EnableBloodOverlay(status);
}

void SharedEventManager::SetCameraZoom(float value) {
    if (CameraBehaviour* c = cameraBehaviourComponent.get()) c->SetCameraZoom(value);
}

void SharedEventManager::OnShakeCamera() {
    if (CameraBehaviour* c = cameraBehaviourComponent.get()) c->OnShakeCamera();
}

void SharedEventManager::OnNormalShakeCamera() {
    // The normal shake of the hub is the light shake of the camera; OnShakeCamera is the strong
    // one.
    if (CameraBehaviour* c = cameraBehaviourComponent.get()) c->OnLightShakeCamera();
}

// ---- life and death --------------------------------------------------------------------------------
void SharedEventManager::SetPlayerDeadBody(SceneObject*) {
    // The body passed in is not used. Input stays disabled until OnPlayerRevive enables it again,
    // so the two calls belong together.
    if (PlayerInput* in = Input()) in->SetEnabled(false);
}

void SharedEventManager::OnPlayerRevive() {
    // Input comes back before the behaviour is told of the revival. The two steps are independent:
    // a missing input component does not stop the behaviour from being revived.
    if (PlayerInput* in = Input()) in->SetEnabled(true);
    if (PlayerBehaviour* p = playerBehaviourComponent.get()) p->OnPlayerRevive();
}

void SharedEventManager::OnPlayerLowHealth() {
    // The sound manager is optional, and the event goes out with or without it. No health value is
    // checked or remembered here, so each call starts the audio and raises the event again; the
    // caller decides when the threshold is crossed.
    if (SoundManager::Instance) SoundManager::Instance->PlayLowHealthAudio();
    OnPlayerLowHealthEvent.Invoke();
}

void SharedEventManager::OnPlayerRegainHealth() {
    // Counterpart of OnPlayerLowHealth: without this call nothing in the hub stops the low-health
    // audio.
    if (SoundManager::Instance) SoundManager::Instance->StopLowHealthAudio();
    OnPlayerRegainHealthEvent.Invoke();
}

// With two allies the call has to reach the one that fell, not the one registered last.
void SharedEventManager::Onallydead() {
    Log::Info("ally dead working here");
    bool reached = false;
    for (auto& ally : allies_)
        if (AllyBehavior* a = ally.get())
            if (auto* d = a->GetComponent<CharacterDamage>(); d && d->isDead && a->state != AllyBehavior::State::dead) {
                // Reached for an ally whose damage component says dead while its own state does
                // not yet. With A alive and B just fallen, only B gets the call, even if A
                // registered last; an ally already in the dead state is passed over.
                a->OnAllyDead();
                reached = true;
            }
    // When no listed ally qualifies, for example because the fallen one has no damage component,
    // the last registered ally is called without a check of its health.
    if (!reached)
        if (AllyBehavior* a = allyBehaviourComponent.get()) a->OnAllyDead();
}

void SharedEventManager::OnallyRevive() {
    bool reached = false;
    for (auto& ally : allies_)
        if (AllyBehavior* a = ally.get(); a && a->state == AllyBehavior::State::dead) {
            // Selection goes by the ally's state alone, not by its damage component. The loop does
            // not stop at the first match, so with two allies down one call revives both.
            a->OnAllyRevive();
            reached = true;
        }
    // As with deaths, the last registered ally gets the call when none in the list is in the dead
    // state.
    if (!reached)
        if (AllyBehavior* a = allyBehaviourComponent.get()) a->OnAllyRevive();
}

// ---- focus, allies, interaction --------------------------------------------------------------------
void SharedEventManager::OnPlayerFocus(Transform* focusTarget) {
    // The second argument is fixed at 1.0 here, so callers choose just the target.
    if (PlayerBehaviour* p = playerBehaviourComponent.get()) p->OnPlayerFocus(focusTarget, 1.0f);
}

void SharedEventManager::SetPlayerAlly(SceneObject* ally) {
    if (PlayerAllyController* c = AllyController()) c->SetAlly(ally);
}

void SharedEventManager::SelectCommandAlly(int command, int allyIndex, SceneObject* defendIndicator) {
    // A missing marker is only logged; the command still goes out with a null marker, so the
    // controller has to expect one.
    if (!defendIndicator) Log::Info("No defend marker is given for the ally command");
    // MainCamera() can also be null, when no camera has registered, and is passed on unchecked.
    if (PlayerAllyController* c = AllyController()) c->OnCommadAlly(command, allyIndex, MainCamera(), defendIndicator);
}

void SharedEventManager::OnInteraction() {
    if (PlayerInteraction* i = Interaction()) i->OnInteract();
}
