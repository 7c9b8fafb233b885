#pragma once
// The fire bottle: bursts on its first collision into a burning splash and a scatter of burning shards
// that set fire zones where they land. No blast of its own and no shake.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class Molotov : public Component {
public:
    int damage = 150;
    float duration = 3;
    float effectRadius = 5;
    Ref<SceneObject> fireHitEffect;
    AssetRef<AudioClip> soundFx;
    TemplateRef shardsTemplate;
    std::vector<std::string> effectOnLayer;

    static constexpr int kShards = 10;

    void OnExplosion();

    static void Describe(TypeBuilder<Molotov>& t);

protected:
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool burst_ = false;
};
