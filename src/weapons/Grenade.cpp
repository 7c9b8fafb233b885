#include "weapons/Grenade.h"

#include "platform/core/Layers.h"
#include "weapons/Blast.h"

NF_REGISTER(Grenade)

void Grenade::Describe(TypeBuilder<Grenade>& t) {
    t.Field("damage", &Grenade::damage)
        .Field("duration", &Grenade::duration)
        .Field("effectRadius", &Grenade::effectRadius)
        .Field("soundFx", &Grenade::soundFx)
        .Field("explosionTemplate", &Grenade::explosionTemplate)
        .Field("effectOnLayer", &Grenade::effectOnLayer)
        .Op("OnExplosion", &Grenade::OnExplosion);
}

void Grenade::Awake() { Invoke("OnExplosion", duration); }

void Grenade::OnExplosion() {
    // A blast that sets this one off by name in the same frame must not make it go off twice.
    if (exploded_) return;
    exploded_ = true;
    const glm::vec3 at = transform().position();
    Blast::Area(gameObject(), at, effectRadius, damage, Layers::GetMask(effectOnLayer));
    Blast::Show(explosionTemplate, soundFx, at);
    Destroy(&gameObject());
}
