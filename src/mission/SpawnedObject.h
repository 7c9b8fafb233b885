#pragma once
// A self-hiding copy of the simple pool: each time it is shown it hides itself again after `duration`
// seconds of game time, going back under `pool` when one is set.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class SpawnedObject : public Component {
public:
    float duration = 2;
    Ref<Transform> pool;

    void Spawn(Transform* pool, float duration);
    void DestroyIt();

    static void Describe(TypeBuilder<SpawnedObject>& t);

protected:
    void OnEnable() override;
};

// Restarts the particle systems (those that play by themselves) of a copy shown again, so a reused
// effect plays from its beginning instead of showing whatever was left of its last showing.
void ReplayParticles(SceneObject& root);
