/*
 * Replaces the object with its explosion effect, spawned unrotated at the object's own position.
 */
#include "weapons/ImpactExplode.h"

NF_REGISTER(ImpactExplode)

void ImpactExplode::Describe(TypeBuilder<ImpactExplode>& t) {
    t.Field("explosionTemplate", &ImpactExplode::explosionTemplate);
}

void ImpactExplode::OnCollisionEnter(const Collision&) {
    if (done_) return;
    // Set before spawning, so further contacts cannot produce a second explosion.
    done_ = true;
    if (explosionTemplate)
        SceneLoader::Instantiate(*explosionTemplate, transform().position(), glm::quat(1, 0, 0, 0));
    Destroy(&gameObject());
}
