/*
 * Adds up the frames of dropped blocks; a negative count would wrap the unsigned total, so it is
 * skipped.
 */
#include "platform/backends/headless/SilentAudioDevice.h"

const std::string& SilentAudioDevice::name() const {
    static const std::string kName = "silent";
    return kName;
}

void SilentAudioDevice::Submit(const float*, int frames) {
    if (frames > 0) frames_ += static_cast<std::uint64_t>(frames);
}
