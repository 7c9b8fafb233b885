#include "npc/JeepBehavior.h"

#include "mission/ObjectPoolingManager.h"
#include "mission/SharedEventManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "weapons/Blast.h"

NF_REGISTER(JeepBehavior)

void JeepBehavior::Describe(TypeBuilder<JeepBehavior>& t) {
    using J = JeepBehavior;
    t.Field("health", &J::health)
        .Field("maxHealth", &J::maxHealth)
        .Field("destroyRadius", &J::destroyRadius)
        .Field("deadBody", &J::deadBody)
        .Field("explosionTemplate", &J::explosionTemplate)
        .Field("aftermathTemplate", &J::aftermathTemplate)
        .Op("Explode", &J::Explode);
}

void JeepBehavior::Steer(float a) {
    if (a > kSteerDead)
        SetSteer(true, false);
    else if (a < -kSteerDead)
        SetSteer(false, true);
    else
        SetSteer(false, false);
}

void JeepBehavior::OnHit(int) { Log::Error("JeepBehavior: OnHit without a hit point is not implemented"); }

void JeepBehavior::OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3&, Transform*) {
    // Gone at the end of the frame: later pellets and blasts of the same frame find nothing to set off.
    if (exploded_) return;
    if (health - damage <= 0) {
        Explode();
        return;
    }
    health -= damage;
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance)
        pools->SpawnFromPool("Metal", hitPoint, glm::quat(1, 0, 0, 0));
}

void JeepBehavior::Explode() {
    if (exploded_) return;
    exploded_ = true;
    const glm::vec3 at = transform().position();
    const glm::quat rotation = transform().rotation();
    // Riders still aboard are thrown clear before the blast finds them, so it hurts them like anyone near.
    FreePassengers();
    // Soldiers and bodies: the player's side is not on these layers.
    Blast::Area(gameObject(), at, destroyRadius, kBlastDamage, Layers::GetMask({"Character", "Enemy"}), false);
    SharedEventManager* hub = SharedEventManager::Instance;
    if (hub) hub->OnExplosion.Invoke();
    Blast::PlaceEffect(explosionTemplate, at);
    Blast::PlaceEffect(aftermathTemplate, at);
    if (hub) hub->OnExplosion.Invoke();
    if (deadBody) {
        Instantiate(deadBody, at, rotation);
        Destroy(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

// Riders and the driver leave the jeep's hierarchy; one still riding stays where it sat.
void JeepBehavior::FreePassengers() {
    for (const Ref<Transform>& r : ridersObj)
        if (Transform* rider = r.get(); rider && rider->IsChildOf(&transform())) rider->SetParent(nullptr);
    if (Transform* driver = driverObj.get(); driver && driver->IsChildOf(&transform())) driver->SetParent(nullptr);
}
