/*
 * Exercises a SoundManager built by hand in an otherwise bare scene, with one source for the mixer
 * and one for the low-health loop. The fixture wires both sources before the batch ends, and each
 * test then drives the manager through its calls and reads the sources' playing state, volume and
 * mute flag. The manager also publishes itself through a static Instance, which a later manager
 * must not take over.
 */
#include <gtest/gtest.h>

#include "menus/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class SoundManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        SceneManager::BeginBatch();
        sounds = scene->CreateObject("Sound")->AddComponent<SoundManager>();
        sounds->bgMixerSource = Source("Mixer");
        sounds->lowHealthAudioSource = Source("LowHealth");
        sounds->lowHealthAudioSource->loop = true;
        SceneManager::EndBatch();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The listener's volume is static and outlives the scene, so it is put back for the next
        // test.
        AudioListener::volume = 1;
    }
    AudioSource* Source(const char* name) {
        auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip.path = "test";
        // 22050 * 20 samples at a rate of 22050 on one channel last 20 seconds, far longer than a
        // test runs, so a source that stops was stopped by the manager and did not just reach its
        // end.
        s->clip.asset = std::make_shared<AudioClip>("tone", 22050, 1, std::vector<float>(22050 * 20, 0.1f));
        return s;
    }
    Scene* scene = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, TheMixerFadesOutOverItsFadeTimeAndThenStops) {
    AudioSource* mixer = sounds->bgMixerSource.get();
    mixer->Play();
    ASSERT_TRUE(mixer->isPlaying());
    sounds->StopMixerAudio();
    Run(1.5);
    EXPECT_TRUE(mixer->isPlaying());
    EXPECT_NEAR(mixer->volume, 0.5f, 0.3f);
    sounds->PlayMixerAudio(mixer->clip);  // a new clip during the fade is still stopped at its end
    // By now 1.5 + 1.6 = 3.1 seconds have passed since the stop was asked for, and the fade must
    // be over.
    Run(1.6);
    EXPECT_FALSE(mixer->isPlaying());
    EXPECT_FLOAT_EQ(mixer->volume, 0.0f);
}

TEST_F(SoundManagerTest, TheLowHealthLoopMutesTheMixerUntilItStops) {
    AudioSource* low = sounds->lowHealthAudioSource.get();
    sounds->PlayLowHealthAudio();
    sounds->PlayLowHealthAudio();  // a second start restarts the loop
    EXPECT_TRUE(low->isPlaying());
    EXPECT_TRUE(sounds->bgMixerSource->mute);
    sounds->StopLowHealthAudio();
    EXPECT_FALSE(low->isPlaying());
    EXPECT_FALSE(sounds->bgMixerSource->mute);
}

TEST_F(SoundManagerTest, TheFirstSoundManagerStaysTheInstance) {
    auto* second = scene->CreateObject("Second")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance, sounds);
    EXPECT_NE(SoundManager::Instance, second);
}
}  // namespace
