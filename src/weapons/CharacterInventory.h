#pragma once
// The weapons a character owns and the one in its hands. The player's primary (or melee) and
// secondary weapons are made from templates at mission start; non-player characters carry theirs in
// their own templates. Also fits scopes and skins, hands out throwables and boosts, takes a mounted
// gun into the hands and shows temporary interaction hands.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "weapons/ISetInventory.h"
#include "weapons/WeaponScopeSetting.h"

class BoostBehavior;
class WeaponBehavior;

struct PrimaryWeaponReferences {
    std::string weaponType;
    std::vector<std::string> weaponLink;
    static void Describe(TypeBuilder<PrimaryWeaponReferences>& t);
};

struct SecondaryWeaponReferences {
    std::string weaponType;
    std::vector<std::string> weaponLink;
    static void Describe(TypeBuilder<SecondaryWeaponReferences>& t);
};

struct WeaponTypeScopeData {
    std::string weaponType;
    std::vector<WeaponScopeSetting> weaponScopeData;
    static void Describe(TypeBuilder<WeaponTypeScopeData>& t);
};

class CharacterInventory : public Component, public ISetInventory {
public:
    Ref<Transform> inventoryParent;
    std::vector<PrimaryWeaponReferences> primaryWeaponReferences;
    std::vector<SecondaryWeaponReferences> secondaryWeaponReferences;
    std::vector<std::string> primaryMeleeRefs;
    std::vector<std::string> primaryWeaponRefs;
    std::vector<std::string> secondaryWeaponRefs;
    std::vector<WeaponTypeScopeData> primaryWeaponScopeData;
    std::vector<WeaponTypeScopeData> secondaryWeaponScopeData;
    std::vector<WeaponScopeSetting> weaponsScopeData;
    std::vector<Ref<WeaponBehavior>> weaponList;
    std::vector<Ref<WeaponBehavior>> projectiles;  // 0 grenade, 1 fire bottle
    std::vector<Ref<BoostBehavior>> boosts;        // 0 adrenaline
    TemplateRef meleeTemplate;

    Ref<SceneObject> instantiatedWeapon;
    Ref<WeaponBehavior> currentWeapon;
    Ref<WeaponBehavior> currentProjectile;
    Ref<WeaponBehavior> mountedWeapon;
    Ref<WeaponBehavior> primaryWeapon;
    Ref<WeaponBehavior> secondaryWeapon;
    Ref<SceneObject> currentInteractionHandRig;
    Ref<SceneObject> meleeInstance;
    int currentProjectileIndex = 0;
    int currentBoostIndex = 0;
    int currentPrimaryScopeIndex = 0;
    int currentSecondaryScopeIndex = 0;
    int currentPrimaryWeaponType = 0;
    int currentSecondaryWeaponType = 0;

    // A slot is filled once per mission.
    void SetPrimaryWeapon(int primaryWeaponType, int index, int primaryScopeIndex);
    void SetPrimaryMelee(int index, int primaryScopeIndex);
    void SetSecondaryWeapon(int secondaryWeaponType, int index, int secondaryScopeIndex);
    // The selected weapon's object, or null when the list has no such entry.
    SceneObject* SelectWeapon(int index);
    void SwitchPrimaryWeapon(int type, int index, int primaryScopeIndex);
    void SelectPrimaryScopeRuntime(int scopeIndex);
    void SetWeaponScope(WeaponBehavior* weapon, int scopeIndex);
    // Null after "No Scopes Found" or without settings for the weapon's id.
    const WeaponScopeSetting* GetSelectedWeaponScope(int index);
    const WeaponScopeSetting* GetSelectedPrimaryWeaponScope() const;
    const WeaponScopeSetting* GetSelectedSecondaryWeaponScope() const;
    int GetPrimaryScopeIndex() const { return currentPrimaryScopeIndex; }
    int GetSecondaryScopeIndex() const { return currentSecondaryScopeIndex; }
    void SelectProjectile(int index) { currentProjectileIndex = index; }
    WeaponBehavior* GetThrowableWeapon(int projectileType);
    BoostBehavior* GetBoost(int boostType);
    WeaponBehavior* GetSelectedWeapon() const { return currentWeapon.get(); }
    Transform* GetAttackPoint() const;
    void ActivateWeapon();
    void DeactivateWeapon();
    void ActivateJustWeaponMeshes();
    void DeactivateJustWeaponMeshes();
    void SetMountedWeapon(SceneObject* mountedWeapon);
    void ResetMountedWeapon(SceneObject* mountedWeapon);
    void EnableInteractionHandsRig(const std::string& bombPlantHandsRigRef);
    void DisableInteractionHandsRig();
    void OnMeleeAttack();
    void ResetWeaponState();
    void DestroyWeapon();

    void SetBoosts(int adrenaline) override;
    void SetProjectiles(int grenades, int molotovs) override;
    void SetSkin(int primarySkin, int secondarySkin) override;

    static void Describe(TypeBuilder<CharacterInventory>& t);

private:
    // Made from the template at `path`, placed in the hands and hidden; null (logged) when it fails.
    WeaponBehavior* CreateWeapon(const std::string& path);
    SceneObject* InstantiateAt(const std::string& path);
    void Place(SceneObject& object) const;
    const std::string* Link(bool primary, int type, int index) const;
    void Hold(WeaponBehavior* weapon);
};
