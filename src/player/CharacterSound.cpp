#include "player/CharacterSound.h"

#include "platform/AudioSource.h"

NF_REGISTER(CharacterSound)

void CharacterSound::Describe(TypeBuilder<CharacterSound>& t) {
    t.Field("Need_footstepsounds", &CharacterSound::Need_footstepsounds)
        .Field("footStep_SFX", &CharacterSound::footStep_SFX)
        .Field("footSteps_SFX", &CharacterSound::footSteps_SFX)
        .Field("jump_Sfx", &CharacterSound::jump_Sfx)
        .Op("PlayFootStepSoundOneShot", &CharacterSound::PlayFootStepSoundOneShot)
        .Op("PlayJumpSound", &CharacterSound::PlayJumpSound)
        .Op("StopLoopSound", &CharacterSound::StopLoopSound);
}

void CharacterSound::Awake() { audioSource = GetComponent<AudioSource>(); }

// The index moves before the clip plays, so the first step heard is the set's second clip.
void CharacterSound::PlayFootStepSoundOneShot(float volume) {
    if (!Need_footstepsounds || footSteps_SFX.empty()) return;
    const int last = static_cast<int>(footSteps_SFX.size()) - 1;
    stepIndex = stepIndex < last ? stepIndex + 1 : 0;
    if (auto* source = audioSource.get()) source->PlayOneShot(footSteps_SFX[static_cast<std::size_t>(stepIndex)], volume);
}

void CharacterSound::PlayJumpSound() {
    if (auto* source = audioSource.get()) source->PlayOneShot(jump_Sfx, 1);
}

void CharacterSound::StopLoopSound() {
    auto* source = audioSource.get();
    if (!source) return;
    source->Stop();
    source->loop = false;
}
