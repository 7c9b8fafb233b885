/*
 * Drives an AudioMixer by hand, block by block, and reads the rendered samples back, with no sound
 * device involved. Time moves only when a test renders or advances, so a voice's life can be
 * counted in blocks of 800 frames. Many tests play a constant level, where the mean of a block
 * divided by that level is the gain the mixer applied. Later tests compare Advance with Render on
 * twin mixers, and check how speech lowers duckable voices.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace {
constexpr int kBlock = 800;  // one 1/60 s frame at 48 kHz

// Rounding the frame count keeps a product that lands just under a whole number from losing a
// frame. A stereo clip is first filled with the level throughout and then has its right channel
// zeroed, so the two sides can be told apart.
std::shared_ptr<AudioClip> Steady(float seconds, float level = 0.25f, int frequency = 48000, bool stereo = false) {
    std::size_t frames = static_cast<std::size_t>(std::lround(seconds * frequency));
    std::vector<float> data(frames * (stereo ? 2 : 1), level);
    if (stereo)
        for (std::size_t i = 0; i < frames; ++i) data[2 * i + 1] = 0;  // left only
    return std::make_shared<AudioClip>("steady", frequency, stereo ? 2 : 1, std::move(data));
}

// The amplitude of 0.3 lies in the range that SoftLimit passes unchanged, so the limiter does not
// bend the wave.
std::shared_ptr<AudioClip> Sine(float hz, float seconds) {
    std::vector<float> data(static_cast<std::size_t>(seconds * 48000));
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.3f * std::sin(2 * 3.14159265f * hz * i / 48000.0f);
    return std::make_shared<AudioClip>("sine", 48000, 1, std::move(data));
}

struct Levels {
    float left = 0, right = 0;
};

class AudioMixerTest : public ::testing::Test {
protected:
    // The buffer holds two floats per frame, left then right. Rendering also moves the voices on,
    // so reading a level is not free of side effects: it costs one block of playing time.
    std::vector<float> Block(int frames = kBlock, float master = 1) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 1.0f);  // stale data must be overwritten
        mixer.Render(out.data(), frames, listener, master);
        return out;
    }
    // Mean absolute level per channel of one block.
    Levels Measure(float master = 1) {
        // The division by kBlock inside the loop makes the sums means, so a steady clip of 0.25 at
        // full gain reads 0.25.
        auto out = Block(kBlock, master);
        Levels l;
        for (int i = 0; i < kBlock; ++i) {
            l.left += std::fabs(out[2 * i]) / kBlock;
            l.right += std::fabs(out[2 * i + 1]) / kBlock;
        }
        return l;
    }
    // Counts a block that is only partly filled as a whole one, and gives back the limit if the
    // voice is still active by then, as an endless loop would be.
    int BlocksUntilEnd(VoiceId id, int limit = 1000) {
        int n = 0;
        while (mixer.Active(id) && n < limit) {
            Block();
            ++n;
        }
        return n;
    }
    // Clears the mixer first, so the level comes from this one voice alone, measured over its
    // first block. The maximum distance of 100 is what the linear check at 200 relies on.
    Levels At(const glm::vec3& where, float blend = 1, AudioRolloffMode mode = AudioRolloffMode::Logarithmic) {
        mixer.StopAll();
        VoiceSettings s;
        s.position = where;
        s.spatialBlend = blend;
        s.rolloffMode = mode;
        s.maxDistance = 100;
        mixer.Start(Steady(1), s);
        return Measure();
    }
    AudioMixer mixer;
    ListenerPose listener;
};

TEST_F(AudioMixerTest, AVoiceLastsItsClipLengthScaledByPitch) {
    // Expected blocks are seconds times 60 divided by pitch, rounded up: 0.5 s is 24000 output
    // frames or 30 blocks, and pitch 2 halves that to 15. A 24 kHz clip has half the samples but
    // is stepped through at half the speed, so it still lasts 30. The clip of 480 frames ends
    // within its first block.
    struct Case {
        float seconds;
        int frequency;
        float pitch;
        int blocks;
    } cases[] = {
        {0.5f, 48000, 1, 30},  {0.5f, 48000, 2, 15},   {0.5f, 48000, 0.5f, 60},
        {0.5f, 24000, 1, 30},  {0.5f, 24000, 2, 15},   {0.01f, 48000, 1, 1},
    };
    for (const auto& c : cases) {
        VoiceSettings s;
        s.pitch = c.pitch;
        VoiceId id = mixer.Start(Steady(c.seconds, 0.25f, c.frequency), s);
        EXPECT_EQ(BlocksUntilEnd(id), c.blocks) << c.seconds << " s at " << c.frequency << " Hz, pitch " << c.pitch;
        // A finished voice has to be removed, not just reported as inactive.
        EXPECT_EQ(mixer.voiceCount(), 0u);
    }
}

TEST_F(AudioMixerTest, ALoopKeepsPlayingAndWrapsItsTime) {
    VoiceSettings s;
    s.loop = true;
    VoiceId id = mixer.Start(Steady(0.1f), s);
    // The clip lasts 6 blocks, so 100 blocks take it round 16 times and leave it partway through a
    // pass.
    for (int i = 0; i < 100; ++i) Block();
    EXPECT_TRUE(mixer.Active(id));
    EXPECT_LT(mixer.TimeOf(id), 0.1);
    EXPECT_NEAR(Measure().left, 0.25f, 1e-4);
    // Turning looping off lets it run out within one more clip length.
    s.loop = false;
    mixer.Update(id, s);
    // One pass is 6 blocks; the seventh allows for an end that falls just past a block's edge.
    EXPECT_LE(BlocksUntilEnd(id), 7);
}

TEST_F(AudioMixerTest, PitchResamplesTheWaveform) {
    auto crossings = [this](float pitch) {
        mixer.StopAll();
        VoiceSettings s;
        s.pitch = pitch;
        mixer.Start(Sine(1000, 1), s);
        auto out = Block(4800);
        int n = 0;
        // Counts sign changes on the left channel. A sine crosses zero twice per period, so 1000
        // Hz over 0.1 s gives 200, and the tolerance of 2 covers the ends of the stretch.
        for (int i = 1; i < 4800; ++i) n += (out[2 * i - 2] < 0) != (out[2 * i] < 0);
        return n;
    };
    EXPECT_NEAR(crossings(1), 200, 2);  // 1 kHz over 0.1 s
    EXPECT_NEAR(crossings(2), 400, 2);
    EXPECT_NEAR(crossings(0.5f), 100, 2);
}

TEST_F(AudioMixerTest, DistanceAttenuatesByTheChosenRolloff) {
    // The logarithmic gain is minDistance / distance: 1/4 and 2/8 both give 0.25. Nearer than the
    // minimum it stays 1, and past the maximum it stops falling, so 1000 away with a maximum of 10
    // still gives 1/10. The linear gain runs from 1 at the minimum to 0 at the maximum: (11 - 6) /
    // (11 - 1) is 0.5.
    struct Case {
        AudioRolloffMode mode;
        float minDistance, maxDistance, distance, gain;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 500, 0.5f, 1},     {AudioRolloffMode::Logarithmic, 1, 500, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 2, 500, 8, 0.25f},    {AudioRolloffMode::Logarithmic, 1, 10, 1000, 0.1f},
        {AudioRolloffMode::Linear, 1, 11, 6, 0.5f},           {AudioRolloffMode::Linear, 1, 11, 20, 0},
        {AudioRolloffMode::Linear, 1, 11, 0, 1},
    };
    for (const auto& c : cases) {
        VoiceSettings s;
        s.rolloffMode = c.mode;
        s.minDistance = c.minDistance;
        s.maxDistance = c.maxDistance;
        EXPECT_NEAR(AudioMixer::Attenuation(s, c.distance), c.gain, 1e-5) << c.distance;
    }
    // Both places lie straight ahead, so panning cancels out of the ratio and the distances alone
    // decide it: 40 / 2 is 20.
    Levels near = At({0, 0, 2}), far = At({0, 0, 40});
    EXPECT_NEAR(near.left / far.left, 20, 0.1);
    EXPECT_EQ(At({0, 0, 200}, 1, AudioRolloffMode::Linear).left, 0);
}

TEST_F(AudioMixerTest, PanningFollowsTheListenersRightVector) {
    Levels right = At({5, 0, 0}), left = At({-5, 0, 0}), ahead = At({0, 0, 5});
    EXPECT_GT(right.right, 3 * right.left);
    EXPECT_GT(left.left, 3 * left.right);
    EXPECT_NEAR(ahead.left, ahead.right, 1e-6);
    EXPECT_NEAR(right.right, ahead.right, 1e-4);  // the louder ear keeps the centred level
    // Only the right vector is changed, which shows that it is what decides the side.
    listener.right = {-1, 0, 0};  // turned around
    Levels turned = At({5, 0, 0});
    EXPECT_GT(turned.left, 3 * turned.right);
    // A flat (2D) voice ignores where it is, and a half blend lies in between.
    Levels flat = At({5, 0, 50}, 0), half = At({5, 0, 50}, 0.5f);
    EXPECT_NEAR(flat.left, 0.25f, 1e-4);
    EXPECT_NEAR(flat.right, 0.25f, 1e-4);
    EXPECT_LT(half.left, flat.left);
    EXPECT_GT(half.left, At({5, 0, 50}).left);
}

// The clip has 0.25 on the left and nothing on the right. Folded to mono it becomes the average,
// 0.125, in both ears, as the voice is straight ahead and close enough to lose nothing to
// distance.
TEST_F(AudioMixerTest, StereoClipsKeepTheirImageIn2DAndFoldToMonoIn3D) {
    mixer.Start(Steady(1, 0.25f, 48000, true), {});
    Levels flat = Measure();
    EXPECT_NEAR(flat.left, 0.25f, 1e-4);
    EXPECT_EQ(flat.right, 0);
    mixer.StopAll();
    VoiceSettings s;
    s.spatialBlend = 1;
    s.position = {0, 0, 1};
    mixer.Start(Steady(1, 0.25f, 48000, true), s);
    Levels positional = Measure();
    EXPECT_NEAR(positional.left, 0.125f, 1e-4);
    EXPECT_NEAR(positional.right, 0.125f, 1e-4);
}

TEST_F(AudioMixerTest, VolumeMuteAndMasterScaleTheOutput) {
    VoiceSettings s;
    s.volume = 0.5f;
    VoiceId id = mixer.Start(Steady(2), s);
    EXPECT_NEAR(Measure().left, 0.125f, 1e-4);
    // The master applies to the whole block at once: 0.25 x 0.5 x 0.5 is 0.0625. A ramp from the
    // previous master would give a higher mean.
    EXPECT_NEAR(Measure(0.5f).left, 0.0625f, 1e-4);
    EXPECT_EQ(Measure(0).left, 0);
    s.mute = true;
    mixer.Update(id, s);
    Block();  // ramps down
    double before = mixer.TimeOf(id);
    // This must be exactly 0, so it is measured one block after the mute, when the ramp is over.
    EXPECT_EQ(Measure().left, 0);
    EXPECT_GT(mixer.TimeOf(id), before);  // muted voices keep time
}

TEST_F(AudioMixerTest, GainChangesRampInsteadOfJumping) {
    VoiceSettings s;
    VoiceId id = mixer.Start(Steady(2), s);
    // Plays one block at the old volume, so that the change has a level to ramp down from.
    Block();
    s.volume = 0;
    mixer.Update(id, s);
    auto out = Block();
    EXPECT_GT(out[0], 0.2f);                  // starts near the old level
    // Index 1598 is the left sample of the last frame, so the ramp has to be finished within a
    // single block.
    EXPECT_NEAR(out[2 * kBlock - 2], 0, 1e-3);  // ends at the new one
    // No sample may rise above the one before it, apart from a tiny allowance for rounding.
    for (int i = 1; i < kBlock; ++i) ASSERT_LE(out[2 * i], out[2 * i - 2] + 1e-6f);
}

TEST_F(AudioMixerTest, TheBusIsSoftLimitedNeverClipped) {
    for (int i = 0; i < 12; ++i) mixer.Start(Steady(1, 0.5f), {});  // sums to 6.0
    auto out = Block();
    for (float v : out) ASSERT_LE(std::fabs(v), 1.0f);
    EXPECT_GT(out[0], 0.95f);
    // Exact equality: levels up to at least 0.7 go through untouched, so ordinary mixes are not
    // coloured by the limiter.
    EXPECT_EQ(AudioMixer::SoftLimit(0.5f), 0.5f);
    EXPECT_EQ(AudioMixer::SoftLimit(-0.7f), -0.7f);
    float last = 0;
    // Sweeping from 0 to 10 checks that a louder input never comes out quieter and that the result
    // stays within 1.
    for (float x = 0; x < 10; x += 0.01f) {
        float y = AudioMixer::SoftLimit(x);
        ASSERT_GE(y, last);
        ASSERT_LE(y, 1.0f);
        last = y;
    }
    // A NaN turns into silence, so one bad sample does not go on to the output.
    EXPECT_EQ(AudioMixer::SoftLimit(NAN), 0);
}

TEST_F(AudioMixerTest, PausedVoicesHoldTheirPlace) {
    VoiceId id = mixer.Start(Steady(1), {});
    Block();
    mixer.SetPaused(id, true);
    double at = mixer.TimeOf(id);
    // Pausing silences the voice from the very next block, with no ramp to wait for.
    EXPECT_EQ(Measure().left, 0);
    EXPECT_EQ(mixer.TimeOf(id), at);
    mixer.SetPaused(id, false);
    // One second is 60 blocks and one was played before the pause. The block rendered while paused
    // does not count, which leaves 59.
    EXPECT_EQ(BlocksUntilEnd(id), 59);
}

TEST_F(AudioMixerTest, SeekMovesPlaybackAndPastTheEndFinishes) {
    VoiceId id = mixer.Start(Steady(1), {});
    mixer.Seek(id, 0.75);
    EXPECT_NEAR(mixer.TimeOf(id), 0.75, 1e-9);
    // From 0.75 s there are 12000 frames left, or 15 blocks.
    EXPECT_EQ(BlocksUntilEnd(id), 15);
    id = mixer.Start(Steady(1), {});
    mixer.Seek(id, 5);
    // Seeking past the end does not remove the voice at once; the next rendered block does.
    EXPECT_EQ(BlocksUntilEnd(id), 1);
}

TEST_F(AudioMixerTest, GroupsStopTogetherAndTheVoiceCapStealsTheOldestOneShot) {
    // The third argument is the group that StopGroup works on; two voices share 7 and one is in 8.
    VoiceId a = mixer.Start(Steady(1), {}, 7), b = mixer.Start(Steady(1), {}, 7), c = mixer.Start(Steady(1), {}, 8);
    mixer.StopGroup(7);
    EXPECT_FALSE(mixer.Active(a) || mixer.Active(b));
    EXPECT_TRUE(mixer.Active(c));
    mixer.StopAll();
    VoiceSettings looping;
    looping.loop = true;
    // The looping voice is started first and is therefore the oldest of all. It must survive when
    // the full mixer makes room, and the oldest voice that does not loop goes instead.
    VoiceId music = mixer.Start(Steady(1), looping);
    VoiceId oldest = mixer.Start(Steady(1), {});
    while (mixer.voiceCount() < AudioMixer::kMaxVoices) mixer.Start(Steady(1), {});
    VoiceId newest = mixer.Start(Steady(1), {});
    EXPECT_NE(newest, 0u);
    EXPECT_TRUE(mixer.Active(music));
    EXPECT_FALSE(mixer.Active(oldest));
    // Without a clip nothing starts, and the id 0 says so; real voices have other ids.
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
}
}  // namespace

namespace {
// A mix nobody hears only advances the voices: every one of them must be where, and end when, it
// would have after the same blocks mixed.
TEST(AudioMixerAdvanceTest, VoicesMoveLoopAndEndAsWhenMixed) {
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float pitch;
        bool loop;
        double seek;  // seconds, < 0 for none
    };
    const Voice voices[] = {
        {Steady(0.25f), 1, false, -1},                 // ends mid-block
        {Steady(0.1f, 0.2f, 44100), 1.37f, false, -1},  // resampled, odd pitch
        {Steady(0.3f, 0.2f, 22050), 0.61f, true, -1},   // loops many times
        {Steady(0.2f), 3, true, 0.15},                  // fast loop from a seek
        {Steady(0.5f), 1, false, 0.5},                  // sought to its end
        {Steady(0.f), 1, false, -1},                    // empty clip
        {Steady(0.4f, 0.2f, 48000, true), 2.5f, false, -1},
    };
    // Both mixers start the same voices in the same order and so hand out equal ids, which the
    // assertion confirms. One list of ids can then address either mixer.
    AudioMixer mixed, advanced;
    std::vector<VoiceId> ids;
    for (const Voice& v : voices) {
        VoiceSettings s;
        s.pitch = v.pitch;
        s.loop = v.loop;
        VoiceId a = mixed.Start(v.clip, s), b = advanced.Start(v.clip, s);
        ASSERT_EQ(a, b);
        if (v.seek >= 0) {
            mixed.Seek(a, v.seek);
            advanced.Seek(b, v.seek);
        }
        ids.push_back(a);
    }
    // The resampled voice is held for the first three blocks and released before the fourth, so
    // Advance has to respect a pause too.
    mixed.SetPaused(ids[1], true);
    advanced.SetPaused(ids[1], true);
    std::vector<float> out;
    // Uneven sizes put ends and loop points inside blocks. The block of 12000 moves the loop at
    // pitch 3 on by 36000 source frames, nearly four passes of its 9600, so wrapping once per
    // block would not be enough.
    const int blocks[] = {800, 800, 1, 799, 3000, 800, 17, 800, 800, 12000, 800};
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        if (i == 3) {
            mixed.SetPaused(ids[1], false);
            advanced.SetPaused(ids[1], false);
        }
        out.assign(static_cast<std::size_t>(blocks[i]) * 2, 0.f);
        mixed.Render(out.data(), blocks[i], ListenerPose{}, 1);
        advanced.Advance(blocks[i]);
        ASSERT_EQ(mixed.voiceCount(), advanced.voiceCount()) << "after block " << i;
        for (VoiceId id : ids) {
            ASSERT_EQ(mixed.Active(id), advanced.Active(id)) << "voice " << id << " after block " << i;
            // The times are compared exactly, so Advance has to arrive at the same position as
            // mixing, with no rounding drift between the two.
            EXPECT_EQ(mixed.TimeOf(id), advanced.TimeOf(id)) << "voice " << id << " after block " << i;
        }
    }
    EXPECT_FALSE(advanced.Active(ids[0]));
    EXPECT_TRUE(advanced.Active(ids[2]));
}
}  // namespace

namespace {
// Mean level of the left channel over `blocks` frames of mixing.
float LevelOver(AudioMixer& mixer, int blocks) {
    // Each call moves the mixer on by that many blocks, so it also serves as a way to let time
    // pass when its result is ignored.
    std::vector<float> out(kBlock * 2);
    float sum = 0;
    for (int b = 0; b < blocks; ++b) {
        mixer.Render(out.data(), kBlock, {}, 1);
        for (int i = 0; i < kBlock; ++i) sum += std::fabs(out[2 * i]);
    }
    return sum / static_cast<float>(kBlock * blocks);
}

// Music steps back under a spoken line and comes back after it; other sounds are left alone.
TEST(AudioMixerDuckTest, DuckableVoicesStepBackWhileSpeechSounds) {
    AudioMixer mixer;
    VoiceSettings music, effect, speech;
    music.duckable = true;
    music.loop = effect.loop = true;
    // The flag is what counts as speech, not the loudness: a line at volume 0 still pushes the
    // music down.
    speech.speech = true;
    speech.volume = 0;  // silent, so the levels read are the music's and the effect's alone
    const VoiceId m = mixer.Start(Steady(30, 0.2f), music);
    const float alone = LevelOver(mixer, 5);
    EXPECT_NEAR(alone, 0.2f, 1e-4);
    mixer.Start(Steady(0.5f), speech);
    // The line lasts 30 blocks. After these 12, the next three are measured while it is still
    // sounding.
    LevelOver(mixer, 12);  // 0.2 s: down by now
    EXPECT_NEAR(LevelOver(mixer, 3), 0.2f * AudioMixer::kDuckGain, 1e-3);
    // 15 blocks of the line are left, so the music has the other 45, or 0.75 s, to rise again.
    LevelOver(mixer, 60);  // the line is over and the music has come back
    EXPECT_NEAR(LevelOver(mixer, 3), 0.2f, 1e-3);
    // The music is taken out, so the level read next is that of the effect alone.
    mixer.Stop(m);
    mixer.Start(Steady(30, 0.2f), effect);
    mixer.Start(Steady(0.5f), speech);
    LevelOver(mixer, 12);
    EXPECT_NEAR(LevelOver(mixer, 3), 0.2f, 1e-4) << "an effect is not music";
}
}  // namespace
