/*
 * Plays footsteps, jumps, one-shots and random dialogue through one shared AudioSource, found in
 * Awake if none is assigned. Single footsteps step through a clip list by stepIndex, while the
 * footstep loop takes over the source's clip and loop flag until it is stopped. RunAutoDialogues
 * picks a starting line and starts the Chatter routine, which waits and calls PlayNextLine in
 * turn. Calls that need the source do nothing without it.
 */
#include "player/CharacterSound.h"

#include <random>

#include "platform/audio/AudioSource.h"
#include "platform/core/RandomStream.h"

NF_REGISTER(CharacterSound)

namespace {
std::mt19937& Rng() {
    // One generator serves all instances, so the draws of one character move the sequence on for
    // the others.
    static RandomStream rng(20240611u);
    return rng;
}
}  // namespace

void CharacterSound::Describe(TypeBuilder<CharacterSound>& t) {
    using S = CharacterSound;
    t.Field("Need_footstepsounds", &S::Need_footstepsounds)
        .Field("footStep_SFX", &S::footStep_SFX)
        .Field("footSteps_SFX", &S::footSteps_SFX)
        .Field("jump_Sfx", &S::jump_Sfx)
        .Field("dialogVolume", &S::dialogVolume)
        .Field("dialogues", &S::dialogues)
        .State("dialogIndex", &S::dialogIndex)
        .State("stepIndex", &S::stepIndex)
        .Field("audioSource", &S::audioSource)
        .Op("PlayFootStepSoundOneShot", &S::PlayFootStepSoundOneShot)
        .Op("PlayFootStepSound", &S::PlayFootStepSound)
        .Op("StopFootStepSound", &S::StopFootStepSound)
        .Op("PlayJumpSound", &S::PlayJumpSound)
        .Op("StopLoopSound", &S::StopLoopSound)
        .Op("RunAutoDialogues", &S::RunAutoDialogues);
}

void CharacterSound::Awake() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

// The index moves before the clip plays, so the first step heard is the set's second clip.
void CharacterSound::PlayFootStepSoundOneShot(float volume) {
    if (!Need_footstepsounds || footSteps_SFX.empty()) return;
    const int last = static_cast<int>(footSteps_SFX.size()) - 1;
    // With three clips and a start at 0 the order is 1, 2, 0, 1. A single clip stays at index 0,
    // and an index past the end returns to 0.
    stepIndex = stepIndex < last ? stepIndex + 1 : 0;
    if (auto* source = audioSource.get()) source->PlayOneShot(footSteps_SFX[static_cast<std::size_t>(stepIndex)], volume);
}

void CharacterSound::PlayFootStepSound() {
    if (!Need_footstepsounds) return;
    AudioSource* source = audioSource.get();
    if (!source) return;
    // The source is stopped before its clip is swapped, so the loop starts from the new clip.
    source->Stop();
    source->clip = footStep_SFX;
    source->loop = true;
    source->Play();
}

void CharacterSound::StopFootStepSound() {
    // The same gate as in PlayFootStepSound: a character without footsteps must not stop what else
    // its source is playing.
    if (!Need_footstepsounds) return;
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->Stop();
    source->clip = {};
    source->loop = false;
}

void CharacterSound::PlayJumpSound() {
    if (auto* source = audioSource.get()) source->PlayOneShot(jump_Sfx, 1);
}

void CharacterSound::PlayOneShot(const AssetRef<AudioClip>& clip, float volume) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->loop = false;
    source->PlayOneShot(clip, volume);
}

void CharacterSound::PlaySoundOnPoint(const AssetRef<AudioClip>& clip, const glm::vec3& point) {
    // Needs no audio source of its own, so it also works when audioSource is empty.
    if (clip) AudioSource::PlayClipAtPoint(clip, point, 1);
}

void CharacterSound::StopLoopSound() {
    auto* source = audioSource.get();
    if (!source) return;
    // Unlike StopFootStepSound, this ignores Need_footstepsounds and leaves the clip assigned.
    source->Stop();
    source->loop = false;
}

// A single line would only repeat itself, so chatter needs at least two.
void CharacterSound::RunAutoDialogues() {
    const int count = static_cast<int>(dialogues.size());
    if (count <= 1) return;
    // Both bounds are inclusive, so four lines give a start of 0, 1 or 2 and never the last line.
    dialogIndex = std::uniform_int_distribution<int>(0, count - 2)(Rng());
    chatter_.Start(this, Chatter());
}

Routine CharacterSound::Chatter() {
    // The object's state is checked only between lines. If it is inactive at that check, the
    // routine ends and needs another RunAutoDialogues call.
    while (gameObject().activeInHierarchy()) {
        co_await WaitForSeconds(std::uniform_real_distribution<float>(3.f, 6.f)(Rng()));
        PlayNextLine();
    }
}

// After the last line the index wraps to 0 and line 0 plays without advancing, so it comes twice.
void CharacterSound::PlayNextLine() {
    // The size is read again for each line because the list may have changed since the chatter
    // began.
    const int count = static_cast<int>(dialogues.size());
    if (count == 0) return;
    int line = 0;
    // With three lines and a start at 1, the lines play as 1, 2, 0, 0, 1, 2.
    if (dialogIndex >= 0 && dialogIndex < count) {
        line = dialogIndex++;
    } else {
        dialogIndex = 0;
    }
    if (auto* source = audioSource.get()) source->PlayOneShot(dialogues[static_cast<std::size_t>(line)], dialogVolume);
}
