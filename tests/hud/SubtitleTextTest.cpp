// The subtitle line: shown for its time in real seconds, and not at all with subtitles off.
#include <gtest/gtest.h>

#include "data/PrefsHandler.h"
#include "hud/SubtitleText.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
class SubtitleTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        Prefs::Reset();
        Scene& scene = SceneManager::CreateScene("Test");
        SceneObject* o = scene.CreateObject("Subtitle");
        o->AddComponent<RectTransform>();
        label = o->AddComponent<Text>();
        auto* s = o->AddComponent<SubtitleText>();
        s->label = label;
        Frames(1);
    }
    Text* label = nullptr;
};

TEST_F(SubtitleTextTest, ALineShowsForItsTimeEvenInSlowMotionAndNotAtAllWhenSwitchedOff) {
    // At this scale the 2.6 real seconds below are only 0.13 scaled seconds, so a line timed on
    // scaled time would still be showing at the last check.
    Time::SetTimeScale(0.05f);
    SubtitleText::Say("[Enemy] Hey!");
    EXPECT_EQ(label->text, "[Enemy] Hey!");
    RunRealtime(2);
    EXPECT_EQ(label->text, "[Enemy] Hey!");
    // The line must end between 2 and 2.6 real seconds after it was said.
    RunRealtime(0.6);
    EXPECT_EQ(label->text, "");
    Time::SetTimeScale(1);

    PrefsHandler::SetSubtitles(false);
    // The label is already empty here, because the first line ran out, so any text would have to
    // come from this call.
    SubtitleText::Say("[Enemy] Go, go!");
    EXPECT_EQ(label->text, "");
}
}  // namespace
