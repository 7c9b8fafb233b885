// A time-dilation clip slows the game while a cutscene's playhead is inside it, then gives back the pace.
#include "effects/CutsceneClipData.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class CutsceneClipDataTest : public EngineFixture {
protected:
    // Builds a player for a 3 s cutscene whose only clip asks for a time scale of 0.3 from 0.5 s
    // to 1.5 s.
    CutscenePlayer* Make() {
        std::string error;
        auto asset = CutsceneAsset::FromJson(JsonValue::parse(R"({ "duration": 3, "tracks": [
            { "name": "SlowMotion", "type": "Behaviour", "behaviour": "TimeDilationBehaviour",
              "clips": [ { "start": 0.5, "end": 1.5, "fields": { "timeScale": 0.3 } } ] } ] })"),
                                             "slow.json", error);
        EXPECT_TRUE(asset) << error;
        Scene& scene = SceneManager::CreateScene("Cut");
        auto* p = scene.CreateObject("Director")->AddComponent<CutscenePlayer>();
        p->playOnAwake = false;
        // The playhead has to follow real time. On scaled time the clip would slow its own
        // cutscene, and its one second would last about 1 / 0.3 = 3.3 s.
        p->timeUpdate = CutsceneTimeUpdate::Unscaled;
        p->SetAsset(asset);
        return p;
    }
};

TEST_F(CutsceneClipDataTest, TheGameSlowsInsideTheClipAndComesBackToItsPaceAfterIt) {
    CutscenePlayer* p = Make();
    p->Play();
    // The three runs put the playhead at 0.4 s, 0.7 s and 1.6 s: before, inside and after the
    // clip.
    RunRealtime(0.4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    RunRealtime(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    RunRealtime(0.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(CutsceneClipDataTest, ACutsceneStoppedOrSkippedInsideTheClipGivesThePaceBack) {
    CutscenePlayer* p = Make();
    Time::SetTimeScale(0.05f);  // already slowed by the game: that is the pace it finds and gives back
    p->Play();
    // One second in, the playhead is in the middle of the clip, so Stop has to end the slowdown
    // itself.
    RunRealtime(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    p->Stop();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);

    // The second play starts from another pace, so handing back the 0.05 remembered from the first
    // would fail.
    Time::SetTimeScale(1);
    p->Play();
    RunRealtime(1);
    p->Skip();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(CutsceneClipDataTest, AMisspelledSettingFailsTheCutsceneNamingTheFileAndTheField) {
    std::string error;
    auto asset = CutsceneAsset::FromJson(JsonValue::parse(R"({ "tracks": [
        { "name": "Slow", "type": "Behaviour", "behaviour": "TimeDilationBehaviour",
          "clips": [ { "start": 0, "end": 1, "fields": { "timeScal": 0.3 } } ] } ] })"),
                                         "slow.json", error);
    // A misspelt key gives no asset at all, so the clip cannot run unnoticed without its setting.
    EXPECT_FALSE(asset);
    EXPECT_NE(error.find("slow.json"), std::string::npos) << error;
    EXPECT_NE(error.find("timeScal"), std::string::npos) << error;
}

}  // namespace
