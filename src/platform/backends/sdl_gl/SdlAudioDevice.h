#pragma once
// The SDL2 sound output: blocks from the frame loop are queued on the device, with a small cushion so
// frame-time jitter does not starve it and a cap so latency never builds up.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"

class SdlAudioDevice final : public AudioDevice {
public:
    // Null, with `error` saying why, when SDL has no output that opens (no sound card, no server).
    static std::unique_ptr<SdlAudioDevice> Open(int rate, std::string& error);
    ~SdlAudioDevice() override;

    const std::string& name() const override { return name_; }
    bool audible() const override { return audible_; }
    void Submit(const float* interleaved, int frames) override;
    // Frames waiting to be played.
    std::uint32_t queuedFrames() const;

    static constexpr double kCushionSeconds = 0.04;
    static constexpr double kMaxLatencySeconds = 0.25;

private:
    SdlAudioDevice(std::uint32_t id, int rate, std::string name, bool audible);
    std::uint32_t id_;
    int rate_;
    std::string name_;
    bool audible_;
};
