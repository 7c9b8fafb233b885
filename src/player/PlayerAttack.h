#pragma once
// Turns the player's action notifications into weapon work: fires the weapon in the hands at what lies
// under the screen centre, runs the reload, throw and boost sequences with their control locks,
// selects and switches weapons and scopes, drives the weapon and holder animators, keeps the crosshair
// and the optional auto-fire, and takes over mounted guns.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "weapons/IWeapon.h"
#include "weapons/WeaponBehavior.h"

class Animator;
class Camera;
class CameraBehaviour;
class CharacterAnimation;
class CharacterIK;
class CharacterInventory;
class DrawProjection;
class PlayerBehaviour;
struct ScopeSetting;

class PlayerAttack : public Component, public IWeapon {
public:
    bool autoFire = false;
    float autoFireDistance = 80;
    std::vector<std::string> attackLayers;  // layer names the crosshair ray can hit
    Ref<DrawProjection> throwProjection;
    std::vector<std::string> ignoreAttackTag;
    Ref<SceneObject> crosshair;
    Ref<SceneObject> ignoreCrosshair;
    Ref<Camera> mainCamera;
    bool autoFireInProcess = false;
    bool isCrosshairTargeted = false;
    StoredHit hitPoint;
    StoredHit hitAutoFire;
    Ref<Animator> playerHolderAnimator;
    Ref<Animator> weaponAnimator;
    bool allowThrow = true;
    bool throwInProcess = false;
    bool allowShoot = true;
    int primaryWeaponType = 0;
    int secondaryWeaponType = 0;

    // Weapon set-up and selection.
    void SetPlayerWeaponType(int primaryWeaponType, int secondaryWeaponType);
    void SelectWeapon(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex, int secondaryScopeIndex,
                      int projectileID, bool isMelee);
    void SelectWeaponOnRuntime(int currentWeapon);
    void SelectPrimaryWeapon();
    void SelectSecondaryWeapon();
    void SelectMelee(int) {}
    void SwitchPrimaryWeaponOnRuntime(int primaryWeaponID);
    void SwitchPrimaryWeaponOnRuntime(int primaryWeaponType, int primaryWeaponIndex);
    void SelectPrimaryScopeOnRuntime(int id);
    void SetCrosshairs(SceneObject* crosshair, SceneObject* ignoreCrosshair);

    // Notification handlers.
    void OnFireStart();
    void OnFireHold();
    void OnFireRelease();
    void OnFireOneShot();
    void OnReloadClick();
    void OnReloadStart();
    void OnReloading();
    void OnReloadFinish();
    void OnStartThrowGrenade(int type);
    void OnReleaseThrowGrenade(int type);
    void OnFinishThrowGrenade(int type);
    void OnResetState();
    void StartAim();
    void StopAim();
    void StartWeaponSprintAnimation();
    void StopWeaponSprintAnimation();
    void OnBoostClick(int boostType);

    // Weapon visibility and interaction hands.
    void ReactivateWeapon();
    void DeactivateWeapon();
    void RestoreWeaponRotation();
    void EnableInteractionHandsRig(const std::string& bombPlantHandsRigRef);
    void DisableInteractionHandsRig();

    // Mounted gun.
    void SetMountedWeapon(SceneObject* weapon, float lookMaxY, float lookMinY, float lookMaxX, float lookMinX,
                          float sensitivity) override;
    void HaltOnMountedWeapon() override;
    void CancelMountedWeapon(SceneObject* weapon) override;

    static void Describe(TypeBuilder<PlayerAttack>& t);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void UpdateCrosshair();
    WeaponBehavior* Weapon() const;
    Camera* ViewCamera();
    CameraBehaviour* PlayerCamera() const;
    void SetAimCamera(const WeaponScopeSetting* settings, int scopeIndex);
    std::uint32_t AttackMask() const;
    bool IsIgnoredTag(const std::string& tag) const;
    Routine ThrowRoutine(int type);
    Routine BoostRoutine(int boostType);
    void ShowThrowable(int type, bool show);
    void SetPreviewVisible(bool visible);

    Ref<CharacterInventory> inventory_;
    Ref<PlayerBehaviour> player_;
    Ref<CharacterAnimation> animation_;
    Ref<CharacterIK> ik_;
    RoutineSlot throw_;
    RoutineSlot boost_;
    bool subscribed_ = false;
};
