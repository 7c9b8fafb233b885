#pragma once
// A sound: interleaved float samples with their rate and channel count. Loaded from a WAV file in the
// asset folder (an AssetRef<AudioClip> field is authored as "sounds/rifle_shot.wav"; the extension may
// be left out) or built in code. Clips are immutable once made, so voices can share them.
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    // Data is interleaved; frequency and channels are clamped to what the mixer accepts.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames per channel.
    int samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

    // Assets::Load<AudioClip>: reads the WAV at the asset path; null with `error` naming the file.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path, std::string& error);
    // A clip from a WAV file's bytes (`file` names it in errors).
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, const std::string& file, std::string& error);

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> data_;
};
