#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

NF_REGISTER(AudioListener)

namespace {
// A run after a reset hears everything at full volume, unpaused, with no voice of the last run left.
void ResetHearing() {
    AudioListener::volume = 1;
    AudioListener::pause = false;
    Audio::StopAll();
}
}  // namespace
NF_ON_ENGINE_RESET(ResetHearing)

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
