#include "mission/humveestop.h"

#include "npc/Playerhumveebehaviour.h"
#include "platform/physics/Collider.h"

NF_REGISTER(humveestop)

void humveestop::Describe(TypeBuilder<humveestop>& t) {
    using H = humveestop;
    t.Field("speedFast", &H::speedFast)
        .Field("speedSlow", &H::speedSlow)
        .Field("FastSpeed", &H::FastSpeed)
        .Field("SlowSpeed", &H::SlowSpeed);
}

void humveestop::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Machine") return;
    if (Playerhumveebehaviour::instance) Playerhumveebehaviour::instance->pause_humvee = true;
    // The collider may be a part of the vehicle's body: look where the body is too.
    auto* humvee = other.gameObject().GetComponentInParent<Playerhumveebehaviour>();
    if (!humvee) return;
    if (speedFast) humvee->speed = FastSpeed;
    if (speedSlow) humvee->speed = SlowSpeed;
}
