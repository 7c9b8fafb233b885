// The end of a mission is marked by a sting: the death panel's falling line, the result screen's fanfare.
#include <gtest/gtest.h>

#include "menus/MenuSceneFixture.h"
#include "platform/audio/AudioSource.h"

namespace {
class StingsTest : public MenuSceneFixture {};

// A sting is a clip of a few seconds played once on the music's source, which it silences.
TEST_F(StingsTest, TheDeathPanelAndTheResultScreenEachPlayTheirStingOnce) {
    struct Case {
        const char* scene;
        const char* show;   // object to show, or null: the sting plays as the scene opens
        const char* music;  // the source the sting plays on
        const char* then;   // the music that follows the sting, or null: silence
    } cases[] = {{"MissionCompleteScene", nullptr, "/Sounds/Music", "sounds/music/music_result"},
                 {"Compound", "/HUD/Panels/PlayerDeath", "/SoundManager/Music", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        if (c.show) {
            At(c.show)->SetActive(true);
            Frames(1);
        }
        AudioSource* music = Get<AudioSource>(c.music);
        ASSERT_TRUE(music);
        EXPECT_TRUE(music->isPlaying());
        Run(3);
        EXPECT_EQ(music->isPlaying(), c.then != nullptr);
        if (c.then) {
            EXPECT_EQ(music->clip.path, c.then);
            EXPECT_TRUE(music->loop);
        }
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

TEST_F(StingsTest, ARevivedPlayerHasTheMissionMusicBack) {
    Open("Compound");
    At("/HUD/Panels/PlayerDeath")->SetActive(true);
    Frames(1);
    Run(3);
    AudioSource* music = Get<AudioSource>("/SoundManager/Music");
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->isPlaying());
    ASSERT_TRUE(Ui::Click("/HUD/Panels/PlayerDeath/Revive"));
    Frames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip.path, "sounds/music/music_compound");
}
}  // namespace
