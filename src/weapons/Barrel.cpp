/*
 * Takes hits through two OnHit overloads that both end in Take(), which lowers health and calls
 * Explode() once it is used up. Explode() hurts the surroundings, tells listeners, places the
 * effects and destroys the object.
 */
#include "weapons/Barrel.h"

#include "mission/ObjectPoolingManager.h"
#include "mission/SharedEventManager.h"
#include "weapons/Blast.h"

NF_REGISTER(Barrel)

void Barrel::Describe(TypeBuilder<Barrel>& t) {
    // OnHit is overloaded, so the cast is needed to pick the version taking only the damage.
    t.Field("OnBarrelExplodeEvent", &Barrel::OnBarrelExplodeEvent)
        .Op("OnHit", static_cast<void (Barrel::*)(int)>(&Barrel::OnHit));
}

void Barrel::OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform*) {
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance)
        pools->SpawnFromPool("Metal", hitPoint, hitNormal);
    Take(damage);
}

void Barrel::OnHit(int damage) { Take(damage); }

void Barrel::Take(int damage) {
    // Gone at the end of this frame; later hits in the same frame (more pellets, more blasts) find
    // nothing left to set off.
    if (exploded_) return;
    // With 30 health, two hits of 20 leave 10 and then -10, and the second sets it off.
    health -= damage;
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnHitTarget.Invoke();
    if (health <= 0) Explode();
}

void Barrel::Explode() {
    // Must come before the blast. A neighbour set off by it can hit this barrel again before
    // Blast::Area() has renamed it, and the flag makes Take() return instead of exploding anew.
    exploded_ = true;
    gameObject().layer = 0;
    const glm::vec3 at = transform().position();
    Blast::Area(gameObject(), at, effectRadius, static_cast<int>(effectDamage), layerMask());
    OnBarrelExplodeEvent.Invoke();
    Blast::PlaceEffect(explosionTemplate, at);
    Blast::PlaceEffect(aftermathTemplate, at);
    PlayAudio(soundFx, at);
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnExplosion.Invoke();
    Destroy(&gameObject());
}
