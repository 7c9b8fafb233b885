#pragma once
// A burning shard of a fire bottle: every knock hurts what it hits and lights its fire zone.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MolotovShard : public Component {
public:
    static constexpr int kDamage = 60;
    Ref<SceneObject> fireObject;

    static void Describe(TypeBuilder<MolotovShard>& t);

protected:
    void OnCollisionEnter(const Collision& collision) override;
};
