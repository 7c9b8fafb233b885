/*
 * Checks WAV encoding and decoding, clip loading through the asset folder and the streaming
 * writer. The reader is tested on files built byte by byte here as well as on encoded ones, so a
 * mistake shared by reader and writer would still show. Failures must return false with an error
 * that names the file. The streaming test also reads a recording that has not been finished, whose
 * header covers only part of the samples.
 */
#include "platform/audio/AudioWav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "support/TempFolder.h"

namespace {
// WAV numbers are stored low byte first whatever the host's byte order, so 16 becomes the bytes 10
// 00 00 00.
std::string U32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
std::string U16(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A hand-built file, so the reader is checked against the format rather than against our writer.
std::string File(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  const std::string& data, const std::string& extraChunk = "") {
    // These fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the chunk size written below. The
    // byte rate is rate * channels * bits / 8, so 44100 Hz mono at 16 bits gives 88200.
    std::string fmt = U16(format) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) +
                      U16(static_cast<std::uint16_t>(channels * bits / 8)) + U16(bits);
    // The extra chunk goes between format and data, so the reader has to step over it by its size.
    // Without one, the samples start at byte 44.
    std::string body = "WAVEfmt " + U32(16) + fmt + extraChunk + "data" + U32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + U32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(AudioWav, RoundTripsMonoAndStereo) {
    for (int channels : {1, 2}) {
        WavData in;
        in.frequency = 22050;
        in.channels = channels;
        for (int i = 0; i < 1000 * channels; ++i) in.samples.push_back(std::sin(i * 0.05f) * 0.9f);
        // These two samples are one more frame in stereo and two in mono, so the data stays a
        // whole number of frames either way.
        in.samples.push_back(1.5f);  // clamps
        in.samples.push_back(-1.5f);
        std::string bytes = EncodeWav(in);
        EXPECT_EQ(bytes.size(), 44 + in.samples.size() * 2);
        WavData out;
        std::string error;
        ASSERT_TRUE(DecodeWav(bytes, "x.wav", out, error)) << error;
        EXPECT_EQ(out.frequency, 22050);
        EXPECT_EQ(out.channels, channels);
        ASSERT_EQ(out.samples.size(), in.samples.size());
        // Stops before the two clamped samples, which are checked separately. The tolerance is two
        // 16-bit steps, enough for the rounding on the way in and out.
        for (std::size_t i = 0; i + 2 < in.samples.size(); ++i) ASSERT_NEAR(out.samples[i], in.samples[i], 2.0 / 32768);
        EXPECT_NEAR(out.samples[in.samples.size() - 2], 1, 1e-4);
        EXPECT_NEAR(out.samples.back(), -1, 1e-4);
    }
}

TEST(AudioWav, ReadsPcmAndFloatFilesWithOtherChunksAround) {
    // Samples are signed 16-bit values over 32768: 0x4000 is 16384, giving 0.5, and 0xC000 is
    // -16384 in two's complement, giving -0.5.
    std::string pcm = U16(0x4000) + U16(0xC000);  // +0.5, -0.5
    // The size field says 3 and leaves out the padding byte. A reader that skipped only 3 bytes
    // would look for the next chunk one byte early and miss the data.
    std::string odd = "LIST" + U32(3) + "abc" + std::string(1, '\0');  // odd size, padded
    WavData out;
    std::string error;
    ASSERT_TRUE(DecodeWav(File(1, 1, 44100, 16, pcm, odd), "a.wav", out, error)) << error;
    EXPECT_EQ(out.samples, (std::vector<float>{0.5f, -0.5f}));
    // Float files can hold values beyond full scale; -2 must come back as -1.
    float f[2] = {0.25f, -2.0f};
    std::string floats(reinterpret_cast<const char*>(f), 8);
    ASSERT_TRUE(DecodeWav(File(3, 2, 48000, 32, floats), "b.wav", out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.samples, (std::vector<float>{0.25f, -1.0f}));
}

TEST(AudioWav, BrokenFilesFailNamingTheFileAndTheFault) {
    // The good file is 244 bytes, and cutting it yields several faults. Without its last 50 bytes
    // the data chunk claims 200 bytes but has 150. The first 30 bytes hold only 10 of the 16
    // format bytes, and the first 36 hold the complete format but no data chunk.
    std::string good = File(1, 1, 48000, 16, std::string(200, '\0'));
    struct Case {
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"", "not a WAV file"},
        {"RIFF" + U32(16) + "AVI LIST" + U32(4) + "abcd", "not a WAV file"},
        {good.substr(0, good.size() - 50), "truncated sample data"},
        {good.substr(0, 30), "truncated format chunk"},
        {File(1, 1, 48000, 8, std::string(10, '\0')), "unsupported sample format"},
        {File(1, 1, 48000, 24, std::string(12, '\0')), "unsupported sample format"},
        {File(2, 1, 48000, 16, std::string(10, '\0')), "unsupported sample format"},
        {File(1, 3, 48000, 16, std::string(12, '\0')), "channel count 3"},
        {File(1, 1, 12, 16, std::string(12, '\0')), "sample rate"},
        {File(1, 1, 48000, 16, ""), "no samples"},
        {"RIFF" + U32(4) + "WAVE", "no format chunk"},
        {good.substr(0, 36), "no sample data"},
        {"RIFF" + U32(20) + "WAVEdata" + U32(2) + "ab", "before the format"},
    };
    for (const auto& c : cases) {
        WavData out;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, "sounds/broken.wav", out, error)) << c.fault;
        // The path has to appear in the message along with the fault, so an author can tell which
        // sound to look at.
        EXPECT_NE(error.find("sounds/broken.wav: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(AudioWav, ClipsLoadThroughTheAssetFolder) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    WavData wav;
    wav.frequency = 24000;
    wav.channels = 2;
    wav.samples.assign(24000 * 2, 0.5f);
    std::string error;
    ASSERT_TRUE(WriteWavFile(dir / "sounds/tone.wav", wav, error)) << error;
    std::ofstream(dir / "sounds/junk.wav") << "this is not audio";
    Assets::SetRoot(dir.path().string());
    // Clips cached by earlier tests could otherwise be returned in place of the files just
    // written.
    Assets::ClearCache<AudioClip>();
    auto clip = Assets::Load<AudioClip>("sounds/tone", error);  // the extension may be left out
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->frequency(), 24000);
    EXPECT_EQ(clip->channels(), 2);
    // samples() counts per channel: 48000 floats in two channels are 24000, which at 24000 Hz last
    // 1 s.
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_FLOAT_EQ(clip->length(), 1);
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/tone.wav", error)->samples(), 24000);
    EXPECT_FALSE(Assets::Load<AudioClip>("sounds/junk.wav", error));
    EXPECT_NE(error.find(dir / "sounds/junk.wav"), std::string::npos) << error;
    EXPECT_FALSE(Assets::Load<AudioClip>("sounds/missing.wav", error));
    EXPECT_NE(error.find(dir / "sounds/missing.wav"), std::string::npos) << error;
    Assets::ClearCache<AudioClip>();
    // The root and cache are shared by the whole program, so both are put back for the tests that
    // follow.
    Assets::SetRoot(NINEFOLD_ASSET_DIR);
}

TEST(AudioWav, StreamWriterPatchesTheSizesOnFinish) {
    TempFolder dir;
    WavStreamWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(dir / "rec.wav", 48000, 2, error)) << error;
    std::vector<float> block(1600, 0.25f);
    // Append counts frames, not floats: the 1600 floats are 800 stereo frames, and three blocks
    // make 2400.
    for (int i = 0; i < 3; ++i) w.Append(block.data(), 800);
    EXPECT_EQ(w.frames(), 2400u);
    ASSERT_TRUE(w.Finish(error)) << error;
    std::ifstream in(dir / "rec.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 44u + 2400 * 4);
    WavData out;
    ASSERT_TRUE(DecodeWav(bytes, "rec.wav", out, error)) << error;
    EXPECT_EQ(out.samples.size(), 4800u);
    // A recording that is never finished (a crash) still reads, up to its last header update.
    ASSERT_TRUE(w.Open(dir / "crash.wav", 48000, 2, error)) << error;
    // 300 blocks are 240000 frames, yet the file must decode to exactly kPatchEveryFrames, the
    // point where the header was last updated. The writer is still open here, so this also
    // requires that the samples up to that point have reached the disk.
    for (int i = 0; i < 300; ++i) w.Append(block.data(), 800);  // 5 s
    std::ifstream crashed(dir / "crash.wav", std::ios::binary);
    std::string partial((std::istreambuf_iterator<char>(crashed)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(DecodeWav(partial, "crash.wav", out, error)) << error;
    EXPECT_EQ(out.samples.size(), WavStreamWriter::kPatchEveryFrames * 2);
    // Opening fails when the folder is missing, as the writer does not create it.
    EXPECT_FALSE(w.Open(dir / "no/such/folder/rec.wav", 48000, 2, error));
    EXPECT_NE(error.find("no/such/folder/rec.wav"), std::string::npos);
}
}  // namespace
