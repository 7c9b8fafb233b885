#pragma once
// WAV files: 16-bit PCM (and 32-bit float) mono or stereo, read into interleaved floats in [-1, 1];
// written as 16-bit PCM. Depends on the standard library only, so the sound tool can share it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct WavData {
    int frequency = 48000;
    int channels = 1;
    std::vector<float> samples;  // interleaved
};

// Parses a whole file's bytes; on failure returns false with `error` naming `file` and what is wrong.
bool DecodeWav(std::string_view bytes, const std::string& file, WavData& out, std::string& error);
// A 16-bit PCM file; samples are clamped to [-1, 1] and rounded.
std::string EncodeWav(const WavData& wav);
bool WriteWavFile(const std::string& path, const WavData& wav, std::string& error);
std::int16_t ToPcm16(float v);

// Appends 16-bit PCM to a file as it goes, so a long run never holds its whole recording in memory.
// The header sizes are brought up to date every few seconds and on Finish.
class WavStreamWriter {
public:
    WavStreamWriter() = default;
    ~WavStreamWriter();
    WavStreamWriter(const WavStreamWriter&) = delete;
    WavStreamWriter& operator=(const WavStreamWriter&) = delete;

    bool Open(const std::string& path, int frequency, int channels, std::string& error);
    void Append(const float* interleaved, std::size_t frames);
    // Writes the final sizes and closes; false when anything failed along the way.
    bool Finish(std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t frames() const { return frames_; }
    const std::string& path() const { return path_; }

    static constexpr std::uint64_t kPatchEveryFrames = 4 * 48000;

private:
    bool PatchSizes();
    std::FILE* file_ = nullptr;
    std::string path_;
    int channels_ = 2;
    std::uint64_t frames_ = 0;
    std::uint64_t patched_ = 0;
    bool failed_ = false;
    std::vector<std::int16_t> scratch_;
};
