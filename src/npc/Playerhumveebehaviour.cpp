/*
 * Publishes the most recently awakened instance through a static pointer.
 */
#include "npc/Playerhumveebehaviour.h"

NF_REGISTER(Playerhumveebehaviour)

void Playerhumveebehaviour::Describe(TypeBuilder<Playerhumveebehaviour>& t) {
    t.Field("pause_humvee", &Playerhumveebehaviour::pause_humvee).Field("speed", &Playerhumveebehaviour::speed);
}

void Playerhumveebehaviour::Awake() { instance = this; }

void Playerhumveebehaviour::OnDestroy() {
    // A later Awake may have taken the pointer over, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}
