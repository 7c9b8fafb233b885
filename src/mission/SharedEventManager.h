#pragma once
// The mission's hub. The controller, the HUD and the combat code reach the player, the camera and the
// allies through its operations without holding references to them, and raise its event lists, to which
// the scene binds its listeners.
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

// Declarations are enough here because the header only names these types in Ref fields, pointers
// and parameters. A source file that calls into one of them has to include its header itself.
class AllyBehavior;
class Camera;
class CameraBehaviour;
class PlayerAllyController;
class PlayerAttack;
class PlayerBehaviour;
class PlayerInput;
class PlayerInteraction;
class PostProcessVolumeController;

class SharedEventManager : public Component {
public:
    // Null at program start, so code that may run early tests it before use. Being inline, it
    // needs no definition in a source file.
    static inline SharedEventManager* Instance = nullptr;

    Ref<SceneObject> mainPlayer;
    // SetPlayer has a parameter of the same name, which hides this field inside that method; an
    // assignment there needs this->.
    bool isMobileMode = true;
    // Registered by their owners at creation.
    Ref<PlayerBehaviour> playerBehaviourComponent;
    Ref<CameraBehaviour> cameraBehaviourComponent;
    Ref<AllyBehavior> allyBehaviourComponent;
    // Looked up on the player (or the camera) at first use.
    Ref<PlayerInput> playerInputComponent;
    Ref<PlayerAttack> playerAttackComponent;
    Ref<PlayerInteraction> playerInteractionComponent;
    Ref<PlayerAllyController> playerAllyController;
    Ref<PostProcessVolumeController> postProcessVolumeController;
    Ref<Camera> mainCamera;

    EventList<> OnPlayerHit;
    EventList<int, float> OnPlayerHitCustomEvent;
    EventList<int, int> OnPlayerHealthEvent;
    EventList<int, int> OnAllyHealthEvent;
    EventList<> OnPlayerHeal;
    EventList<> OnPlayerDead;
    EventList<> OnAllyDead;
    EventList<> OnEnemyDeath;
    EventList<> OnEnemyHeadShot;
    EventList<> OnEnemyGrenadeKill;
    EventList<> OnEnemyBarrelKill;
    // The player's screen: low health (below 40 %) and back (above 50 %), and a blast that reached him.
    EventList<> OnPlayerLowHealthEvent;
    EventList<> OnPlayerRegainHealthEvent;
    EventList<> OnPlayerBlastHit;
    // The objective name of a destroyed target ("drone"), for the Destroy objectives.
    EventList<std::string> OnTargetDestroyed;
    EventList<> OnCameraShake;
    EventList<> OnExplosion;
    EventList<> OnPlayerShoot;
    EventList<> OnPlayerMove;
    EventList<> OnPlayerReady;
    EventList<> OnSniperReady;
    EventList<float> OnPlayerReload;  // the reload's length in seconds
    EventList<> OnPlayerInteract;
    EventList<> OnYesCrosshairTargetEvent;
    EventList<> OnNoCrosshairTargetEvent;
    EventList<> OnPlayerStartSprint;
    EventList<> OnPlayerStopSprint;
    EventList<> OnPlayerActionStartEvent;
    EventList<> OnPlayerActionEndEvent;
    EventList<> OnPlayerPrimaryWeapon;
    EventList<> OnPlayerSecondaryWeapon;
    EventList<> OnPlayerTriggerEnterEvent;
    EventList<> OnPlayerTriggerExitEvent;
    EventList<> OnPlayerInteractionStartEvent;
    EventList<> OnPlayerInteractionEndEvent;
    EventList<> OnPlayerUseBoostEvent;
    EventList<> OnPlayerUseGrenadeEvent;
    EventList<> OnPlayerUseMolotovEvent;
    EventList<> OnHitTarget;
    EventList<> OnStartMountedWeapon;
    EventList<> OnStopMountedWeapon;

    // Registration.
    void SetPlayer(SceneObject* player, bool isMobileMode);
    void SetPlayerInstance(PlayerBehaviour* player);
    void SetCameraInstance(CameraBehaviour* camera);
    void SetAllyInstance(AllyBehavior* ally);

    // Launch-time set-up of the player.
    void SetPlayerWeaponType(int primaryWeaponType, int secondaryWeaponType);
    // Five ints in a row: the compiler cannot catch two swapped arguments, so check the order at
    // each call.
    void SetPlayerInput(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex, int secondaryScopeIndex,
                        int projectileID, bool isMelee);
    void SetPlayerAttachments(int primarySkin, int secondarySkin);
    void SetPlayerProjectiles(int grenades, int molotovs);
    void SetPlayerBoosts(int adrenaline);
    void SetPlayerAutoFire(bool status);
    void ToggleAutoFire();
    void SetCrosshairs(SceneObject* crosshair, SceneObject* ignoreCrosshair);
    void SelectPlayerPrimaryWeapon();
    void SelectPlayerSecondaryWeapon();
    void SetPrimaryScopeRuntime(int id);
    void SetPlayerImmortality(bool status);
    void SetPlayerBulletProof(bool status);

    // Camera.
    void EnableBloodOverlay(bool status);
    void SetCameraZoom(float value);
    // A method, not to be confused with the OnCameraShake event list above.
    void OnShakeCamera();
    void OnNormalShakeCamera();

    // Life and death.
    void SetPlayerDeadBody(SceneObject* deadBody);
    void OnPlayerRevive();
    void OnPlayerLowHealth();
    void OnPlayerRegainHealth();
    // Differs from the OnAllyDead event list only in its capitals: this one is called, that one is
    // raised.
    void Onallydead();
    void OnallyRevive();

    // Focus, allies, interaction.
    void OnPlayerFocus(Transform* focusTarget);
    void SetPlayerAlly(SceneObject* ally);
    void SelectCommandAlly(int command, int allyIndex, SceneObject* defendIndicator);
    void OnInteraction();

    static void Describe(TypeBuilder<SharedEventManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Code inside the class should go through these accessors rather than read the matching
    // fields, which may still be empty before the first lookup.
    PlayerInput* Input();
    PlayerAttack* Attack();
    PlayerInteraction* Interaction();
    PlayerAllyController* AllyController();
    Camera* MainCamera();
    std::vector<Ref<AllyBehavior>> allies_;
};
