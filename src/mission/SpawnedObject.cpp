/*
 * Each activation starts a fresh countdown and restarts the effects; at its end the object is
 * parked and deactivated, ready to be shown again.
 */
#include "mission/SpawnedObject.h"

#include "platform/render/ParticleSystem.h"

NF_REGISTER(SpawnedObject)

void SpawnedObject::Describe(TypeBuilder<SpawnedObject>& t) {
    t.Field("duration", &SpawnedObject::duration)
        .Field("pool", &SpawnedObject::pool)
        .Op("DestroyIt", &SpawnedObject::DestroyIt);
}

// Call this before activating the object, because OnEnable reads the duration when it schedules.
void SpawnedObject::Spawn(Transform* p, float d) {
    pool = p;
    duration = d;
}

void SpawnedObject::OnEnable() {
    // A countdown left over from an earlier showing would otherwise hide this one too soon.
    CancelInvoke("DestroyIt");
    Invoke("DestroyIt", duration);
    ReplayParticles(gameObject());
}

void SpawnedObject::DestroyIt() {
    if (Transform* p = pool.get()) transform().SetParent(p);
    gameObject().SetActive(false);
}

void ReplayParticles(SceneObject& root) {
    for (ParticleSystem* ps : root.GetComponentsInChildren<ParticleSystem>()) {
        if (!ps->playOnAwake) continue;
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
}
