/*
 * Tests AudioSource and AudioListener as game code uses them: components on scene objects, stepped
 * a frame at a time, with results read from the last mix, the voice count and the source's time. A
 * frame is 1/60 s and mixes 800 stereo frames, so clip lengths turn directly into frame counts.
 * Gain changes on a playing voice take one frame to ramp, which is why several tests run a frame
 * before measuring. The last test writes scene and sound files to a temporary folder and loads
 * them through the scene loader.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioWav.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::StopAll();
        // These two are static and outlive the scene, so they are reset both before and after a
        // test to keep one test's volume or pause out of the next.
        AudioListener::volume = 1;
        AudioListener::pause = false;
        scene = &SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        AudioListener::volume = 1;
        AudioListener::pause = false;
        EngineFixture::TearDown();
    }
    // Frames until the source falls silent (limit: 10 s).
    int FramesPlaying(AudioSource* s) {
        int n = 0;
        // The cap also serves as a result: a looping source returns exactly 600.
        while (s->isPlaying() && n < 600) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // The clip is assigned after the component joins an active object, so there is nothing yet to
    // start on awake and tests call Play themselves.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, glm::vec3 at = {0, 0, 0}) {
        SceneObject* o = scene->CreateObject("Speaker");
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->clip.asset = std::move(clip);
        return s;
    }
    // Yaw is in degrees; 90 turns the listener to face +x.
    AudioListener* Listener(glm::vec3 at, float yaw = 0) {
        SceneObject* o = scene->CreateObject("Ears");
        o->transform().SetPosition(at);
        o->transform().SetRotation(QuatFromEuler({0, yaw, 0}));
        return o->AddComponent<AudioListener>();
    }
    // Runs a frame before measuring, so each call also moves playback on by 1/60 s.
    StereoLevel Heard() {
        Frames(1);
        return MeanLevel(Audio::lastMix());
    }
    Scene* scene = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsLengthOnTheSilentDeviceThenStops) {
    EXPECT_EQ(Audio::deviceName(), "silent");
    AudioSource* s = Source(SteadyClip(0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 / 60.0, 1e-6);
    EXPECT_EQ(Audio::lastMix().size(), 1600u);  // exactly 800 stereo frames per 1/60 s
    EXPECT_NEAR(MeanLevel(Audio::lastMix()).left, 0.25f, 1e-4);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    Frames(30);
    // Mixing goes on when no voice is left: 29 + 1 + 30 frames ran, though the clip filled only
    // the first 30.
    EXPECT_EQ(Audio::framesMixed(), 60u * 800u);
}

TEST_F(AudioSourceTest, LengthFollowsPitchAndLoopKeepsGoing) {
    struct Case {
        float pitch;
        bool loop;
        int frames;
    } cases[] = {{1, false, 30}, {2, false, 15}, {0.5f, false, 60}, {1, true, 600}};
    for (const auto& c : cases) {
        AudioSource* s = Source(SteadyClip(0.5f));
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        // 0.5 s is 30 frames at pitch 1, and pitch divides that: 15 at pitch 2, 60 at 0.5. The
        // looping case stops at the helper's limit of 600.
        EXPECT_EQ(FramesPlaying(s), c.frames) << "pitch " << c.pitch << (c.loop ? " looping" : "");
        if (c.loop) {
            EXPECT_LT(s->time(), 0.5f);
        }
        s->Stop();
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    for (bool onAwake : {true, false}) {
        SceneObject* o = scene->CreateObject("Music");
        // Deactivated first, so that the clip and playOnAwake are in place before the source is
        // enabled.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip.asset = SteadyClip(1);
        s->playOnAwake = onAwake;
        o->SetActive(true);
        EXPECT_EQ(s->isPlaying(), onAwake);
    }
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndSetTimeSeeks) {
    AudioSource* s = Source(SteadyClip(0.5f));
    s->Play();
    Frames(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    float held = s->time();
    Frames(10);
    EXPECT_EQ(s->time(), held);
    EXPECT_EQ(MeanLevel(Audio::lastMix()).left, 0);
    s->UnPause();
    // 10 of the 30 frames were played before the pause, and the 10 paused ones must not count.
    EXPECT_EQ(FramesPlaying(s), 20);
    s->Play();
    s->SetTime(0.4f);
    // Seeking to 0.4 s leaves 0.1 s of the clip, which is 6 frames.
    EXPECT_EQ(FramesPlaying(s), 6);
    // A time set while stopped is where the next Play starts.
    s->SetTime(0.25f);
    s->Play();
    // Starting from 0.25 s leaves half the clip, 15 frames.
    EXPECT_EQ(FramesPlaying(s), 15);
}

TEST_F(AudioSourceTest, SettingsReachVoicesThatAreAlreadyPlaying) {
    AudioSource* s = Source(SteadyClip(2));
    s->Play();
    EXPECT_NEAR(Heard().left, 0.25f, 1e-4);
    s->volume = 0.5f;
    Frames(1);  // the ramp toward the new volume
    EXPECT_NEAR(Heard().left, 0.125f, 1e-4);
    s->mute = true;
    float before = s->time();
    // One frame for the fade to silence; the exact zero below is measured on the frame after it.
    Frames(1);
    EXPECT_EQ(Heard().left, 0);
    EXPECT_GT(s->time(), before);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerAndStopWithTheSource) {
    AudioSource* s = Source(SteadyClip(2));
    s->volume = 0.8f;
    s->PlayOneShot(SteadyClip(0.5f), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    // A one-shot's own scale multiplies the source's volume: 0.25 * 0.8 * 0.5 = 0.1. A new voice
    // starts at its full level, so no ramp frame is needed first.
    EXPECT_NEAR(Heard().left, 0.25f * 0.8f * 0.5f, 1e-4);
    s->Play();
    // Play adds the main clip without cutting the one-shot. Their scales of 1 and 0.5 sum to 1.5,
    // giving 0.3.
    EXPECT_NEAR(Heard().left, 0.25f * 0.8f * 1.5f, 1e-4);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    // A one-shot alone keeps the source playing until it ends.
    s->PlayOneShot(SteadyClip(0.25f));
    // isPlaying covers one-shots as well as the main clip; 0.25 s is 15 frames.
    EXPECT_EQ(FramesPlaying(s), 15);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesItsVoices) {
    AudioSource* s = Source(SteadyClip(2));
    s->Play();
    s->PlayOneShot(SteadyClip(2));
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Heard().left, 0);
    s->Play();  // a disabled source does not play
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    s->SetEnabled(true);  // playOnAwake
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    s->gameObject().SetActive(true);
    s->PlayOneShot(SteadyClip(2));
    // One voice is the main clip, restarted by the object's reactivation, and the other is the new
    // one-shot.
    EXPECT_EQ(Audio::mixer().voiceCount(), 2u);
    Destroy(&s->gameObject());
    // This measurement runs a frame after Destroy, and the voices are counted only after that.
    EXPECT_EQ(Heard().left, 0);
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayClipAtPointIsPositionalAndCleansItselfUp) {
    Listener({0, 0, 0});
    AudioSource::PlayClipAtPoint(SteadyClip(0.25f), {3, 0, 0}, 0.5f);
    EXPECT_EQ(Audio::mixer().voiceCount(), 1u);
    StereoLevel l = Heard();
    // At distance 3 the gain is 1 / 3, and the ear nearer the source keeps the centred level: 0.25
    // * 0.5 / 3 is about 0.042.
    EXPECT_NEAR(l.right, 0.25f * 0.5f / 3, 1e-4);
    EXPECT_LT(l.left, l.right / 3);
    // With the frame run by Heard this makes 15, the full 0.25 s.
    Frames(14);
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    // A scene switch cuts what was started in that scene.
    AudioSource::PlayClipAtPoint(SteadyClip(2), {1, 0, 0});
    SceneManager::UnloadScene(scene);
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    // The fixture's pointer referred to the unloaded scene, so it is given a live one again.
    scene = &SceneManager::CreateScene("Next");
}

TEST_F(AudioSourceTest, TheActiveListenersPoseDecidesDistanceAndSide) {
    AudioListener* first = Listener({10, 0, 0}, 90);  // facing +x: its right is -z
    // Placed 2 units along the listener's own right vector, so the source is to its right whatever
    // the yaw. The level there is 0.25 / 2 = 0.125.
    AudioSource* s = Source(SteadyClip(5), glm::vec3(10, 0, 0) + first->transform().right() * 2.0f);
    s->spatialBlend = 1;
    s->Play();
    StereoLevel l = Heard();
    EXPECT_NEAR(l.right, 0.125f, 1e-4);
    EXPECT_LT(l.left, l.right / 3);
    s->transform().SetPosition({14, 0, 0});  // straight ahead of this listener
    // Moving the source changes its gains, which take this frame to settle before the measurement
    // at distance 4.
    Frames(1);
    l = Heard();
    EXPECT_NEAR(l.left, l.right, 1e-6);
    EXPECT_NEAR(l.left, 0.0625f, 1e-4);
    // A newer listener takes over; disabling it hands back to the first.
    AudioListener* second = Listener({14, 0, 8});
    EXPECT_EQ(AudioListener::active(), second);
    Frames(1);
    // The source is 8 units from the second listener but 4 from the first, so this level shows
    // whose pose is in use.
    EXPECT_NEAR(Heard().left, 0.25f / 8, 1e-4);
    second->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), first);
}

TEST_F(AudioSourceTest, GlobalVolumeScalesAndPauseFreezesEverything) {
    AudioSource* s = Source(SteadyClip(1));
    s->Play();
    AudioListener::volume = 0.5f;
    // Global volume acts on the whole mix at once, so unlike a source's own volume it needs no
    // frame for a ramp.
    EXPECT_NEAR(Heard().left, 0.125f, 1e-4);
    AudioListener::volume = 0;
    EXPECT_EQ(Heard().left, 0);
    AudioListener::volume = 1;
    AudioListener::pause = true;
    float held = s->time();
    // A global pause silences the next frame and freezes time, whereas muting a source lets its
    // time run on.
    EXPECT_EQ(Heard().left, 0);
    Frames(30);
    EXPECT_EQ(s->time(), held);
    AudioListener::pause = false;
    EXPECT_NEAR(Heard().left, 0.25f, 1e-4);
    EXPECT_GT(s->time(), held);
}

// Clears the clip cache after the test, so that clips loaded from its temporary folder are not
// handed to later tests.
class AudioSourceAuthoring : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        Assets::ClearCache<AudioClip>();
    }
};

TEST_F(AudioSourceAuthoring, ScenesAuthorSourcesAndListenersWithClipPaths) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "sounds");
    WavData wav;
    wav.samples.assign(24000, 0.25f);
    std::string error;
    ASSERT_TRUE(WriteWavFile(dir / "sounds/hum.wav", wav, error)) << error;
    std::ofstream(dir / "scenes/Room.json") << R"({"scene": "Room", "objects": [
      {"name": "Camera", "components": [{"type": "AudioListener"}]},
      {"name": "Radio", "position": [0, 0, 4], "components": [{"type": "AudioSource", "fields": {
         "clip": "sounds/hum.wav", "volume": 0.5, "loop": true, "spatialBlend": 1, "minDistance": 2,
         "maxDistance": 40, "rolloffMode": "Linear"}}]}]})";
    std::ofstream(dir / "scenes/Broken.json") << R"({"scene": "Broken", "objects": [
      {"name": "Radio", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/none.wav"}}]}]})";
    Audio::StopAll();
    // The root must point at the temporary folder before loading, because the scene name and clip
    // paths are resolved against it. Clearing the cache makes sure the clip is read from there.
    Assets::SetRoot(dir.path().string());
    Assets::ClearCache<AudioClip>();
    ASSERT_TRUE(SceneLoader::LoadNow("Room", error)) << error;
    auto* radio = SceneManager::FindPath("/Radio")->GetComponent<AudioSource>();
    ASSERT_TRUE(radio && radio->clip);
    EXPECT_EQ(radio->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(radio->isPlaying());  // playOnAwake
    Frames(60);
    EXPECT_TRUE(radio->isPlaying());
    // Linear from 2 to 40 at 4 m: 0.25 x 0.5 x (1 - 2/38).
    EXPECT_NEAR(MeanLevel(Audio::lastMix()).left, 0.125f * (1 - 2.0f / 38), 1e-4);
    // A clip that cannot be found fails the whole scene load, and the error names the file.
    EXPECT_FALSE(SceneLoader::LoadNow("Broken", error));
    EXPECT_NE(error.find("none.wav"), std::string::npos) << error;
}
}  // namespace
