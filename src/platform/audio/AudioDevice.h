#pragma once
// Where the mix goes. The mixer runs on the game's frame loop and hands each frame's block over; a
// device either plays it (SDL) or drops it (silent), and playback advances the same either way.
#include <string>

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const std::string& name() const = 0;
    // True for a device that reaches speakers.
    virtual bool audible() const = 0;
    // One block of interleaved stereo floats at the mixer's rate.
    virtual void Submit(const float* interleaved, int frames) = 0;
};
