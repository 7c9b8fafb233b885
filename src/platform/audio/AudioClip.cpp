/*
 * Builds clips from sample data or WAV files; both loaders end in the constructor, which forces
 * rate, channel count and data length into a form the mixer can index.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioWav.h"
#include "platform/core/Assets.h"

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)),
      frequency_(std::clamp(frequency, 1000, 192000)),
      channels_(std::clamp(channels, 1, 2)),
      data_(std::move(data)) {
    // Drops a trailing partial frame, so 7 floats of stereo become 6 and each frame has a right
    // sample to read. The clamped channels_ is used, which cannot be zero.
    data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, const std::string& file, std::string& error) {
    WavData wav;
    if (!DecodeWav(bytes, file, wav, error)) return nullptr;
    std::string name = std::filesystem::path(file).stem().string();
    return std::make_shared<AudioClip>(name, wav.frequency, wav.channels, std::move(wav.samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path, std::string& error) {
    std::string assetPath = std::filesystem::path(path).has_extension() ? path : path + ".wav";
    std::string file = Assets::FullPath(assetPath);
    auto bytes = Assets::ReadText(assetPath);
    if (!bytes) {
        error = file + ": cannot read the sound file";
        return nullptr;
    }
    return FromWav(*bytes, file, error);
}
