/*
 * Picks a random lifetime on Awake, then deals fixed damage on trigger entry.
 */
#include "weapons/FireBehavior.h"

#include <random>

#include "damage/IDamage.h"
#include "platform/core/RandomStream.h"
#include "platform/physics/Collider.h"

NF_REGISTER(FireBehavior)

void FireBehavior::Awake() {
    // Shared by all fires: a stream for each would start from the same seed and give equal
    // lifetimes.
    static RandomStream rng(20261225u);
    const float life = std::uniform_real_distribution<float>(kShortest, kLongest)(rng.engine());
    Destroy(&gameObject(), life);
}

void FireBehavior::OnTriggerEnter(Collider& other) {
    if (IDamage* d = other.gameObject().GetComponent<IDamage>())
        d->OnHit(kDamage, other.transform().position(), glm::vec3(0), &transform());
}
