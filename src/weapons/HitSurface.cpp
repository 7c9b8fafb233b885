#include "weapons/HitSurface.h"

#include "mission/ObjectPoolingManager.h"

NF_REGISTER(Wood)
NF_REGISTER(Metal)
NF_REGISTER(Building)

void HitSurface::OnHit(int, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform*) {
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance)
        pools->SpawnFromPool(EffectTag(), hitPoint, hitNormal, nullptr);
}
