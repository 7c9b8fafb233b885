#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/audio/AudioWav.h"
#include "platform/core/Assets.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)),
      frequency_(std::clamp(frequency, 1000, 192000)),
      channels_(std::clamp(channels, 1, 2)),
      data_(std::move(data)) {
    data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, const std::string& file, std::string& error) {
    WavData wav;
    if (!DecodeWav(bytes, file, wav, error)) return nullptr;
    std::string name = std::filesystem::path(file).stem().string();
    return std::make_shared<AudioClip>(name, wav.frequency, wav.channels, std::move(wav.samples));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::string& bytes, const std::string& file, std::string& error) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                           ? -1
                           : stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
        std::free(pcm);
        error = file + ": not a mono or stereo Ogg Vorbis sound";
        return nullptr;
    }
    std::vector<float> data(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(pcm[i]) / 32768.0f;
    std::free(pcm);
    std::string name = std::filesystem::path(file).stem().string();
    return std::make_shared<AudioClip>(name, rate, channels, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& bytes, const std::string& file, std::string& error) {
    if (std::filesystem::path(file).extension() == ".ogg") return FromOgg(bytes, file, error);
    return FromWav(bytes, file, error);
}

// Without an extension the WAV is looked for first, then the Ogg of the same name.
std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path, std::string& error) {
    std::string assetPath = path;
    if (!std::filesystem::path(path).has_extension()) {
        assetPath = path + ".wav";
        if (!std::filesystem::exists(Assets::FullPath(assetPath)) && std::filesystem::exists(Assets::FullPath(path + ".ogg")))
            assetPath = path + ".ogg";
    }
    std::string file = Assets::FullPath(assetPath);
    auto bytes = Assets::ReadText(assetPath);
    if (!bytes) {
        error = file + ": cannot read the sound file";
        return nullptr;
    }
    return FromBytes(*bytes, file, error);
}
