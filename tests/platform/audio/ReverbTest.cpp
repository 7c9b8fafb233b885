/*
 * Measures the reverb by sending it a single click and studying the tail, then checks how the
 * mixer and the scene use it. ImpulseResponse makes the tail, EnvelopeDb turns it into levels over
 * time, and MeasuredDecay reads the decay time from their slope. The mixer tests look at which
 * voices reach the room, and the last test at which AudioReverb component sets it.
 */
#include "platform/audio/Reverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioReverb.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
constexpr int kRate = 48000;

// The tail of a unit click, mono-summed, `seconds` long.
std::vector<float> ImpulseResponse(const ReverbSettings& s, float seconds) {
    // A new Reverb for each call, so no tail from an earlier measurement is mixed in.
    Reverb r(kRate);
    r.Configure(s);
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> send(static_cast<std::size_t>(frames) * 2, 0.0f), out(send.size(), 0.0f);
    send[0] = send[1] = 1;
    r.Process(send.data(), out.data(), frames);
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) mono[i] = out[2 * i] + out[2 * i + 1];
    return mono;
}

// Energy in 20 ms windows, in dB.
std::vector<double> EnvelopeDb(const std::vector<float>& x) {
    // 960 samples per window; a remainder shorter than that at the end is dropped.
    const std::size_t w = kRate / 50;
    std::vector<double> db;
    for (std::size_t at = 0; at + w <= x.size(); at += w) {
        double e = 0;
        for (std::size_t i = at; i < at + w; ++i) e += double(x[i]) * x[i];
        // The tiny addend keeps the logarithm finite: a silent window reads -300 dB.
        db.push_back(10 * std::log10(e / w + 1e-30));
    }
    return db;
}

// Decay time from the slope between -5 and -35 dB below the loudest window (a T30 measure).
double MeasuredDecay(const std::vector<float>& ir) {
    auto db = EnvelopeDb(ir);
    std::size_t peak = 0;
    for (std::size_t i = 0; i < db.size(); ++i)
        if (db[i] > db[peak]) peak = i;
    // The search goes forward from the loudest window, first to where the level is 5 dB down and
    // then on to 35 dB down. The build-up before the peak does not count.
    std::size_t a = peak, b = peak;
    while (a < db.size() && db[a] > db[peak] - 5) ++a;
    b = a;
    while (b < db.size() && db[b] > db[peak] - 35) ++b;
    // The tail was too short to fall 35 dB, or no window lies between the two points, so there is
    // no slope to take; -1 stands for no result.
    if (b >= db.size() || b == a) return -1;
    const double slope = (db[b] - db[a]) / ((b - a) * 0.02);  // dB per second
    // Stretches the measured slope to a fall of 60 dB. If 30 dB take 50 windows, that is 1 s, the
    // slope is -30 and the decay time 2 s.
    return -60 / slope;
}

TEST(ReverbTest, AnImpulseDecaysInTheAuthoredTime) {
    for (float decay : {0.6f, 1.5f, 3.0f}) {
        SCOPED_TRACE(decay);
        ReverbSettings s{.enabled = true, .decayTime = decay, .damping = 0, .wetLevel = 1, .preDelay = 0.01f};
        // A fall of 35 dB takes about 0.58 of the decay time, so this length leaves ample room for
        // the measurement.
        auto ir = ImpulseResponse(s, decay * 1.5f + 0.3f);
        EXPECT_NEAR(MeasuredDecay(ir), decay, decay * 0.2);
        // Nothing comes before the pre-delay, and the tail does come.
        for (int i = 0; i < kRate / 100 - 1; ++i) ASSERT_EQ(ir[i], 0.0f) << i;
        // The loudest sample in the first 0.2 s, to rule out that the silence checked above simply
        // never ends.
        double early = 0;
        for (int i = 0; i < kRate / 5; ++i) early = std::max(early, double(std::fabs(ir[i])));
        EXPECT_GT(early, 0.01);
    }
}

// Damping takes the highs out of each pass round the loop: a dull room's tail dies sooner overall.
TEST(ReverbTest, DampingShortensTheTail) {
    ReverbSettings bright{.enabled = true, .decayTime = 2, .damping = 0, .wetLevel = 1};
    ReverbSettings dull = bright;
    dull.damping = 0.7f;
    EXPECT_LT(MeasuredDecay(ImpulseResponse(dull, 3)), 0.85 * MeasuredDecay(ImpulseResponse(bright, 3)));
}

TEST(ReverbTest, SwitchedOffItAddsNothingAndDropsItsTail) {
    ReverbSettings on{.enabled = true, .decayTime = 2, .wetLevel = 1};
    Reverb r(kRate);
    r.Configure(on);
    std::vector<float> send(1600, 0.0f), out(1600, 0.0f);
    send[0] = 1;
    r.Process(send.data(), out.data(), 800);
    // Default settings mean switched off. Switching off has to empty the delay lines, as the room
    // is turned on again before anything is processed.
    r.Configure({});
    r.Configure(on);  // back on: the old tail must not come back
    // With a silent input, any output could come only from the earlier click.
    std::fill(send.begin(), send.end(), 0.0f);
    std::fill(out.begin(), out.end(), 0.0f);
    r.Process(send.data(), out.data(), 800);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST(ReverbTest, TheMixerIsDryWithoutARoomAndKeepsDryVoicesDryInOne) {
    std::vector<float> click(4800, 0.0f);
    click[0] = 0.5f;
    auto clip = std::make_shared<AudioClip>("click", kRate, 1, click);
    for (bool room : {false, true}) {
        SCOPED_TRACE(room);
        AudioMixer mixer;
        if (room) mixer.SetReverb({.enabled = true, .decayTime = 1, .wetLevel = 1});
        VoiceSettings dry;
        // A send of 0 keeps the voice out of the room, so both passes of the loop expect the same
        // output: the click in the first frame and exact silence after it.
        dry.reverbSend = 0;
        mixer.Start(clip, dry);
        std::vector<float> out(4800 * 2);
        mixer.Render(out.data(), 4800, {}, 1);
        EXPECT_FLOAT_EQ(out[0], 0.5f);
        for (std::size_t i = 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    }
    AudioMixer wet;
    wet.SetReverb({.enabled = true, .decayTime = 1, .wetLevel = 1});
    // Default voice settings do send to the room, so the sound after the first frame is all
    // reverb.
    wet.Start(clip, VoiceSettings{});
    std::vector<float> out(4800 * 2);
    wet.Render(out.data(), 4800, {}, 1);
    double tail = 0;
    for (std::size_t i = 2; i < out.size(); ++i) tail += std::fabs(out[i]);
    EXPECT_GT(tail, 0.1);
}

class AudioReverbTest : public EngineFixture {};

TEST_F(AudioReverbTest, TheLatestEnabledRoomRulesAndLeavingItGoesDry) {
    Scene& scene = SceneManager::CreateScene("Rooms");
    SceneManager::SetActiveScene(&scene);
    SceneManager::BeginBatch();  // both wake with their authored fields, the booth last
    auto* hall = scene.CreateObject("Hall")->AddComponent<AudioReverb>();
    hall->decayTime = 2.5f;
    auto* booth = scene.CreateObject("Booth")->AddComponent<AudioReverb>();
    booth->decayTime = 0.4f;
    SceneManager::EndBatch();
    EXPECT_TRUE(Audio::mixer().reverb().enabled);
    EXPECT_FLOAT_EQ(Audio::mixer().reverb().decayTime, 0.4f);
    // Turning off the latest room hands control back to the one that was enabled before it, with
    // that room's own values.
    booth->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Audio::mixer().reverb().decayTime, 2.5f);
    hall->decayTime = 1.8f;
    // The new value is passed to the mixer by Apply while the room stays enabled.
    hall->Apply();
    EXPECT_FLOAT_EQ(Audio::mixer().reverb().decayTime, 1.8f);
    hall->gameObject().SetActive(false);
    EXPECT_FALSE(Audio::mixer().reverb().enabled);
}
}  // namespace
