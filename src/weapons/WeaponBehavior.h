#pragma once
// The one weapon component of every armed character: firearms, the rocket launcher, mounted guns and
// the throwables. It serves the player (driven by PlayerAttack) and every non-player shooter; the
// wielder's tag given to Set tells the two apart. Fire and reload waits run in real time, so slow
// motion slows neither.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "weapons/WeaponScopeSetting.h"

class Animator;
class AudioSource;
class Bullet;

enum class ProjectileType { Raycast = 0, Bullet = 1 };
template <>
struct EnumNames<ProjectileType> {
    static constexpr std::array names{"Raycast", "Bullet"};
};

enum class WeaponType { Rifle = 0, Shotgun = 1, Sniper = 2, Pistol = 3, Rocket = 4 };
template <>
struct EnumNames<WeaponType> {
    static constexpr std::array names{"Rifle", "Shotgun", "Sniper", "Pistol", "Rocket"};
};

// A ray hit kept across frames: the hit object is held by a checked handle.
struct StoredHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Ref<SceneObject> object;
    static StoredHit From(const RaycastHit& hit);
};

class WeaponBehavior : public Component {
public:
    // Authored.
    int weaponID = 0;
    int weaponIdForInventory = 0;
    ProjectileType projectileType = ProjectileType::Raycast;
    WeaponType weaponType = WeaponType::Rifle;
    float fireRate = 0.1f;
    int damage = 10;
    int ammo = 30;
    int maxAmmo = 100;
    int magazineSize = 30;
    float range = 100;
    float reloadTime = 2;
    float bulletSpread = 2;
    float fireVolume = 0.3f;
    bool infiniteAmmo = false;
    bool allowAutoFire = true;
    std::string ammoType = "Bullet";
    Ref<SceneObject> muzzleFlash;
    TemplateRef specialBulletTemplate;
    TemplateRef throwTemplate;
    Ref<Transform> bulletPoint;
    Ref<Transform> shellSpawnPoint;
    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
    AssetRef<AudioClip> fire_sfx;
    AssetRef<AudioClip> reload_sfx;
    AssetRef<AudioClip> aim_sfx;
    AssetRef<AudioClip> fireLoop_sfx;
    WeaponScopeSetting weaponScopeSetting;
    std::vector<Material> skins;
    std::vector<Ref<MeshRenderer>> skinnedMeshRenderers;
    std::vector<Ref<MeshRenderer>> meshRenderers;
    std::vector<Ref<SceneObject>> rigObjects;
    Ref<SceneObject> scopePlatform;
    std::vector<Ref<SceneObject>> scopes;
    // Hip and aim poses of the rigs around the weapon; nothing here reads them.
    Ref<Transform> normalPoint;
    glm::vec3 normalPosition{0};
    glm::vec3 normalRotation{0};
    Ref<Transform> aimPoint;
    glm::vec3 aimPosition{0};
    glm::vec3 aimRotation{0};
    Ref<Transform> leftHandPoint;
    EventList<> OnFireBoundEvent;
    EventList<> OnReloadBoundEvent;
    EventList<> OnEmptyAmmoBoundEvent;

    // Code listeners; emptied on every selection (UnloadEvents) and when the weapon goes.
    Notification<> OnReloadStartEvent;
    Notification<> OnReloadFinishEvent;
    Notification<> OnEmptyAmmo;

    // Run-time.
    bool allowFire = true;
    bool allowReload = true;
    bool isPlayerControlled = true;
    bool isAimed = false;
    float bulletSpreadMin = -0.02f;
    float bulletSpreadMax = 0.025f;
    Ref<Transform> attackTarget;
    Ref<Transform> attackerTransform;
    glm::vec3 attackTargetPosition{0};
    glm::vec3 randomTargetPosition{0};
    glm::vec3 hitPosition{0};
    StoredHit hitPoint;
    Ref<SceneObject> currentScope;
    Ref<Camera> mainCamera;
    Ref<Animator> cameraAnimator;
    Ref<SceneObject> spawnedBullet;
    Ref<Bullet> bulletInstance;
    Ref<SceneObject> spawnedThrowObject;

    void Set(const std::string& attacker, Transform* attackerObj);
    void Set(const std::string& attacker);
    void Fire(Transform* target);
    void FireAtPosition(const RaycastHit& hit, Camera* camera);
    void MultipleFireAtPosition();
    void ThrowAtProjection(Transform* projectionTransform, float power);
    void ThrowAtPosition(const RaycastHit& hit, Transform* user);
    void SimpleThrow(Transform* user, Transform* target);
    void Reload();
    void ResetAmmo();
    // A full magazine and the reserve topped up to `spareMagazines` full ones; never takes any away.
    void Resupply(int spareMagazines);
    void CheckAmmo();
    void ResetWeaponState();
    void IsWeaponAimed(bool aimed);
    void SetScope(int index);
    void SetSkin(int skinIndex);
    bool IsAllowedAutoFire() const { return allowAutoFire; }
    Transform* GetAttackPoint() const { return bulletPoint.get(); }
    Animator* GetWeaponAnimator() const { return animator.get(); }
    void SetCameraAnimator(Animator* a) { cameraAnimator = a; }
    void OnFireStart() {}
    void OnFireRelease() {}
    void DestroyWeapon();
    void EnableMeshes();
    void DisableMeshes();
    void UnloadEvents();

    static void Describe(TypeBuilder<WeaponBehavior>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine FiringRoutine();
    Routine ReloadRoutine();
    Routine ThrowRoutine(Ref<Transform> projection, float power);
    void IgnoreWielder(SceneObject& projectile);
    void ResolveShot();
    void OnRayCastHit();
    void OnBulletSpawn();
    void OnSpawnSpecialBullet();
    void PlayRecoil();
    void SpawnShell();
    void SpawnTracer();
    void ApplyCatalogueMagazine();
    void ShowAmmo() const;
    void PlayAnimation(const char* state);
    void PlayAtWeapon(const AssetRef<AudioClip>& clip, float volume) const;
    void SetRigsActive(bool active);

    // Built by Set: later changes of fireRate and reloadTime apply from the next Set.
    float fireWait_ = 0.1f;
    float reloadWait_ = 2;
};
