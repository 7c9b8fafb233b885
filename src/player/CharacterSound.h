#pragma once
// A character's own sounds on its audio source: footsteps (single steps in turn, or a loop while
// running), jump, one-shot voice and hit sounds, sounds at a world point, and an optional chatter that
// plays dialogue lines at random intervals.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class AudioSource;

class CharacterSound : public Component {
public:
    bool Need_footstepsounds = false;
    AssetRef<AudioClip> footStep_SFX;
    std::vector<AssetRef<AudioClip>> footSteps_SFX;
    AssetRef<AudioClip> jump_Sfx;
    float dialogVolume = 0.5f;
    std::vector<AssetRef<AudioClip>> dialogues;
    int dialogIndex = 0;
    int stepIndex = 0;
    Ref<AudioSource> audioSource;

    void PlayFootStepSoundOneShot(float volume);
    void PlayFootStepSound();
    void StopFootStepSound();
    void PlayJumpSound();
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volume);
    void PlaySoundOnPoint(const AssetRef<AudioClip>& clip, const glm::vec3& point);
    void StopLoopSound();
    void RunAutoDialogues();

    static void Describe(TypeBuilder<CharacterSound>& t);

protected:
    void Awake() override;

private:
    Routine Chatter();
    void PlayNextLine();
    RoutineSlot chatter_;
};
