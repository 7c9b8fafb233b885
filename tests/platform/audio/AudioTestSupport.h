#pragma once
// Clips and measurements shared by the audio tests.
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

// A constant level: every mixed sample is exactly level x gain, which makes gains easy to read back.
inline std::shared_ptr<AudioClip> SteadyClip(float seconds, float level = 0.25f, int frequency = 48000) {
    std::vector<float> data(static_cast<std::size_t>(std::lround(seconds * frequency)), level);
    return std::make_shared<AudioClip>("steady", frequency, 1, std::move(data));
}

struct StereoLevel {
    float left = 0, right = 0;
};

// Mean absolute level of each channel of an interleaved stereo block.
inline StereoLevel MeanLevel(std::span<const float> block) {
    StereoLevel l;
    std::size_t frames = block.size() / 2;
    if (frames == 0) return l;
    for (std::size_t i = 0; i < frames; ++i) {
        l.left += std::fabs(block[2 * i]);
        l.right += std::fabs(block[2 * i + 1]);
    }
    l.left /= static_cast<float>(frames);
    l.right /= static_cast<float>(frames);
    return l;
}
