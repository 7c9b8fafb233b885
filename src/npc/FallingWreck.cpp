/*
 * Start hands the wreck's body over to physics and sets its time limit; breaking it can end it
 * sooner and is also offered to scene data as an operation.
 */
#include "npc/FallingWreck.h"

#include "mission/SharedEventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"

NF_REGISTER(FallingWreck)

void FallingWreck::Describe(TypeBuilder<FallingWreck>& t) {
    using F = FallingWreck;
    t.Field("torque", &F::torque)
        .Field("useGravity", &F::useGravity)
        .Field("groundCollision", &F::groundCollision)
        .Field("destroyTime", &F::destroyTime)
        .Field("brokenTemplate", &F::brokenTemplate)
        .Field("soundFX", &F::soundFX)
        .Op("Break", &F::Break);
}

void FallingWreck::Start() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->isKinematic = false;  // what carried it (a flight, an animation) lets go
        body->useGravity = useGravity;
        body->AddTorque(transform().up() * torque);
    }
    // A wreck that reaches this limit unbroken just disappears, with no pieces, explosion or
    // sound.
    Destroy(&gameObject(), destroyTime);
}

void FallingWreck::Break() {
    // Two contacts in one step would break it twice.
    if (broken_) return;
    // Set before the explosion event goes out, so a listener that calls back into this method
    // finds the wreck already broken.
    broken_ = true;
    const Transform& t = transform();
    if (brokenTemplate) Instantiate(brokenTemplate, t.position(), t.rotation());
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnExplosion.Invoke();
    if (soundFX) AudioSource::PlayClipAtPoint(soundFX, t.position(), 1);
    Destroy(&gameObject());
}
