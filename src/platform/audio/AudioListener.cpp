/*
 * Keeps enabled listeners in the order they were enabled, the last being the active one, so
 * disabling or destroying it hands hearing back to the one before.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Audio.h"

NF_REGISTER(AudioListener)

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

AudioListener* AudioListener::active() { return Enabled().empty() ? nullptr : Enabled().back(); }

AudioListener::~AudioListener() { std::erase(Enabled(), this); }

void AudioListener::OnEnable() {
    // Erasing first leaves no duplicate entry behind.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    Audio::EnsureRunning();
}

void AudioListener::OnDisable() { std::erase(Enabled(), this); }
