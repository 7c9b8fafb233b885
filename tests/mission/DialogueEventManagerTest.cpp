// Spoken lines: when the subtitle shows, how loud the voice is, when it goes, and who cuts off whom.
#include "mission/DialogueEventManager.h"

#include <gtest/gtest.h>

#include "data/PrefsHandler.h"
#include "mission/DialogueEvent.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/physics/PhysicsFixture.h"

namespace {

// Each test starts with one manager whose panel and label are both switched off, and with a
// speaker that has a source but no clip. The label sits under the panel, so a subtitle is visible
// only when both objects are active, which is what Showing() asks.
class DialogueEventManagerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        UseFreshDataFolder();
        // The audio state is static and outlives a test, so leftover sounds or a changed listener
        // volume would shift the levels that Heard() compares as absolute numbers.
        Audio::StopAll();
        AudioListener::volume = 1;
        SceneObject* hud = Object("Dialogue", {0, 50, 0});
        lines = hud->AddComponent<DialogueEventManager>();
        panel = Object("Panel", {0, 50, 0}, &hud->transform());
        panel->SetActive(false);
        SceneObject* labelObject = Object("Label", {0, 50, 0}, &panel->transform());
        label = labelObject->AddComponent<Text>();
        labelObject->SetActive(false);
        lines->dialogPanel = panel;
        lines->dialogText = label;
        speaker = Object("Speaker", {0, 0, 0});
        voice = speaker->AddComponent<AudioSource>();
        // Without this the source could start by itself, and isPlaying() would no longer tell
        // whether the manager started or stopped it.
        voice->playOnAwake = false;
    }
    // The level is constant over the clip, so the mean of a mix is simply that level times the
    // volume it was played at, wherever in the clip the frame falls.
    static AssetRef<AudioClip> Clip(float level, float seconds = 3) {
        AssetRef<AudioClip> ref;
        ref.asset = SteadyClip(seconds, level);
        return ref;
    }
    // Reads the mix of the last frame, so a test runs at least one frame after a line starts
    // before it asks what is heard.
    float Heard() { return MeanLevel(Audio::lastMix()).left; }
    bool Showing() const { return panel->activeSelf() && label->gameObject().activeSelf(); }

    DialogueEventManager* lines = nullptr;
    SceneObject* panel = nullptr;
    Text* label = nullptr;
    SceneObject* speaker = nullptr;
    AudioSource* voice = nullptr;
};

TEST_F(DialogueEventManagerTest, ALineWaitsItsDelayThenShowsAndSpeaksAtThreeAndAHalfUntilItsDurationEnds) {
    // Duration 2 and delay 0.5 put the subtitle on screen from 0.5 to 2.5 seconds. The checks fall
    // at 0.45 and 0.55, then at about 2.37 and 2.57, on either side of both edges. The text is
    // already in the label during the delay; only its visibility waits.
    lines->StartDialogue(speaker, Clip(0.05f), "Gate's ahead.", 2, 0.5f);
    EXPECT_EQ(label->text, "Gate's ahead.");
    Run(0.45);
    EXPECT_FALSE(Showing());
    EXPECT_NEAR(Heard(), 0, 1e-6);
    Run(0.1);
    EXPECT_TRUE(Showing());
    Frames(1);
    EXPECT_NEAR(Heard(), 0.05f * DialogueEventManager::kVoiceScale, 1e-3);
    Run(1.8);
    EXPECT_TRUE(Showing());
    Run(0.2);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(lines->speaking());
}

TEST_F(DialogueEventManagerTest, TheDelayIsGameTimeSoAPausedGameHoldsTheLine) {
    lines->StartDialogue(speaker, {}, "Hold.", 1, 0.5f);
    // Two real seconds at a hundredth of the speed are 0.02 game seconds, far short of the 0.5
    // delay. The 0.5 game seconds run afterwards bring the total to about 0.52, so the line
    // appears.
    Time::SetTimeScale(0.01f);
    RunRealtime(2);
    EXPECT_FALSE(Showing());
    Time::SetTimeScale(1);
    Run(0.5);
    EXPECT_TRUE(Showing());
}

TEST_F(DialogueEventManagerTest, ASecondLineCutsTheFirstOffItsSoundAndSubtitleGoAtOnce) {
    lines->StartDialogue(speaker, Clip(0.05f), "First.", 3, 0);
    Run(0.5);
    ASSERT_TRUE(Showing());
    SceneObject* other = Object("Other", {2, 0, 0});
    auto* otherVoice = other->AddComponent<AudioSource>();
    otherVoice->playOnAwake = false;
    // The first line has 2.5 seconds left here. The second is due half a second after this call
    // and lasts one second, so it should be gone 1.5 seconds after the call.
    lines->StartDialogue(other, Clip(0.02f), "Second.", 1, 0.5f);
    Frames(1);
    // Only the second line is left, and it has not started yet.
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(label->text, "Second.");
    Run(0.5);
    EXPECT_TRUE(Showing());
    Frames(1);
    EXPECT_NEAR(Heard(), 0.02f * DialogueEventManager::kVoiceScale, 1e-3);
    // The first line's end passes without touching the second.
    Run(0.9);
    EXPECT_TRUE(Showing());
    Run(0.1);
    EXPECT_FALSE(Showing());
    // The first line would have ended three seconds after its own start, which falls inside this
    // stretch. Its cancelled ending must neither bring a subtitle back nor disturb the manager.
    Run(2);
    EXPECT_FALSE(Showing());
}

TEST_F(DialogueEventManagerTest, WithoutAClipOrASourceTheLineIsOnlyShownAndWithSubtitlesOffOnlyHeard) {
    // A null speaker offers no source to play the clip through, but the subtitle still has to run
    // its normal course.
    lines->StartDialogue(nullptr, Clip(0.05f), "Silent.", 1, 0);
    Frames(2);
    EXPECT_TRUE(Showing());
    EXPECT_NEAR(Heard(), 0, 1e-6);
    // Lets the one-second line end, so the next check looks at a new line and not at a subtitle
    // left on screen.
    Run(1.1);

    PrefsHandler::SetSubtitles(false);
    lines->StartDialogue(speaker, Clip(0.05f), "Unseen.", 1, 0);
    Frames(2);
    EXPECT_FALSE(Showing());
    // The clip's own level is 0.05, so passing 0.1 also shows that the voice is still amplified
    // when subtitles are off.
    EXPECT_GT(Heard(), 0.1f);
}

TEST_F(DialogueEventManagerTest, AVolumeSpeaksOnceForThePlayerOrTheCompanionThenHidesItself) {
    struct Case {
        const char* tag;
        bool speaks;
    } cases[] = {{"Player", true}, {"kiesha", true}, {"Enemy", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // An empty line of no duration replaces whatever the previous case left in the label and
        // ends at once, so each case starts from silence.
        lines->StartDialogue(nullptr, {}, "", 0, 0);
        Frames(2);
        BoxCollider* zone = StaticBox("Line", {0, 0, 10}, glm::vec3(2));
        zone->isTrigger = true;
        auto* line = zone->gameObject().AddComponent<DialogueEvent>();
        // The tag is part of the text, so a match with the label proves that this case's volume
        // spoke and not an earlier one.
        line->dialogue = std::string("Line for ") + c.tag;
        line->duration = 2;
        SceneObject* shown = Object("Shown", {0, 20, 0});
        shown->SetActive(false);
        line->enableObjects = {shown};
        int raised = 0;
        line->events.AddListener([&] { ++raised; });

        SceneObject* visitor = Object("Visitor", {0, 0, 6});
        visitor->tag = c.tag;
        auto* rb = visitor->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // At 5 units a second the visitor goes from z 6 to z 13.5 in the 1.5 seconds run below,
        // which takes it through the volume centred on z 10.
        rb->SetVelocity({0, 0, 5});
        visitor->AddComponent<SphereCollider>()->radius = 0.5f;
        Run(1.5);
        EXPECT_EQ(label->text == line->dialogue, c.speaks);
        EXPECT_EQ(shown->activeSelf(), c.speaks);
        EXPECT_EQ(raised, c.speaks ? 1 : 0);
        EXPECT_EQ(zone->gameObject().activeSelf(), !c.speaks);
        // Visitor and volume are removed before the next case puts new ones in the same places;
        // otherwise the volume that stayed active for an enemy could react to the next visitor.
        Destroy(visitor);
        Destroy(&zone->gameObject());
        Frames(1);
    }
}

}  // namespace
