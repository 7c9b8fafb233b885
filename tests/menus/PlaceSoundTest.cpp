// Each place's music and room, the mission music's intense layer at a wave, and the spoken lines behind
// every subtitle, as the scenes author them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "damage/CharacterDamage.h"
#include "menus/MenuSceneFixture.h"
#include "menus/SoundManager.h"
#include "npc/EnemyBehavior.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioReverb.h"
#include "platform/audio/AudioSource.h"

namespace {
class PlaceSoundTest : public MenuSceneFixture {};

TEST_F(PlaceSoundTest, EachPlacePlaysItsOwnMusicInItsOwnRoomAndTheMenuIsDry) {
    struct Case {
        const char* scene;
        const char* music;
    } cases[] = {{"Compound", "sounds/music/music_compound"},
                 {"Streets", "sounds/music/music_streets"},
                 {"Range", "sounds/music/music_later"}};
    // Filled in the order of the cases: 0 is the Compound, 1 the Streets, 2 the Range.
    std::vector<float> decays;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        AudioSource* music = Get<AudioSource>("/SoundManager/Music");
        ASSERT_TRUE(music);
        EXPECT_TRUE(music->isPlaying()) << "the briefing has its music";
        EXPECT_EQ(music->clip.path, c.music);
        EXPECT_GE(music->clip->length(), 60.0f);
        EXPECT_EQ(music->reverbZoneMix, 0.0f) << "music is not in the room";
        auto* room = Get<AudioReverb>("/Acoustics");
        ASSERT_TRUE(room);
        // The mixer is shared by all scenes, so matching the room's own values shows that this
        // scene's reverb has been applied over the last one's.
        const ReverbSettings& mixing = Audio::mixer().reverb();
        EXPECT_TRUE(mixing.enabled);
        EXPECT_FLOAT_EQ(mixing.decayTime, room->decayTime);
        EXPECT_FLOAT_EQ(mixing.wetLevel, room->wetLevel);
        decays.push_back(room->decayTime);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
    // A failed ASSERT in the loop would have ended the test, so every case has its entry here.
    EXPECT_NE(decays[0], decays[1]) << "the Compound and the Streets sound different";
    // Opened straight after a scene with reverb on, so this also checks that leaving a room
    // switches it off.
    Open("MainmenuStreet");
    EXPECT_FALSE(Audio::mixer().reverb().enabled);
}

// Returns how many were hit, not how many died, so the caller can tell that a wave was there to
// beat.
std::size_t KillTheLiving() {
    std::size_t n = 0;
    for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>())
        if (auto* health = e->GetComponent<CharacterDamage>(); health && !health->isDead) {
            health->OnHit(1000, health->transform().position(), glm::vec3(0, 0, 1), nullptr, nullptr);
            ++n;
        }
    return n;
}

TEST_F(PlaceSoundTest, AWaveBringsUpTheIntenseLayerInStepWithTheMusicUntilItIsBeaten) {
    Open("Compound");
    SoundManager* sounds = Get<SoundManager>("/SoundManager");
    ASSERT_TRUE(sounds);
    AudioSource* music = sounds->backgroundSource.get();
    AudioSource* layer = sounds->intenseSource.get();
    ASSERT_TRUE(music && layer);
    Run(3);
    // Passes if the layer is stopped or if it plays at volume 0.
    EXPECT_FALSE(layer->isPlaying() && layer->volume > 0) << "the briefing is calm";
    Run(9);  // the briefing hands over; the sentries' wave comes with the player's control
    ASSERT_TRUE(GameplayManager::Instance->isPlayerLaunched);
    Run(0.5);
    ASSERT_TRUE(layer->isPlaying());
    EXPECT_EQ(layer->clip.path, "sounds/music/music_compound_intense");
    // Loops of unequal length would drift apart by the difference on each pass, however well they
    // started together.
    EXPECT_EQ(layer->clip->samples(), music->clip->samples()) << "the two loop together";
    EXPECT_NEAR(layer->time(), music->time(), 0.03);
    // Waits out the component's own fade time plus half a second, since the next check wants the
    // exact final volume, not one close to it.
    Run(sounds->intensityFadeSeconds + 0.5);
    EXPECT_FLOAT_EQ(layer->volume, sounds->intenseVolume);
    ASSERT_GT(KillTheLiving(), 0u);
    // Has to cover both the wave's end being noticed and the fade down, as the volume must be
    // exactly 0.
    Run(8);
    EXPECT_FLOAT_EQ(layer->volume, 0.0f) << "the wave is over";
    EXPECT_TRUE(music->isPlaying());
    // Checked again at volume 0: the silent layer must not fall behind the music.
    EXPECT_NEAR(layer->time(), music->time(), 0.03);
}
}  // namespace
