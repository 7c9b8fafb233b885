#pragma once
// The device used headless and whenever no sound device opens: it takes every block and drops it, so
// the game clock, not a sound card, paces playback.
#include <cstdint>

#include "platform/audio/AudioDevice.h"

class SilentAudioDevice final : public AudioDevice {
public:
    const std::string& name() const override;
    bool audible() const override { return false; }
    void Submit(const float* interleaved, int frames) override;
    std::uint64_t framesSubmitted() const { return frames_; }

private:
    std::uint64_t frames_ = 0;
};
