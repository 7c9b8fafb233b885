/*
 * Drives a character's footsteps, jump, one-shots and idle chatter through the real mixer and
 * judges them by the level that comes out. Test clips hold a constant level, so the mean of the
 * last mix identifies the clip and its volume without looking inside the component. Tests that
 * play several sounds in turn wait for silence in between, because overlapping voices would add up
 * and spoil the reading.
 */
#include "player/CharacterSound.h"

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

class CharacterSoundTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::StopAll();
        AudioListener::volume = 1;
        scene = &SceneManager::CreateScene("Sound");
        SceneObject* o = scene->CreateObject("Soldier");
        source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        sound = o->AddComponent<CharacterSound>();
    }
    // A short clip of a steady level, so what is heard tells which clip played.
    static AssetRef<AudioClip> Clip(float level, float seconds = 0.1f) {
        AssetRef<AudioClip> ref;
        ref.asset = SteadyClip(seconds, level);
        return ref;
    }
    // Runs one frame first so that a sound just requested reaches the mix. The result is clip
    // level times volume: 0.2 played at 0.5 reads 0.1.
    float Heard() {
        Frames(1);
        return MeanLevel(Audio::lastMix()).left;
    }
    // The limit of 60 frames keeps a voice that never ends, such as a loop, from hanging the test.
    void Silence() {
        for (int i = 0; i < 60 && Audio::mixer().voiceCount() > 0; ++i) Frames(1);
    }
    Scene* scene = nullptr;
    AudioSource* source = nullptr;
    CharacterSound* sound = nullptr;
};

TEST_F(CharacterSoundTest, StepsPlayTheSetInTurnStartingWithTheSecondClip) {
    sound->Need_footstepsounds = true;
    sound->footSteps_SFX = {Clip(0.1f), Clip(0.2f), Clip(0.3f)};
    // The index moves on before the clip is chosen: from 0 it goes 1, 2, 0, 1, which gives the
    // levels 0.2, 0.3, 0.1, 0.2, halved by the volume.
    for (float expected : {0.2f, 0.3f, 0.1f, 0.2f}) {
        sound->PlayFootStepSoundOneShot(0.5f);
        EXPECT_NEAR(Heard(), expected * 0.5f, 1e-4);
        Silence();
    }
    // With a single clip every step is that clip.
    sound->footSteps_SFX = {Clip(0.25f)};
    // Four steps over three clips left the index at 1, which lies outside the new one-clip list,
    // so it goes back to 0 here.
    sound->stepIndex = 0;
    for (int i = 0; i < 3; ++i) {
        sound->PlayFootStepSoundOneShot(1);
        EXPECT_EQ(sound->stepIndex, 0);
        EXPECT_NEAR(Heard(), 0.25f, 1e-4);
        Silence();
    }
}

TEST_F(CharacterSoundTest, WithFootstepsOffOnlyTheJumpSounds) {
    sound->footSteps_SFX = {Clip(0.1f), Clip(0.2f)};
    sound->footStep_SFX = Clip(0.3f, 1);
    sound->jump_Sfx = Clip(0.4f);
    sound->PlayFootStepSoundOneShot(1);
    sound->PlayFootStepSound();
    sound->StopFootStepSound();
    Frames(1);
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    EXPECT_EQ(sound->stepIndex, 0);
    EXPECT_FALSE(source->clip);
    sound->PlayJumpSound();
    EXPECT_NEAR(Heard(), 0.4f, 1e-4);
}

TEST_F(CharacterSoundTest, TheRunningLoopReplacesTheSourcesClipUntilStopped) {
    sound->Need_footstepsounds = true;
    sound->footStep_SFX = Clip(0.3f, 0.2f);
    // This clip lasts 5 s and would still sound at the check below. If it were not replaced, its
    // 0.1 would add to the loop's 0.3.
    source->clip = Clip(0.1f, 5);
    source->Play();
    sound->PlayFootStepSound();
    EXPECT_EQ(source->clip.get(), sound->footStep_SFX.get());
    EXPECT_TRUE(source->loop);
    Frames(30);  // past the clip's own length
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(Heard(), 0.3f, 1e-4) << "only the loop is heard";
    sound->StopFootStepSound();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->clip);
    EXPECT_FALSE(source->loop);
}

TEST_F(CharacterSoundTest, OneShotsAndPointSounds) {
    source->loop = true;
    sound->PlayOneShot(Clip(0.2f), 0.5f);
    EXPECT_FALSE(source->loop) << "a one-shot ends any loop";
    EXPECT_NEAR(Heard(), 0.1f, 1e-4);
    Silence();
    sound->PlaySoundOnPoint({}, {1, 0, 0});
    Frames(1);
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u) << "no clip, no sound";
    sound->PlaySoundOnPoint(Clip(0.2f), {1, 0, 0});
    Frames(1);
    EXPECT_EQ(Audio::mixer().voiceCount(), 1u);
    EXPECT_FALSE(source->isPlaying()) << "played at the point, not by the character's source";
}

TEST_F(CharacterSoundTest, ChatterNeedsTwoLines) {
    sound->dialogues = {Clip(0.2f)};
    sound->dialogIndex = 0;
    sound->RunAutoDialogues();
    // Ten seconds, well beyond the 6 s that chatter lets pass between two lines.
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        ASSERT_EQ(Audio::mixer().voiceCount(), 0u);
    }
}

TEST_F(CharacterSoundTest, ChatterWrapsToTheFirstLineAndPlaysItTwice) {
    sound->dialogues = {Clip(0.1f, 0.2f), Clip(0.3f, 0.2f)};
    sound->dialogVolume = 0.5f;
    sound->RunAutoDialogues();
    EXPECT_EQ(sound->dialogIndex, 0) << "drawn from 0 to count - 2";
    std::vector<int> lines;
    std::vector<float> onsets;
    bool sounding = false;
    for (int i = 0; i < 60 * 36; ++i) {
        Frames(1);
        bool now = Audio::mixer().voiceCount() > 0;
        // A line is counted when sound begins after silence, so a clip that lasts several frames
        // gives one entry.
        if (now && !sounding) {
            float level = MeanLevel(Audio::lastMix()).left;
            lines.push_back(level > 0.1f ? 1 : 0);
            onsets.push_back(static_cast<float>(i) / 60.f);
        }
        sounding = now;
    }
    ASSERT_GE(lines.size(), 7u);
    std::vector<int> expected{0, 1, 0, 0, 1, 0, 0};
    EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + 7), expected);
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        // Onsets are seen at frame steps of 1/60 s, about 0.017 s, so the 3 to 6 s range needs a
        // little slack at both ends.
        EXPECT_GE(onsets[i] - onsets[i - 1], 3.f - 0.02f);
        EXPECT_LE(onsets[i] - onsets[i - 1], 6.f + 0.04f);
    }
    // Switched off, the chatter ends for good.
    sound->gameObject().SetActive(false);
    Frames(1);
    sound->gameObject().SetActive(true);
    // Eight seconds exceed the longest gap of 6 s, so chatter that had resumed would be heard.
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        ASSERT_EQ(Audio::mixer().voiceCount(), 0u);
    }
}

}  // namespace
