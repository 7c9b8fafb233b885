/*
 * Keeps the enabled rooms in the order they were enabled and hands the last one's settings to the
 * mixer, or the default ones when none is left; each change to the list comes before the push,
 * because the push reads the list.
 */
#include "platform/audio/AudioReverb.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Audio.h"

NF_REGISTER(AudioReverb)

namespace {
std::vector<AudioReverb*>& Enabled() {
    static std::vector<AudioReverb*> list;
    return list;
}

void Refresh() {
    ReverbSettings s;  // off
    if (AudioReverb* r = AudioReverb::active()) s = r->Settings();
    Audio::mixer().SetReverb(s);
}
}  // namespace

void AudioReverb::Describe(TypeBuilder<AudioReverb>& t) {
    t.Field("decayTime", &AudioReverb::decayTime)
        .Field("damping", &AudioReverb::damping)
        .Field("wetLevel", &AudioReverb::wetLevel)
        .Field("preDelay", &AudioReverb::preDelay)
        .Op("Apply", &AudioReverb::Apply);
}

ReverbSettings AudioReverb::Settings() const {
    return {.enabled = true, .decayTime = decayTime, .damping = damping, .wetLevel = wetLevel, .preDelay = preDelay};
}

AudioReverb* AudioReverb::active() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioReverb::Apply() {
    if (active() == this) Refresh();
}

void AudioReverb::OnEnable() {
    // Erasing first keeps one entry per component and puts it at the back, which makes it the
    // active one.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    Audio::EnsureRunning();
    Refresh();
}

void AudioReverb::OnDisable() {
    std::erase(Enabled(), this);
    Refresh();
}

AudioReverb::~AudioReverb() {
    // A room that is no longer listed has no say in the mix, so the mixer is left alone.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) return;
    std::erase(Enabled(), this);
    Refresh();
}
