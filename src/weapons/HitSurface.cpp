/*
 * Answers a shot by spawning the pooled effect that the material's subclass names, oriented by the
 * hit normal.
 */
#include "weapons/HitSurface.h"

#include "mission/ObjectPoolingManager.h"

void HitSurface::OnHit(int, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform*) {
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance)
        pools->SpawnFromPool(EffectTag(), hitPoint, hitNormal, nullptr);
}
