/*
 * Converts between WAV bytes and interleaved float samples, either a whole file at once or as a
 * recording that grows on disk. Decoding walks the RIFF chunks, lets ReadFormat vet the format
 * chunk and has ReadSamples turn the data chunk into floats; encoding builds a fixed 44-byte
 * header and appends samples through ToPcm16. The streaming writer starts with the same header
 * holding a zero data size, and PatchSizes later overwrites the two size fields in place. Its
 * write errors are remembered in failed_ and reported by Finish, so a caller has to check Finish
 * to know the recording is whole.
 */
#include "platform/audio/AudioWav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {
constexpr std::uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;
// The RIFF size field holds 36 plus the data size in 32 bits, so the data has to stay 36 bytes
// below the largest 32-bit value.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// The 36 counts what lies between the RIFF size field and the samples: 4 bytes of WAVE, 24 of
// format chunk and 8 of data chunk header. PatchSizes relies on this layout, with the sizes at
// bytes 4 and 40.
std::string Header(int frequency, int channels, std::uint64_t dataBytes) {
    std::string h;
    h += "RIFF";
    Put32(h, static_cast<std::uint32_t>(36 + dataBytes));
    h += "WAVEfmt ";
    Put32(h, 16);
    Put16(h, kFormatPcm);
    Put16(h, static_cast<std::uint16_t>(channels));
    Put32(h, static_cast<std::uint32_t>(frequency));
    Put32(h, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(h, static_cast<std::uint16_t>(channels * 2));
    Put16(h, 16);
    h += "data";
    Put32(h, static_cast<std::uint32_t>(dataBytes));
    return h;
}

struct Format {
    std::uint16_t code = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
};

// On true the format is one ReadSamples can handle, with a block size of 2, 4 or 8 bytes, so its
// division by blockAlign cannot be by zero.
bool ReadFormat(const unsigned char* p, std::uint32_t size, Format& f, std::string& why) {
    if (size < 16) return why = "format chunk is too short", false;
    f.code = U16(p);
    f.channels = U16(p + 2);
    f.rate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.code == kFormatExtensible) {
        if (size < 40) return why = "extensible format chunk is too short", false;
        f.code = U16(p + 24);  // first two bytes of the sub-format GUID
    }
    bool pcm16 = f.code == kFormatPcm && f.bits == 16, float32 = f.code == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32)
        return why = "unsupported sample format (code " + std::to_string(f.code) + ", " + std::to_string(f.bits) +
                     " bits); use 16-bit PCM",
               false;
    if (f.channels != 1 && f.channels != 2)
        return why = "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)", false;
    if (f.rate < 1000 || f.rate > 192000) return why = "implausible sample rate " + std::to_string(f.rate), false;
    if (f.blockAlign != f.channels * f.bits / 8) return why = "block size does not match the format", false;
    return true;
}

void ReadSamples(const unsigned char* p, std::size_t bytes, const Format& f, std::vector<float>& out) {
    std::size_t width = f.bits / 8;
    // With 16-bit stereo, 10 bytes hold 10 / 4 = 2 whole frames, so 4 samples.
    std::size_t count = bytes / f.blockAlign * f.channels;  // a trailing partial frame is dropped
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i, p += width) {
        if (f.code == kFormatPcm) {
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            out[i] = static_cast<std::int16_t>(U16(p)) / 32768.0f;
        } else {
            std::uint32_t bitsOf = U32(p);
            float v;
            std::memcpy(&v, &bitsOf, 4);
            out[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
    }
}
}  // namespace

// `out` is filled after all checks have passed, so a failed call leaves it as it was. The first
// data chunk ends the walk and later chunks are not read.
bool DecodeWav(std::string_view bytes, const std::string& file, WavData& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = file + ": " + why;
        return false;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");
    Format fmt;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= n) {
        std::uint32_t size = U32(p + at + 4);
        const unsigned char* body = p + at + 8;
        // Cannot wrap below zero, because the loop condition guarantees the 8 header bytes. Format
        // and data chunks compare their size with it before reading; a skipped chunk that claims
        // too much just ends the loop.
        std::size_t room = n - at - 8;
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            std::string why;
            if (size > room) return fail("truncated format chunk");
            if (!ReadFormat(body, size, fmt, why)) return fail(why);
            haveFormat = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (!haveFormat) return fail("sample data comes before the format chunk");
            if (size > room) return fail("truncated sample data (" + std::to_string(room) + " of " +
                                         std::to_string(size) + " bytes)");
            if (size < fmt.blockAlign) return fail("has no samples");
            out.frequency = static_cast<int>(fmt.rate);
            out.channels = fmt.channels;
            ReadSamples(body, size, fmt, out.samples);
            return true;
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t(size) + (size & 1);  // chunks are padded to even sizes
    }
    return fail(haveFormat ? "no sample data chunk" : "no format chunk");
}

std::int16_t ToPcm16(float v) {
    if (!(v == v)) return 0;  // NaN
    // The scale is 32767 so that +1 fits; -1 becomes -32767, and a decoded -32768 is therefore
    // written back one step closer to zero.
    float c = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(c));
}

std::string EncodeWav(const WavData& wav) {
    std::string s = Header(wav.frequency, wav.channels, wav.samples.size() * 2);
    s.reserve(s.size() + wav.samples.size() * 2);
    for (float v : wav.samples) Put16(s, static_cast<std::uint16_t>(ToPcm16(v)));
    return s;
}

bool WriteWavFile(const std::string& path, const WavData& wav, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string bytes = EncodeWav(wav);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

WavStreamWriter::~WavStreamWriter() {
    std::string ignored;
    Finish(ignored);
}

bool WavStreamWriter::Open(const std::string& path, int frequency, int channels, std::string& error) {
    Finish(error);
    error.clear();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = path + ": cannot create the file";
        return false;
    }
    path_ = path;
    channels_ = channels;
    frames_ = 0;
    patched_ = 0;
    failed_ = false;
    std::string h = Header(frequency, channels, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
    return true;
}

void WavStreamWriter::Append(const float* interleaved, std::size_t frames) {
    if (!file_ || failed_) return;
    std::size_t count = frames * static_cast<std::size_t>(channels_);
    // A block that would cross the limit is dropped whole and frames_ stays put, so the sizes in
    // the header keep matching the data.
    if ((frames_ + frames) * channels_ * 2 > kMaxDataBytes) return;  // the format tops out at 4 GB
    scratch_.resize(count);
    // Written in host order: little-endian, as on every machine the game targets.
    for (std::size_t i = 0; i < count; ++i) scratch_[i] = ToPcm16(interleaved[i]);
    if (std::fwrite(scratch_.data(), 2, count, file_) != count) failed_ = true;
    frames_ += frames;
    // Keep the header current every few seconds, so a run that never reaches Finish still plays.
    if (frames_ - patched_ >= kPatchEveryFrames && !PatchSizes()) failed_ = true;
}

bool WavStreamWriter::PatchSizes() {
    std::uint64_t dataBytes = frames_ * static_cast<std::uint64_t>(channels_) * 2;
    std::string riffSize, dataSize;
    Put32(riffSize, static_cast<std::uint32_t>(36 + dataBytes));
    Put32(dataSize, static_cast<std::uint32_t>(dataBytes));
    // Seeking back to the end lets the next Append continue after the samples, and the flush hands
    // header and samples to the system, so the file can be played even if the process dies later.
    bool ok = std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(riffSize.data(), 1, 4, file_) == 4 &&
              std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(dataSize.data(), 1, 4, file_) == 4 &&
              std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
    patched_ = frames_;
    return ok;
}

bool WavStreamWriter::Finish(std::string& error) {
    if (!file_) return true;
    bool ok = !failed_ && PatchSizes();
    // fclose comes first in the expression so the file is closed even after an earlier failure.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) error = path_ + ": writing the recording failed";
    return ok;
}
