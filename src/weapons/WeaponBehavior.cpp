/*
 * Fires a weapon for the player or another shooter. Fire and FireAtPosition store what is aimed
 * at, then start FiringRoutine if allowFire is open. The routine closes that gate, spends a round,
 * plays the effects and resolves the shot as a ray hit, a pooled bullet or an instantiated
 * projectile. The gate opens again after the fire wait, or at the end of a reload for rockets and
 * empty magazines. The shot helpers take no arguments and read the stored target, hit and camera,
 * so these must be written before the routine runs.
 */
#include "weapons/WeaponBehavior.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "damage/IDamage.h"
#include "data/JsonClassData.h"
#include "data/SingltonClass.h"
#include "hud/UIManager.h"
#include "mission/ObjectPoolingManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"
#include "weapons/Bullet.h"
#include "weapons/ShotLayers.h"
#include "weapons/ITarget.h"
#include "weapons/IWeaponState.h"
#include "weapons/WeaponDestroy.h"
#include "platform/core/RandomStream.h"

NF_REGISTER(WeaponBehavior)

void WeaponBehavior::Describe(TypeBuilder<WeaponBehavior>& t) {
    using W = WeaponBehavior;
    // The two wait members are not listed because Awake and Set derive them from fireRate and
    // reloadTime.
    t.Field("weaponID", &W::weaponID)
        .Field("weaponIdForInventory", &W::weaponIdForInventory)
        .Field("projectileType", &W::projectileType)
        .Field("weaponType", &W::weaponType)
        .Field("fireRate", &W::fireRate)
        .Field("damage", &W::damage)
        .Field("ammo", &W::ammo)
        .Field("maxAmmo", &W::maxAmmo)
        .Field("magazineSize", &W::magazineSize)
        .Field("range", &W::range)
        .Field("reloadTime", &W::reloadTime)
        .Field("bulletSpread", &W::bulletSpread)
        .Field("fireVolume", &W::fireVolume)
        .Field("infiniteAmmo", &W::infiniteAmmo)
        .Field("allowAutoFire", &W::allowAutoFire)
        .Field("ammoType", &W::ammoType)
        .Field("muzzleFlash", &W::muzzleFlash)
        .Field("specialBulletTemplate", &W::specialBulletTemplate)
        .Field("throwTemplate", &W::throwTemplate)
        .Field("bulletPoint", &W::bulletPoint)
        .Field("shellSpawnPoint", &W::shellSpawnPoint)
        .Field("animator", &W::animator)
        .Field("audioSource", &W::audioSource)
        .Field("fire_sfx", &W::fire_sfx)
        .Field("reload_sfx", &W::reload_sfx)
        .Field("aim_sfx", &W::aim_sfx)
        .Field("fireLoop_sfx", &W::fireLoop_sfx)
        .Field("weaponScopeSetting", &W::weaponScopeSetting)
        .Field("skins", &W::skins)
        .Field("skinnedMeshRenderers", &W::skinnedMeshRenderers)
        .Field("meshRenderers", &W::meshRenderers)
        .Field("rigObjects", &W::rigObjects)
        .Field("scopePlatform", &W::scopePlatform)
        .Field("scopes", &W::scopes)
        .Field("normalPoint", &W::normalPoint)
        .Field("normalPosition", &W::normalPosition)
        .Field("normalRotation", &W::normalRotation)
        .Field("aimPoint", &W::aimPoint)
        .Field("aimPosition", &W::aimPosition)
        .Field("aimRotation", &W::aimRotation)
        .Field("leftHandPoint", &W::leftHandPoint)
        .Field("OnFireBoundEvent", &W::OnFireBoundEvent)
        .Field("OnReloadBoundEvent", &W::OnReloadBoundEvent)
        .Field("OnEmptyAmmoBoundEvent", &W::OnEmptyAmmoBoundEvent)
        .State("allowFire", &W::allowFire)
        .State("allowReload", &W::allowReload)
        .State("isPlayerControlled", &W::isPlayerControlled)
        .State("isAimed", &W::isAimed)
        .Op("Reload", &W::Reload)
        .Op("ResetAmmo", &W::ResetAmmo)
        .Op("CheckAmmo", &W::CheckAmmo)
        .Op("ResetWeaponState", &W::ResetWeaponState)
        .Op("IsWeaponAimed", &W::IsWeaponAimed)
        .Op("SetScope", &W::SetScope)
        .Op("SetSkin", &W::SetSkin)
        .Op("MultipleFireAtPosition", &W::MultipleFireAtPosition)
        .Op("OnFireStart", &W::OnFireStart)
        .Op("OnFireRelease", &W::OnFireRelease)
        .Op("DestroyWeapon", &W::DestroyWeapon)
        .Op("EnableMeshes", &W::EnableMeshes)
        .Op("DisableMeshes", &W::DisableMeshes)
        .Op("UnloadEvents", &W::UnloadEvents);
}

namespace {
// Seeded once, so a headless run scatters the same way every time.
std::mt19937& Rng() {
    // One stream serves pellets and bullets of all weapons, so an additional draw anywhere shifts
    // the scatter of every later shot.
    static RandomStream rng(20261223u);
    return rng;
}
// Accepts the bounds in either order, since the distribution requires lo <= hi; a negative
// bulletSpread would otherwise break that. Stepping hi up to the next float makes hi itself
// reachable and keeps the range from being empty when both bounds are equal.
float Uniform(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(Rng());
}

}  // namespace

StoredHit StoredHit::From(const RaycastHit& hit) {
    return {hit.point, hit.normal, hit.distance, Ref<SceneObject>(hit.gameObject())};
}

// ---- binding to a wielder -------------------------------------------------------------------------------

void WeaponBehavior::Awake() {
    // Throwables are never selected, so their waits come from the authored numbers.
    fireWait_ = fireRate;
    reloadWait_ = reloadTime;
}

void WeaponBehavior::Set(const std::string& attacker, Transform* attackerObj) {
    const bool player = attacker == "Player";
    if (!player) {
        isPlayerControlled = false;
        infiniteAmmo = true;
        // A null attackerObj keeps the earlier attacker, which OnBulletSpawn hands to each bullet.
        if (attackerObj) attackerTransform = attackerObj;
    } else {
        PlayAnimation("Draw");
        // Must come before ShowAmmo, because it refills ammo. Rocket launchers keep the ammo and
        // magazine size they already have.
        if (weaponType != WeaponType::Rocket) ApplyCatalogueMagazine();
        ShowAmmo();
    }
    fireWait_ = fireRate;
    reloadWait_ = reloadTime;
}

// Unlike the overload with a transform, this one leaves the magazine, the HUD and
// attackerTransform alone.
void WeaponBehavior::Set(const std::string& attacker) {
    if (attacker != "Player") {
        isPlayerControlled = false;
        infiniteAmmo = true;
    } else {
        PlayAnimation("Draw");
    }
    fireWait_ = fireRate;
    reloadWait_ = reloadTime;
}

// A player firearm starts every selection with the magazine of its equipped magazine level.
void WeaponBehavior::ApplyCatalogueMagazine() {
    // The enum's number is the catalogue's type key, so renumbering WeaponType would look up
    // different weapons.
    const int type = static_cast<int>(weaponType);
    const JsonClassData* catalogue = JsonClassData::instance;
    const WeaponData* entry = catalogue ? catalogue->GetWeapon(type, weaponIdForInventory) : nullptr;
    const WeaponProperties* saved = nullptr;
    if (SingltonClass* holder = SingltonClass::Instance) {
        GameData& g = holder->gameData;
        // Gives null for an id outside the list, and the level then falls back to 0. The pointer
        // leads into the saved list itself, so it must not be kept beyond this call.
        const auto pick = [&](auto& list) -> const WeaponProperties* {
            return weaponIdForInventory >= 0 && weaponIdForInventory < static_cast<int>(list.size())
                       ? &list[static_cast<std::size_t>(weaponIdForInventory)]
                       : nullptr;
        };
        switch (weaponType) {
            case WeaponType::Rifle: saved = pick(g.riffle); break;
            case WeaponType::Shotgun: saved = pick(g.shotGun); break;
            case WeaponType::Sniper: saved = pick(g.sniper); break;
            case WeaponType::Pistol: saved = pick(g.pistol); break;
            case WeaponType::Rocket: break;
        }
    }
    const int level = saved ? saved->equipMagzine : 0;
    // The level is an index into the upgrade sizes: with sizes 30, 40 and 50, level 2 gives a
    // magazine of 50. When the entry is missing or the level is out of range, magazineSize keeps
    // its present value and ammo is still filled from it.
    if (entry && level >= 0 && level < static_cast<int>(entry->magzinePackUpgrdes.size()))
        magazineSize = entry->magzinePackUpgrdes[static_cast<std::size_t>(level)];
    else if (catalogue)
        Log::Error("No magazine size in the catalogue for weapon " + std::to_string(weaponIdForInventory));
    ammo = magazineSize;
}

// The first HUD label shows the magazine, the second the reserve: a player must see what a reload
// will bring. A weapon that never runs dry (the knife) shows a dash in both.
void WeaponBehavior::ShowAmmo() const {
    UIManager* hud = UIManager::Instance;
    if (!hud) return;
    if (Text* t = hud->bulletText1.get()) t->text = infiniteAmmo ? "-" : std::to_string(ammo);
    if (Text* t = hud->bulletText2.get()) t->text = infiniteAmmo ? "-" : std::to_string(std::max(maxAmmo, 0));
}

// ---- firing -------------------------------------------------------------------------------------------

void WeaponBehavior::Fire(Transform* target) {
    // Stored even while the gate is closed. OnBulletSpawn reads it only when the shot is resolved,
    // and ignores it for the player.
    attackTarget = target;
    if (allowFire) StartRoutine(FiringRoutine());
}

void WeaponBehavior::FireAtPosition(const RaycastHit& hit, Camera* camera) {
    // Kept as members because the shot is resolved inside the routine: OnRayCastHit needs the hit,
    // and the shotgun's pellets need the camera.
    hitPoint = StoredHit::From(hit);
    hitPosition = hit.point;
    mainCamera = camera;
    if (allowFire) StartRoutine(FiringRoutine());
}

Routine WeaponBehavior::FiringRoutine() {
    // Closed before anything else, so another call during the wait starts no second shot. Each way
    // out of the routine has to leave the reopening to someone: the last line here, ReloadRoutine,
    // ResetWeaponState or OnDisable.
    allowFire = false;
    if (ammo <= 0) {
        // Nothing is fired; firing comes back with the end of the reload (or ResetWeaponState).
        Reload();
        co_return;
    }
    // Only a player's weapon spends rounds here, so the magazine of any other shooter does not run
    // down by firing.
    if (isPlayerControlled && !infiniteAmmo) {
        --ammo;
        ShowAmmo();
    }
    if (isPlayerControlled) {
        PlayRecoil();
        PlayAtWeapon(fire_sfx, 1);
    } else if (fire_sfx) {
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(fire_sfx, fireVolume);
    }
    PlayAnimation(isAimed ? "Aim_Fire" : "Fire");
    if (SceneObject* flash = muzzleFlash.get()) flash->SetActive(true);
    SpawnShell();
    ResolveShot();
    OnFireBoundEvent.Invoke();
    CheckAmmo();
    // Reload turns rockets away, so their reload is started directly after each shot.
    // ReloadRoutine reopens the gate, which makes reloadWait_ the launcher's pace; fireWait_ plays
    // no part.
    if (weaponType == WeaponType::Rocket) {
        StartRoutine(ReloadRoutine());
        co_return;
    }
    // Sets the rate of fire: a wait of 0.1 s allows at most ten shots a second.
    co_await WaitForSecondsRealtime(fireWait_);
    allowFire = true;
}

// Does more than pick the camera's animation: the shotgun case also casts the pellets and so deals
// damage. FiringRoutine calls this for the player only, so shotguns of other shooters resolve
// their shot through ResolveShot alone. The pellets do not depend on cameraAnimator being set.
void WeaponBehavior::PlayRecoil() {
    const char* state = "Assualt";
    switch (weaponType) {
        case WeaponType::Shotgun:
            MultipleFireAtPosition();
            state = "Shotgun";
            break;
        case WeaponType::Sniper: state = "Sniper"; break;
        case WeaponType::Rifle: state = "Assualt"; break;
        case WeaponType::Pistol: state = "Pistol"; break;
        case WeaponType::Rocket: state = "Shotgun"; break;
    }
    if (Animator* a = cameraAnimator.get()) a->Play(state);
}

void WeaponBehavior::SpawnShell() {
    Transform* point = shellSpawnPoint.get();
    if (!point) return;
    // The glm constructor takes w first, so this is the identity rotation: the shell appears at
    // the spawn point without taking over its orientation.
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance)
        pools->SpawnFromPool("Shell", point->position(), glm::quat(1, 0, 0, 0), nullptr);
}

// Automatic rifles in the player's hands show their rounds: a pooled tracer from the muzzle along the shot.
void WeaponBehavior::SpawnTracer() {
    if (!isPlayerControlled || weaponType != WeaponType::Rifle || !allowAutoFire) return;
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance;
    Transform* muzzle = bulletPoint ? bulletPoint.get() : &transform();
    if (!pools || !pools->HasPool("Tracer")) return;
    glm::vec3 d = hitPosition - muzzle->position();
    // Hits closer than half a metre get no tracer. The check also keeps a zero vector away from
    // normalize, which would yield NaN.
    if (glm::length(d) < 0.5f) return;
    d = glm::normalize(d);
    // The up vector must not run parallel to the shot or the look rotation is undefined, so nearly
    // vertical shots use the X axis instead.
    glm::vec3 up = std::abs(d.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    pools->SpawnFromPool("Tracer", muzzle->position(), glm::quatLookAtLH(d, up), nullptr);
}

void WeaponBehavior::ResolveShot() {
    if (projectileType == ProjectileType::Raycast) {
        SpawnTracer();
        OnRayCastHit();
        return;
    }
    // A special template takes precedence over the pooled ammoType.
    if (specialBulletTemplate)
        OnSpawnSpecialBullet();
    else
        OnBulletSpawn();
}

// The shotgun's five pellets, each a ray through a point scattered around the screen centre.
void WeaponBehavior::MultipleFireAtPosition() {
    Camera* camera = mainCamera.get();
    if (!camera) return;
    for (int i = 0; i < 5; ++i) {
        // Viewport coordinates run from 0 to 1 with the centre at 0.5. The default spread of -0.02
        // to 0.025 places x between 0.48 and 0.525, which is pixels 922 to 1008 on a screen 1920
        // wide. The same shares apply to the height, so the pattern is wider than tall on a wide
        // screen.
        const float x = 0.5f + Uniform(bulletSpreadMin, bulletSpreadMax);
        const float y = 0.5f + Uniform(bulletSpreadMin, bulletSpreadMax);
        Ray ray = camera->ViewportPointToRay(glm::vec2(x, y));
        RaycastHit hit;
        if (!Physics::Raycast(ray.origin, ray.direction, hit, 5000, ShotLayers())) continue;
        // OnRayCastHit reads these members, so each pellet has to be stored before the call. A
        // pellet that hits nothing has already been skipped.
        hitPoint = StoredHit::From(hit);
        hitPosition = hit.point;
        OnRayCastHit();
    }
}

// Only the hit object itself is asked; impact effects are the hit object's own business. The ray
// comes from the camera and reaches far, so a hit beyond the weapon's own reach (a knife's two metres)
// lands nothing.
void WeaponBehavior::OnRayCastHit() {
    SceneObject* object = hitPoint.object.get();
    if (!object) return;
    Transform* muzzle = bulletPoint ? bulletPoint.get() : &transform();
    // Measured in a straight line from the muzzle, not with the stored distance, which counts from
    // the ray's origin. A hit exactly at range still lands.
    if (glm::distance(muzzle->position(), hitPosition) > range) return;
    // The source passed on is the weapon's own transform, whereas bullets carry attackerTransform.
    if (IDamage* target = object->GetComponent<IDamage>())
        target->OnHit(damage, hitPosition, hitPoint.normal, &transform());
}

void WeaponBehavior::OnBulletSpawn() {
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance;
    Transform* muzzle = bulletPoint ? bulletPoint.get() : &transform();
    if (!pools) return;
    SceneObject* object = pools->SpawnFromPool(ammoType, muzzle->position(), glm::quat(1, 0, 0, 0), nullptr);
    // The round was already spent in FiringRoutine, so a pool that gives nothing still costs the
    // player a shot.
    if (!object) return;
    spawnedBullet = object;
    Bullet* bullet = object->GetComponent<Bullet>();
    if (!bullet) return;
    bulletInstance = bullet;
    // A pooled bullet may have flown before, so attacker, distance, direction and damage are all
    // written anew for each shot.
    bullet->attackerTransform = attackerTransform;
    bullet->Distance = range;
    Transform* target = attackTarget.get();
    if (!target || isPlayerControlled) {
        // Turns the muzzle itself toward the hit and leaves it turned, so whatever hangs from that
        // transform or reads its forward afterwards sees the new direction.
        muzzle->LookAt(hitPosition);
        bullet->Direction = muzzle->forward();
    } else {
        // Scattered around the target; upwards only, from its origin to s + 2 above it.
        const float s = bulletSpread;
        // With a bulletSpread of 2 the point lies up to 2 to either side on the world's X and Z
        // axes and 0 to 4 above the target's origin.
        const float dx = Uniform(-s, s);
        const float dy = Uniform(0, s + 2);
        const float dz = Uniform(-s, s);
        randomTargetPosition = target->position() + glm::vec3(dx, dy, dz);
        glm::vec3 d = randomTargetPosition - muzzle->position();
        // The length check avoids normalizing a zero vector when the scattered point falls on the
        // muzzle.
        bullet->Direction = glm::length(d) > 1e-6f ? glm::normalize(d) : muzzle->forward();
    }
    bullet->Damage = damage;
}

void WeaponBehavior::OnSpawnSpecialBullet() {
    Transform* muzzle = bulletPoint ? bulletPoint.get() : &transform();
    SceneObject* projectile = Instantiate(specialBulletTemplate, muzzle->position(), muzzle->rotation());
    if (!projectile) return;
    spawnedBullet = projectile;
    if (isPlayerControlled) {
        // FireAtPosition supplies mainCamera; a weapon fired only through Fire has none and falls
        // back to the scene's main camera.
        Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
        RaycastHit hit;
        if (camera) {
            Ray ray = camera->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
            // Cast anew through the screen centre instead of using the stored hit, with a reach of
            // 1000 and without the ShotLayers mask. If nothing is hit, attackTargetPosition stays
            // as it was.
            if (Physics::Raycast(ray.origin, ray.direction, hit, 1000)) attackTargetPosition = hit.point;
        }
    }
    if (ITarget* t = projectile->GetComponent<ITarget>())
        t->SetProjectile(damage, -muzzle->forward(), attackTargetPosition);
}

// ---- presentation helpers ---------------------------------------------------------------------------

void WeaponBehavior::PlayAnimation(const char* state) {
    if (Animator* a = animator.get()) a->Play(state);
}

// Needs no audioSource, unlike the shots of other shooters, and an unset clip is simply skipped.
void WeaponBehavior::PlayAtWeapon(const AssetRef<AudioClip>& clip, float volume) const {
    if (clip) AudioSource::PlayClipAtPoint(clip, transform().position(), volume);
}
