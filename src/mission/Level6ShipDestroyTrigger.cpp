/*
 * Plays a fixed sequence of blasts when the object tagged "kiesha" enters the volume.
 * OnTriggerEnter starts the routine in the destroy_ slot, which also tells whether one is still
 * running. Each blast goes through Blast, which raises the hub's explosion event and then shows
 * that blast's effects.
 */
#include "mission/Level6ShipDestroyTrigger.h"

#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"

NF_REGISTER(Level6ShipDestroyTrigger)

void Level6ShipDestroyTrigger::Describe(TypeBuilder<Level6ShipDestroyTrigger>& t) {
    using L = Level6ShipDestroyTrigger;
    t.Field("shipAnimator", &L::shipAnimator)
        .Field("explosionEffect1", &L::explosionEffect1)
        .Field("explosionEffect2", &L::explosionEffect2)
        .Field("explosionEffect3", &L::explosionEffect3)
        .Field("Enableobjectafterdistruction", &L::Enableobjectafterdistruction);
}

void Level6ShipDestroyTrigger::OnTriggerEnter(Collider& other) {
    // One sinking at a time: her second step into the volume does not blow the ship up twice over.
    if (other.gameObject().tag != "kiesha" || destroy_.running()) return;
    destroy_.Start(this, Destroy());
}

namespace {
void Show(const std::vector<Ref<SceneObject>>& objects) {
    for (auto& o : objects)
        if (o) o->SetActive(true);
}
// The effects are shown even when there is no hub; only the event is skipped.
void Blast(const std::vector<Ref<SceneObject>>& effects) {
    if (SharedEventManager::Instance) SharedEventManager::Instance->OnExplosion.Invoke();
    Show(effects);
}
}  // namespace

// Times from the start: effects 1 at 0 s, ship animator on at 1 s, effects 3 at 1.5 s, effects 2
// at 2.5 s, and the last objects at 4.5 s. The lists play in the order 1, 3, 2.
Routine Level6ShipDestroyTrigger::Destroy() {
    Blast(explosionEffect1);
    co_await WaitForSeconds(1);
    if (Animator* a = shipAnimator.get()) a->SetEnabled(true);
    co_await WaitForSeconds(0.5f);
    Blast(explosionEffect3);
    co_await WaitForSeconds(1);
    Blast(explosionEffect2);
    co_await WaitForSeconds(2);
    Show(Enableobjectafterdistruction);
}
