/*
 * Breaks a thrown bottle into a splash and a ring of shards, then removes it. The first collision
 * leads to OnExplosion, which can also be called by name; burst_ lets only the first of these
 * calls through.
 */
#include "weapons/Molotov.h"

#include <random>

#include "platform/audio/AudioSource.h"
#include "platform/core/RandomStream.h"
#include "platform/physics/Physics.h"

NF_REGISTER(Molotov)

namespace {
float Spread() {
    // One generator with a fixed seed serves every bottle, so the sequence of scatter values
    // repeats from run to run.
    static RandomStream rng(20261224u);
    // The distribution leaves out its upper bound; moving that bound to the next float above 1
    // lets 1 itself come up.
    return std::uniform_real_distribution<float>(-1.0f, std::nextafter(1.0f, 2.0f))(rng.engine());
}
}  // namespace

void Molotov::Describe(TypeBuilder<Molotov>& t) {
    t.Field("damage", &Molotov::damage)
        .Field("duration", &Molotov::duration)
        .Field("effectRadius", &Molotov::effectRadius)
        .Field("fireHitEffect", &Molotov::fireHitEffect)
        .Field("soundFx", &Molotov::soundFx)
        .Field("shardsTemplate", &Molotov::shardsTemplate)
        .Field("effectOnLayer", &Molotov::effectOnLayer)
        .Op("OnExplosion", &Molotov::OnExplosion);
}

void Molotov::OnCollisionEnter(const Collision&) {
    if (burst_) return;
    // Switched off before the shards appear at the same spot, so they do not collide with the
    // bottle.
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
    OnExplosion();
}

void Molotov::OnExplosion() {
    if (burst_) return;
    burst_ = true;
    const glm::vec3 at = transform().position();
    if (SceneObject* splash = fireHitEffect.get()) {
        splash->SetActive(true);
        // Detached so that it outlives the bottle if it is a child of it. The rotation is reset
        // afterwards, which leaves the splash upright however the bottle was tumbling.
        splash->transform().SetParent(nullptr);
        splash->transform().SetRotation(glm::quat(1, 0, 0, 0));
    }
    if (shardsTemplate) {
        for (int i = 0; i < kShards; ++i) {
            SceneObject* shard = SceneLoader::Instantiate(*shardsTemplate, at, glm::quat(1, 0, 0, 0));
            if (!shard) break;
            // Doubling the -1 to 1 value gives a sideways push of -2 to 2 on each axis, against a
            // constant 0.2 upwards.
            const float x = 2 * Spread();
            const float z = 2 * Spread();
            if (auto* body = shard->GetComponent<Rigidbody>()) body->AddForce({x, 0.2f, z});
        }
    }
    if (soundFx) AudioSource::PlayClipAtPoint(soundFx, at, 1);
    Destroy(&gameObject());
}
