/*
 * Builds weapons from template paths, keeps them in weaponList and puts one at a time into the
 * hands. A slot setter gets its path, CreateWeapon makes the hidden object, and the result is
 * appended to the list and given its scope. SelectWeapon later hides the held weapon and passes
 * the new one to Hold, which shows and binds it. The shared state is currentWeapon: the
 * visibility, mesh, reset and melee calls act on it and do nothing while it is null.
 * SwitchPrimaryWeapon replaces list entry 0, so the primary has to be added before the secondary.
 */
#include "weapons/CharacterInventory.h"

#include "mission/GameplayManager.h"
#include "platform/core/Log.h"
#include "weapons/BoostBehavior.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(PrimaryWeaponReferences)
NF_REGISTER(SecondaryWeaponReferences)
NF_REGISTER(WeaponTypeScopeData)
NF_REGISTER(CharacterInventory)

void PrimaryWeaponReferences::Describe(TypeBuilder<PrimaryWeaponReferences>& t) {
    t.Field("weaponType", &PrimaryWeaponReferences::weaponType).Field("weaponLink", &PrimaryWeaponReferences::weaponLink);
}

void SecondaryWeaponReferences::Describe(TypeBuilder<SecondaryWeaponReferences>& t) {
    t.Field("weaponType", &SecondaryWeaponReferences::weaponType)
        .Field("weaponLink", &SecondaryWeaponReferences::weaponLink);
}

void WeaponTypeScopeData::Describe(TypeBuilder<WeaponTypeScopeData>& t) {
    t.Field("weaponType", &WeaponTypeScopeData::weaponType)
        .Field("weaponScopeData", &WeaponTypeScopeData::weaponScopeData);
}

void CharacterInventory::Describe(TypeBuilder<CharacterInventory>& t) {
    using C = CharacterInventory;
    // References filled at run time, such as currentWeapon and primaryWeapon, are not registered
    // here; of the index members, three are listed as state.
    t.Field("inventoryParent", &C::inventoryParent)
        .Field("primaryWeaponReferences", &C::primaryWeaponReferences)
        .Field("secondaryWeaponReferences", &C::secondaryWeaponReferences)
        .Field("primaryMeleeRefs", &C::primaryMeleeRefs)
        .Field("primaryWeaponRefs", &C::primaryWeaponRefs)
        .Field("secondaryWeaponRefs", &C::secondaryWeaponRefs)
        .Field("primaryWeaponScopeData", &C::primaryWeaponScopeData)
        .Field("secondaryWeaponScopeData", &C::secondaryWeaponScopeData)
        .Field("weaponsScopeData", &C::weaponsScopeData)
        .Field("weaponList", &C::weaponList)
        .Field("projectiles", &C::projectiles)
        .Field("boosts", &C::boosts)
        .Field("meleeTemplate", &C::meleeTemplate)
        .State("currentProjectileIndex", &C::currentProjectileIndex)
        .State("currentPrimaryScopeIndex", &C::currentPrimaryScopeIndex)
        .State("currentSecondaryScopeIndex", &C::currentSecondaryScopeIndex)
        .Op("SelectPrimaryScopeRuntime", &C::SelectPrimaryScopeRuntime)
        .Op("SelectProjectile", &C::SelectProjectile)
        .Op("ActivateWeapon", &C::ActivateWeapon)
        .Op("DeactivateWeapon", &C::DeactivateWeapon)
        .Op("ActivateJustWeaponMeshes", &C::ActivateJustWeaponMeshes)
        .Op("DeactivateJustWeaponMeshes", &C::DeactivateJustWeaponMeshes)
        .Op("EnableInteractionHandsRig", &C::EnableInteractionHandsRig)
        .Op("DisableInteractionHandsRig", &C::DisableInteractionHandsRig)
        .Op("OnMeleeAttack", &C::OnMeleeAttack)
        .Op("ResetWeaponState", &C::ResetWeaponState)
        .Op("DestroyWeapon", &C::DestroyWeapon)
        .Op("SetBoosts", &C::SetBoosts)
        .Op("SetProjectiles", &C::SetProjectiles)
        .Op("SetSkin", &C::SetSkin);
}

// ---- creating the player's weapons ------------------------------------------------------------------

const std::string* CharacterInventory::Link(bool primary, int type, int index) const {
    // Generic because the two reference tables have different element types. Type and index are
    // both checked while still signed, since a negative value cast to size_t would become a huge
    // one.
    const auto find = [&](const auto& refs) -> const std::string* {
        if (type < 0 || type >= static_cast<int>(refs.size())) return nullptr;
        const auto& links = refs[static_cast<std::size_t>(type)].weaponLink;
        if (index < 0 || index >= static_cast<int>(links.size())) return nullptr;
        return &links[static_cast<std::size_t>(index)];
    };
    const std::string* link = primary ? find(primaryWeaponReferences) : find(secondaryWeaponReferences);
    if (!link)
        Log::Error("No weapon template for type " + std::to_string(type) + " index " + std::to_string(index));
    // Points into the reference table itself, so it must not be kept across a change to that
    // table.
    return link;
}

// Loads the template and places a copy of it under the inventory parent. A failed load is logged
// and gives null; a failed instantiation also gives null, without a message from here.
SceneObject* CharacterInventory::InstantiateAt(const std::string& path) {
    std::string error;
    auto tmpl = Assets::Load<Template>(path, error);
    if (!tmpl) {
        Log::Error(error);
        return nullptr;
    }
    SceneObject* object = SceneLoader::Instantiate(*tmpl);
    if (object) Place(*object);
    return object;
}

void CharacterInventory::Place(SceneObject& object) const {
    Transform& t = object.transform();
    // The character's own transform stands in when no inventoryParent is set. Parenting comes
    // first because the position and rotation below are relative to the parent.
    t.SetParent(inventoryParent ? inventoryParent.get() : &transform(), false);
    t.SetLocalPosition({0, -3, 0});
    // glm takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

WeaponBehavior* CharacterInventory::CreateWeapon(const std::string& path) {
    SceneObject* object = InstantiateAt(path);
    if (!object) return nullptr;
    // Stays hidden until Hold shows it, so a weapon made at setup is not in view before it is
    // selected.
    object->SetActive(false);
    instantiatedWeapon = object;
    WeaponBehavior* weapon = object->GetComponent<WeaponBehavior>();
    // After the object is destroyed this falls through to return the null pointer, so callers need
    // a single null check for every kind of failure.
    if (!weapon) {
        Log::Error("No WeaponBehavior on " + path);
        Destroy(object);
    }
    return weapon;
}

// Does nothing once the slot is filled. The type is recorded before the lookup, while the slot,
// the list and the scope index change only when a weapon was really made.
void CharacterInventory::SetPrimaryWeapon(int primaryWeaponType, int index, int primaryScopeIndex) {
    if (primaryWeapon) return;
    currentPrimaryWeaponType = primaryWeaponType;
    const std::string* link = Link(true, primaryWeaponType, index);
    WeaponBehavior* weapon = link ? CreateWeapon(*link) : nullptr;
    if (!weapon) return;
    primaryWeapon = weapon;
    weaponList.emplace_back(weapon);
    currentPrimaryScopeIndex = primaryScopeIndex;
    SetWeaponScope(weapon, primaryScopeIndex);
}

// The first parameter is ignored: the melee weapon is always primaryMeleeRefs[0]. It takes the
// primary slot, so whichever of this and SetPrimaryWeapon succeeds first keeps it.
void CharacterInventory::SetPrimaryMelee(int, int primaryScopeIndex) {
    if (primaryWeapon) return;
    if (primaryMeleeRefs.empty()) {
        Log::Error("No melee weapon template");
        return;
    }
    WeaponBehavior* weapon = CreateWeapon(primaryMeleeRefs[0]);
    if (!weapon) return;
    primaryWeapon = weapon;
    weaponList.emplace_back(weapon);
    currentPrimaryScopeIndex = primaryScopeIndex;
    SetWeaponScope(weapon, primaryScopeIndex);
}

// Works like the primary setter with its own slot, table and scope index, but appends to the same
// list: called after the primary on a list that began empty, it lands at index 1.
void CharacterInventory::SetSecondaryWeapon(int secondaryWeaponType, int index, int secondaryScopeIndex) {
    if (secondaryWeapon) return;
    currentSecondaryWeaponType = secondaryWeaponType;
    const std::string* link = Link(false, secondaryWeaponType, index);
    WeaponBehavior* weapon = link ? CreateWeapon(*link) : nullptr;
    if (!weapon) return;
    secondaryWeapon = weapon;
    weaponList.emplace_back(weapon);
    currentSecondaryScopeIndex = secondaryScopeIndex;
    SetWeaponScope(weapon, secondaryScopeIndex);
}

void CharacterInventory::SwitchPrimaryWeapon(int type, int index, int primaryScopeIndex) {
    if (!primaryWeapon || weaponList.empty()) return;
    const std::string* link = Link(true, type, index);
    // Checked before the old weapon is destroyed, so a bad type or index leaves the present
    // primary untouched.
    if (!link) return;
    Destroy(&primaryWeapon->gameObject());
    WeaponBehavior* weapon = CreateWeapon(*link);
    // Slot and list entry are written even when creation failed: null then replaces the references
    // to the destroyed weapon, and SelectWeapon refuses entry 0.
    primaryWeapon = weapon;
    weaponList[0] = weapon;
    if (!weapon) return;
    currentPrimaryScopeIndex = primaryScopeIndex;
    SetWeaponScope(weapon, primaryScopeIndex);
}

// ---- selection ----------------------------------------------------------------------------------------

// Shows the weapon, binds it to this character and drops the listeners of its previous wielder.
void CharacterInventory::Hold(WeaponBehavior* weapon) {
    // Set for null too, which empties the hands. The weapon held before is not hidden here;
    // SelectWeapon and SetMountedWeapon do that before they call.
    currentWeapon = weapon;
    if (!weapon) return;
    weapon->gameObject().SetActive(true);
    weapon->Set(gameObject().tag, &transform());
}

SceneObject* CharacterInventory::SelectWeapon(int index) {
    // A bad index or an empty entry returns before anything changes, so the current weapon stays
    // in the hands.
    if (index < 0 || index >= static_cast<int>(weaponList.size()) || !weaponList[static_cast<std::size_t>(index)])
        return nullptr;
    // Has to precede Hold, which overwrites currentWeapon and with it the way to reach the old
    // weapon. Selecting the held weapon again turns its object off and back on.
    DeactivateWeapon();
    WeaponBehavior* weapon = weaponList[static_cast<std::size_t>(index)].get();
    Hold(weapon);
    weapon->UnloadEvents();
    return &weapon->gameObject();
}

Transform* CharacterInventory::GetAttackPoint() const {
    WeaponBehavior* weapon = currentWeapon.get();
    return weapon ? weapon->GetAttackPoint() : nullptr;
}

void CharacterInventory::ActivateWeapon() {
    if (currentWeapon) currentWeapon->gameObject().SetActive(true);
}

void CharacterInventory::DeactivateWeapon() {
    if (currentWeapon) currentWeapon->gameObject().SetActive(false);
}

// Goes through the weapon's own mesh call, whereas ActivateWeapon switches the whole object.
void CharacterInventory::ActivateJustWeaponMeshes() {
    if (currentWeapon) currentWeapon->EnableMeshes();
}

void CharacterInventory::DeactivateJustWeaponMeshes() {
    if (currentWeapon) currentWeapon->DisableMeshes();
}

void CharacterInventory::ResetWeaponState() {
    if (currentWeapon) currentWeapon->ResetWeaponState();
}

void CharacterInventory::DestroyWeapon() {
    if (currentWeapon) currentWeapon->DestroyWeapon();
}

// ---- scopes -------------------------------------------------------------------------------------------

void CharacterInventory::SetWeaponScope(WeaponBehavior* weapon, int scopeIndex) {
    if (!weapon) return;
    if (weapon->scopes.empty()) {
        Log::Info("No Scopes Found");
        return;
    }
    // The platform shows only above index 0: with index 0 it is hidden although scopes[0] is
    // shown, with index 2 both the platform and scopes[2] appear.
    if (SceneObject* platform = weapon->scopePlatform.get()) platform->SetActive(scopeIndex > 0);
    // Hiding all scopes first leaves at most one visible. An index outside the list still reaches
    // SetScope but shows none of them.
    for (auto& scope : weapon->scopes)
        if (SceneObject* s = scope.get()) s->SetActive(false);
    weapon->SetScope(scopeIndex);
    if (scopeIndex >= 0 && scopeIndex < static_cast<int>(weapon->scopes.size()))
        if (SceneObject* s = weapon->scopes[static_cast<std::size_t>(scopeIndex)].get()) s->SetActive(true);
}

// The index is stored even without a primary weapon; SetWeaponScope then returns at its null
// check.
void CharacterInventory::SelectPrimaryScopeRuntime(int scopeIndex) {
    currentPrimaryScopeIndex = scopeIndex;
    SetWeaponScope(primaryWeapon.get(), scopeIndex);
}

// More than a getter: it also fits scope `index` on the held weapon. The settings returned are
// chosen by weaponID, not by that index, so a weapon with ID 3 gets weaponsScopeData[3], or null
// if the list has only three entries.
const WeaponScopeSetting* CharacterInventory::GetSelectedWeaponScope(int index) {
    WeaponBehavior* weapon = currentWeapon.get();
    if (!weapon || weapon->scopes.empty()) {
        Log::Info("No Scopes Found");
        return nullptr;
    }
    SetWeaponScope(weapon, index);
    const int id = weapon->weaponID;
    if (id < 0 || id >= static_cast<int>(weaponsScopeData.size())) return nullptr;
    return &weaponsScopeData[static_cast<std::size_t>(id)];
}

// The result points into the weapon's own settings, so it is good only as long as that weapon
// exists.
const WeaponScopeSetting* CharacterInventory::GetSelectedPrimaryWeaponScope() const {
    return primaryWeapon ? &primaryWeapon->weaponScopeSetting : nullptr;
}

const WeaponScopeSetting* CharacterInventory::GetSelectedSecondaryWeaponScope() const {
    return secondaryWeapon ? &secondaryWeapon->weaponScopeSetting : nullptr;
}

// ---- throwables and boosts ------------------------------------------------------------------------------

WeaponBehavior* CharacterInventory::GetThrowableWeapon(int projectileType) {
    // Remembers the requested type even if there is no such entry. Null stands for both an
    // out-of-range type and an empty reference.
    currentProjectileIndex = projectileType;
    if (projectileType < 0 || projectileType >= static_cast<int>(projectiles.size())) return nullptr;
    return projectiles[static_cast<std::size_t>(projectileType)].get();
}

BoostBehavior* CharacterInventory::GetBoost(int boostType) {
    currentBoostIndex = boostType;
    if (boostType < 0 || boostType >= static_cast<int>(boosts.size())) return nullptr;
    return boosts[static_cast<std::size_t>(boostType)].get();
}

void CharacterInventory::SetBoosts(int adrenaline) {
    // The count goes to entry 0 alone; without that entry it is dropped silently.
    if (!boosts.empty() && boosts[0]) boosts[0]->amount = adrenaline;
}

void CharacterInventory::SetProjectiles(int grenades, int molotovs) {
    // Counts match projectiles by position: 2 and 1 give entry 0 two and entry 1 one, as both ammo
    // and maxAmmo. A shorter list takes only the counts it has entries for.
    const int counts[2] = {grenades, molotovs};
    for (std::size_t i = 0; i < 2 && i < projectiles.size(); ++i)
        if (auto* w = projectiles[i].get()) w->ammo = w->maxAmmo = counts[i];
}

void CharacterInventory::SetSkin(int primarySkin, int secondarySkin) {
    if (primaryWeapon) primaryWeapon->SetSkin(primarySkin);
    if (secondaryWeapon) secondaryWeapon->SetSkin(secondarySkin);
}

// ---- mounted gun, interaction hands, melee ----------------------------------------------------------------

void CharacterInventory::SetMountedWeapon(SceneObject* gun) {
    if (!gun) return;
    WeaponBehavior* weapon = gun->GetComponent<WeaponBehavior>();
    mountedWeapon = weapon;
    // The held weapon is reset and hidden while currentWeapon still refers to it; the next step
    // replaces that reference.
    if (WeaponBehavior* held = currentWeapon.get()) {
        held->ResetWeaponState();
        held->gameObject().SetActive(false);
    }
    if (weapon) {
        Hold(weapon);
    } else {
        // A gun without a WeaponBehavior is still shown, but the hands count as empty, so calls
        // that go through currentWeapon do nothing.
        currentWeapon = nullptr;
        gun->SetActive(true);
    }
    // The same offset as in Place, but without reparenting: it is relative to whatever parent the
    // gun already has.
    gun->transform().SetLocalPosition({0, -3, 0});
    gun->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

// Always back to the primary, whichever weapon was in the hands before mounting.
void CharacterInventory::ResetMountedWeapon(SceneObject* gun) {
    // Moves currentWeapon off the gun before the gun is destroyed. Without a primary weapon the
    // hands are left empty.
    Hold(primaryWeapon.get());
    if (gun) Destroy(gun);
    mountedWeapon = nullptr;
}

void CharacterInventory::EnableInteractionHandsRig(const std::string& bombPlantHandsRigRef) {
    SceneObject* rig = InstantiateAt(bombPlantHandsRigRef);
    // Returning here keeps the weapon in view when the rig could not be made; it is hidden only
    // once there are hands to show instead.
    if (!rig) return;
    currentInteractionHandRig = rig;
    DeactivateWeapon();
}

void CharacterInventory::DisableInteractionHandsRig() {
    GameplayManager* gm = GameplayManager::Instance;
    // The weapon to bring back is read from the GameplayManager, not from currentWeapon: any
    // nonzero SelectedWeapon means the secondary, while zero or no manager means the primary.
    Hold(gm && gm->SelectedWeapon != 0 ? secondaryWeapon.get() : primaryWeapon.get());
    if (SceneObject* rig = currentInteractionHandRig.get()) Destroy(rig);
    currentInteractionHandRig = nullptr;
}

void CharacterInventory::OnMeleeAttack() {
    WeaponBehavior* weapon = currentWeapon.get();
    if (!weapon || !meleeTemplate) return;
    SceneObject* hit = Instantiate(meleeTemplate, weapon->transform().position(), glm::quat(1, 0, 0, 0));
    if (!hit) return;
    meleeInstance = hit;
    // Parenting makes the hit object follow the weapon through the swing, and the zero local
    // position then puts it exactly on the weapon's origin.
    hit->transform().SetParent(&weapon->transform());
    hit->transform().SetLocalPosition({0, 0, 0});
}
