#pragma once
// A pooled effect copy: shown by the pool, it hides itself again after `duration` seconds of game time.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class PooledObject : public Component {
public:
    float duration = 2;
    AssetRef<AudioClip> soundFx;
    Ref<Transform> pool;

    void Spawn(Transform* pool, float duration);
    const AssetRef<AudioClip>& GetClip() const { return soundFx; }
    void DestroyIt();

    static void Describe(TypeBuilder<PooledObject>& t);

protected:
    void OnEnable() override;
};
