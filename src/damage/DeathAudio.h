#pragma once
// A corpse's death cry: one of its clips, once, when it appears.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;

class DeathAudio : public Component {
public:
    Ref<AudioSource> audioSource;
    std::vector<AssetRef<AudioClip>> clips;

    static void Describe(TypeBuilder<DeathAudio>& t);

protected:
    void OnEnable() override;
};
