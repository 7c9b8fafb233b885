/*
 * Passes damage to whatever the shard knocks against and switches on its fire object. There is no
 * once-only guard, so later knocks deal damage again.
 */
#include "weapons/MolotovShard.h"

#include "damage/IDamage.h"
#include "platform/physics/Physics.h"

NF_REGISTER(MolotovShard)

void MolotovShard::Describe(TypeBuilder<MolotovShard>& t) { t.Field("fireObject", &MolotovShard::fireObject); }

void MolotovShard::OnCollisionEnter(const Collision& collision) {
    // Prefers the object that carries the collider, which may be a child of the collision's own
    // object.
    SceneObject* hit = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (hit)
        if (IDamage* d = hit->GetComponent<IDamage>())
            d->OnHit(kDamage, hit->transform().position(), glm::vec3(0), &transform());
    if (SceneObject* fire = fireObject.get()) fire->SetActive(true);
}
