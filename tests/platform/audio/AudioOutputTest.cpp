/*
 * Runs the audio system through the game's frame loop and checks what leaves it: a WAV capture,
 * the silent fallback and an SDL device. The fixture builds a scene with one AudioSource, and
 * tests step frames and then look at the file, the device name or the log. Playback must last the
 * same number of frames whichever output is open. The SDL driver is chosen by an environment
 * variable, which has to be set before Audio::Open.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioWav.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// By the last sample the level is about 0.7 * exp(-5.3) = 0.003, so the whole sound fits in one
// frame's window.
std::shared_ptr<AudioClip> Shot() {
    std::vector<float> data(800);  // one frame long: a hard attack and a fast decay
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.7f * std::exp(-static_cast<float>(i) / 150.0f);
    return std::make_shared<AudioClip>("shot", 48000, 1, std::move(data));
}

std::uint32_t U32At(const std::string& b, std::size_t at) {
    // Going through unsigned char matters where char is signed: a byte of 0x80 would otherwise
    // widen to 0xFFFFFF80 and spoil the upper bits.
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
std::uint16_t U16At(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Sets SDL's audio driver for one test and puts the old value back.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty means the variable was not set before, so the destructor removes it instead of leaving
    // it set to an empty string.
    std::optional<std::string> old_;
};

class AudioOutputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::StopAll();
        scene = &SceneManager::CreateScene("Test");
        source = scene->CreateObject("Gun")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // Closing comes first, so that an open device or capture does not carry over into the next
        // test.
        Audio::Close();
        EngineFixture::TearDown();
    }
    // A clip plays out on whatever device is open: playback follows the game clock.
    void ExpectPlaybackAdvances() {
        // Half a second is 30 frames, so the source still plays after 29 and has stopped after one
        // more.
        source->PlayOneShot(SteadyClip(0.5f));
        Frames(29);
        EXPECT_TRUE(source->isPlaying());
        Frames(1);
        EXPECT_FALSE(source->isPlaying());
    }
    Scene* scene = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioOutputTest, TheCaptureIsAWavOfEveryFrameWithPeaksWhereShotsWere) {
    TempFolder dir;
    ASSERT_TRUE(Audio::SetCaptureFile(dir / "run.wav"));
    Frames(10);
    source->PlayOneShot(Shot());
    Frames(30);
    source->PlayOneShot(Shot());
    Frames(20);
    ASSERT_TRUE(Audio::FinishCapture());

    std::ifstream in(dir / "run.wav", std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The three runs of 10, 30 and 20 frames add up to 60, giving 192000 bytes of samples after a
    // 44-byte header.
    const std::uint32_t dataBytes = 60 * 800 * 4;  // 60 frames of 800 stereo 16-bit frames
    ASSERT_EQ(b.size(), 44 + dataBytes);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    EXPECT_EQ(U32At(b, 4), 36 + dataBytes);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32At(b, 16), 16u);
    EXPECT_EQ(U16At(b, 20), 1);  // PCM
    EXPECT_EQ(U16At(b, 22), 2);
    EXPECT_EQ(U32At(b, 24), 48000u);
    EXPECT_EQ(U32At(b, 28), 48000u * 4);
    EXPECT_EQ(U16At(b, 32), 4);
    EXPECT_EQ(U16At(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(U32At(b, 40), dataBytes);

    WavData wav;
    std::string error;
    ASSERT_TRUE(DecodeWav(b, "run.wav", wav, error)) << error;
    // Each window is one game frame: 800 stereo frames, 1600 samples. Ten frames ran before the
    // first shot and 40 before the second, so those windows must be loud, with an RMS near 0.21 at
    // full volume. The rest must be almost silent, so a shot that is a frame early or late fails
    // in two windows.
    for (int w = 0; w < 60; ++w) {
        double sum = 0;
        for (int i = 0; i < 1600; ++i) sum += wav.samples[w * 1600 + i] * wav.samples[w * 1600 + i];
        double rms = std::sqrt(sum / 1600);
        if (w == 10 || w == 40)
            EXPECT_GT(rms, 0.1) << "window " << w;
        else
            EXPECT_LT(rms, 0.01) << "window " << w;
    }
}

TEST_F(AudioOutputTest, ACaptureThatCannotBeCreatedIsReported) {
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    EXPECT_FALSE(Audio::SetCaptureFile("/no/such/folder/run.wav"));
    // The log holds a pointer to the local vector, so it is detached before an ASSERT can leave
    // the test.
    Log::SetCapture(nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("/no/such/folder/run.wav"), std::string::npos) << lines.back();
    ExpectPlaybackAdvances();
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameRunsOnSilently) {
    // Declining a device also returns false, and the game then plays on the silent one.
    EXPECT_FALSE(Audio::Open(false));
    EXPECT_EQ(Audio::deviceName(), "silent");
    ExpectPlaybackAdvances();

    // Asking for a device under a driver name SDL does not know makes opening fail. This time the
    // fallback must be logged.
    DriverOverride none("no-such-driver");
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    EXPECT_FALSE(Audio::Open(true));
    Log::SetCapture(nullptr);
    EXPECT_EQ(Audio::deviceName(), "silent");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Playing without sound"), std::string::npos) << lines.back();
    ExpectPlaybackAdvances();
}

TEST_F(AudioOutputTest, AnSdlDeviceIsFedByTheFrameLoop) {
    // SDL's dummy driver opens without sound hardware and plays to nowhere, so Open succeeds while
    // deviceAudible stays false.
    DriverOverride dummy("dummy");
    ASSERT_TRUE(Audio::Open(true));
    EXPECT_EQ(Audio::deviceName(), "sdl:dummy");
    EXPECT_FALSE(Audio::deviceAudible());
    ExpectPlaybackAdvances();
    Audio::Close();
    EXPECT_EQ(Audio::deviceName(), "silent");
}
}  // namespace
