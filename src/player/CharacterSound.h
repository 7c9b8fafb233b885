#pragma once
// A character's own sounds on its audio source: footsteps, jump, loops.
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Assets.h"
#include "platform/Reflect.h"
#include "platform/Scene.h"

class AudioSource;

class CharacterSound : public Component {
public:
    bool Need_footstepsounds = false;
    AssetRef<AudioClip> footStep_SFX;
    std::vector<AssetRef<AudioClip>> footSteps_SFX;
    AssetRef<AudioClip> jump_Sfx;
    int stepIndex = 0;
    Ref<AudioSource> audioSource;

    void PlayFootStepSoundOneShot(float volume);
    void PlayJumpSound();
    void StopLoopSound();
    // TODO: the looping footstep, one-shots and point sounds, and the chatter routine.

    static void Describe(TypeBuilder<CharacterSound>& t);

protected:
    void Awake() override;
};
