/*
 * Shows an effect copy for a limited time: enabling it restarts its particles, sound and hide
 * timer, so Spawn has to set the duration before the object is activated.
 */
#include "mission/PooledObject.h"

#include "mission/SpawnedObject.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(PooledObject)

void PooledObject::Describe(TypeBuilder<PooledObject>& t) {
    t.Field("duration", &PooledObject::duration)
        .Field("soundFx", &PooledObject::soundFx)
        .Field("pool", &PooledObject::pool)
        .Op("DestroyIt", &PooledObject::DestroyIt);
}

void PooledObject::Spawn(Transform* p, float d) {
    pool = p;
    duration = d;
}

void PooledObject::OnEnable() {
    // Drops a timer left from an earlier showing: with duration 2, shown at 0 and again at 1.5,
    // the copy hides at 3.5, not at 2.
    CancelInvoke("DestroyIt");
    Invoke("DestroyIt", duration);
    ReplayParticles(gameObject());
    if (soundFx) AudioSource::PlayClipAtPoint(soundFx, transform().position(), 1);
}

void PooledObject::DestroyIt() {
    if (Transform* p = pool.get()) transform().SetParent(p);
    gameObject().SetActive(false);
}
