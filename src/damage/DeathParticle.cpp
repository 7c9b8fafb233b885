/*
 * Start schedules Launch by its registered name. The position is read when Launch runs, so the
 * burst appears where the corpse is then, not where it started.
 */
#include "damage/DeathParticle.h"

NF_REGISTER(DeathParticle)

void DeathParticle::Describe(TypeBuilder<DeathParticle>& t) {
    t.Field("deadParticle", &DeathParticle::deadParticle).Field("delay", &DeathParticle::delay).Op("Launch", &DeathParticle::Launch);
}

void DeathParticle::Start() { Invoke("Launch", delay); }

// The template keeps its own rotation.
void DeathParticle::Launch() {
    if (SceneObject* burst = Instantiate(deadParticle)) burst->transform().SetPosition(transform().position());
}
