// WeaponBehavior: ammunition, reload, throws, aim and scopes, skins, dropping.
#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "weapons/IWeaponState.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponDestroy.h"

// ---- reload -------------------------------------------------------------------------------------------

void WeaponBehavior::Reload() {
    if (infiniteAmmo) {
        maxAmmo = 1000;
    } else if (maxAmmo <= 0) {
        Log::Info("No Ammo");
        return;
    }
    if (allowReload && ammo < magazineSize && weaponType != WeaponType::Rocket) StartRoutine(ReloadRoutine());
}

// A reload always costs a full magazine from the reserve: the rounds still loaded are dropped.
Routine WeaponBehavior::ReloadRoutine() {
    allowReload = false;
    PlayAnimation("Reload");
    if (maxAmmo - magazineSize <= 0) {
        ammo = maxAmmo;
        maxAmmo = 0;
    } else {
        ammo = magazineSize;
        maxAmmo -= magazineSize;
    }
    OnReloadBoundEvent.Invoke();
    co_await NextFrame();
    if (isPlayerControlled) OnReloadStartEvent();
    PlayAtWeapon(reload_sfx, 1);
    co_await WaitForSecondsRealtime(reloadWait_);
    if (isPlayerControlled) {
        OnReloadFinishEvent();
        ShowAmmo();
    }
    allowFire = true;
    allowReload = true;
}

void WeaponBehavior::ResetAmmo() {
    ammo = maxAmmo;
    PlayAtWeapon(reload_sfx, 1);
    OnReloadBoundEvent.Invoke();
}

void WeaponBehavior::Resupply(int spareMagazines) {
    if (infiniteAmmo || throwTemplate) return;
    ammo = std::max(ammo, magazineSize);
    maxAmmo = std::max(maxAmmo, spareMagazines * magazineSize);
    if (isPlayerControlled && gameObject().activeInHierarchy()) ShowAmmo();
}

void WeaponBehavior::CheckAmmo() {
    if (maxAmmo > 0 || ammo > 0) return;
    Log::Info("No Ammo");
    OnEmptyAmmoBoundEvent.Invoke();
}

void WeaponBehavior::ResetWeaponState() {
    allowFire = true;
    allowReload = true;
    PlayAnimation("Reset");
}

// The HUD counts the weapon in the player's hands, so a weapon taken out shows its own magazine.
// Throwables count elsewhere; a weapon not (yet) carried by the player writes nothing.
void WeaponBehavior::OnEnable() {
    if (isPlayerControlled && !throwTemplate && transform().root()->gameObject().CompareTag("Player"))
        ShowAmmo();
}

// A shot, reload or throw cut short by hiding the weapon never reaches the step that frees the weapon
// again; without this a weapon switched away in the middle of its fire wait could never fire again.
void WeaponBehavior::OnDisable() {
    if (gameObject().activeInHierarchy()) return;
    allowFire = true;
    allowReload = true;
}

// ---- throws -------------------------------------------------------------------------------------------

void WeaponBehavior::ThrowAtProjection(Transform* projectionTransform, float power) {
    if (allowFire) StartRoutine(ThrowRoutine(Ref<Transform>(projectionTransform), power));
}

Routine WeaponBehavior::ThrowRoutine(Ref<Transform> projection, float power) {
    PlayAnimation("Fire");
    allowFire = false;
    PlayAtWeapon(fire_sfx, 1);
    co_await WaitForSecondsRealtime(fireWait_);
    --ammo;  // one throw, one grenade: the mission's count goes down by one as well
    Transform* muzzle = bulletPoint ? bulletPoint.get() : &transform();
    Transform* along = projection ? projection.get() : muzzle;
    spawnedThrowObject = Instantiate(throwTemplate, muzzle->position(), along->rotation());
    if (SceneObject* thrown = spawnedThrowObject.get()) {
        IgnoreWielder(*thrown);
        if (auto* body = thrown->GetComponent<Rigidbody>()) body->SetVelocity(along->up() * power);
    }
    co_await WaitForSecondsRealtime(reloadWait_);
    allowFire = true;
    OnFireBoundEvent.Invoke();
}

void WeaponBehavior::ThrowAtPosition(const RaycastHit&, Transform*) {}

void WeaponBehavior::SimpleThrow(Transform* user, Transform* target) {
    Transform* muzzle = bulletPoint ? bulletPoint.get() : &transform();
    SceneObject* thrown = Instantiate(throwTemplate, muzzle->position(), muzzle->rotation());
    if (!thrown) return;
    spawnedThrowObject = thrown;
    thrown->transform().SetParent(nullptr);
    IgnoreWielder(*thrown);
    auto* body = thrown->GetComponent<Rigidbody>();
    if (!body || !user || !target) return;
    const float d = glm::distance(user->position(), target->position());
    body->AddForce((user->forward() + glm::vec3(0, 0.15f, 0)) * (d * 260.0f));
    body->AddTorque(glm::vec3(200, 0, 0));
}

// What is thrown leaves from the thrower's hand, inside or against its body: it must not knock into
// the thrower (a fire bottle would burst in the hand).
void WeaponBehavior::IgnoreWielder(SceneObject& projectile) {
    const auto own = projectile.GetComponentsInChildren<Collider>(true);
    for (Collider* mine : transform().root()->gameObject().GetComponentsInChildren<Collider>(true))
        for (Collider* c : own) Physics::IgnoreCollision(mine, c);
}

// ---- aim, scopes, skins -------------------------------------------------------------------------------

void WeaponBehavior::IsWeaponAimed(bool aimed) {
    isAimed = aimed;
    SceneObject* scope = currentScope.get();
    if (!scope) return;
    IWeaponState* state = scope->GetComponent<IWeaponState>();
    if (aimed) {
        if (state) state->OnAimWeaponMode();
        PlayAtWeapon(aim_sfx, 1);
    } else if (state) {
        state->OnNormalWeaponMode();
    }
}

void WeaponBehavior::SetScope(int index) {
    if (index >= 0 && index < static_cast<int>(scopes.size())) currentScope = scopes[static_cast<std::size_t>(index)];
}

void WeaponBehavior::SetSkin(int skinIndex) {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(skins.size())) return;
    for (auto& renderer : skinnedMeshRenderers)
        if (MeshRenderer* r = renderer.get()) r->material = skins[static_cast<std::size_t>(skinIndex)];
}

// ---- meshes, dropping, listeners ----------------------------------------------------------------------

void WeaponBehavior::SetRigsActive(bool active) {
    for (auto& rig : rigObjects)
        if (SceneObject* o = rig.get()) o->SetActive(active);
}

void WeaponBehavior::EnableMeshes() { SetRigsActive(true); }
void WeaponBehavior::DisableMeshes() { SetRigsActive(false); }

// The wielder died: a weapon with a body falls and is cleared away later; one without stays in the hands.
void WeaponBehavior::DestroyWeapon() {
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    if (SceneObject* flash = muzzleFlash.get()) flash->SetActive(false);
    body->isKinematic = false;
    body->useGravity = true;
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(true);
    if (!GetComponent<WeaponDestroy>()) gameObject().AddComponent<WeaponDestroy>();
    transform().SetParent(nullptr);
    SetEnabled(false);
    if (AudioSource* source = audioSource.get()) source->Stop();
}

void WeaponBehavior::UnloadEvents() {
    OnReloadStartEvent.Clear();
    OnReloadFinishEvent.Clear();
    OnEmptyAmmo.Clear();
}

void WeaponBehavior::OnDestroy() { UnloadEvents(); }
