#pragma once
// Menu button sounds: a new one cuts the one playing, so quick taps never pile up.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"

inline void PlayButtonSound(AudioSource* source, const AssetRef<AudioClip>& clip) {
    if (!source || !clip) return;
    source->Stop();
    source->clip = clip;
    source->loop = false;
    source->Play();
}
