// The loading screen: it loads the scene named in the preferences behind a progress bar, survives a
// target that is not in the build, cross-fades its pictures in turn and shows one of its tips.
#include <gtest/gtest.h>

#include <algorithm>

#include "hud/TipsText.h"
#include "menus/Loading.h"
#include "menus/LoadingTransitions.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {
class LoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
        Log::SetCapture(&log);
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
    }
    void OpenLoading(const std::string& target) {
        Loading::Open(target);
        Frames(1);
        ASSERT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    }
    static Slider* Bar() { return SceneManager::FindPath("/Canvas/Slider")->GetComponent<Slider>(); }
    std::vector<std::string> log;
};

TEST_F(LoadingTest, LoadsTheNamedSceneAfterItsFirstWaitWithTheBarFilled) {
    Time::SetTimeScale(0.01f);  // a paused mission left the clock slowed
    OpenLoading("MissionCompleteScene");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Prefs::GetString("LoadScene"), "MissionCompleteScene");
    Run(0.95);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    EXPECT_FLOAT_EQ(Bar()->value, 0);
    std::vector<float> shown;
    Bar()->onValueChanged.AddListener([&](float v) { shown.push_back(v); });
    for (int i = 0; i < 30 && SceneManager::ActiveScene()->name() == "Loading"; ++i) Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MissionCompleteScene");
    // The build reports 0.9 before the switch: past 0.85 the bar shows full.
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 1);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(LoadingTest, ATargetOutsideTheBuildStaysOnTheLoadingScreenAndSaysWhy) {
    OpenLoading("NoSuchScene");
    Run(3);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    auto said = [&](const std::string& part) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(said("Scene 'NoSuchScene' is not in the build list"));
    EXPECT_TRUE(said("Loading: scene 'NoSuchScene' could not be loaded"));
}

TEST_F(LoadingTest, AnEmptyTargetIsReportedAndNothingLoads) {
    OpenLoading("");
    Run(2);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("\"LoadScene\" is empty"), std::string::npos);
}

TEST_F(LoadingTest, TheScreenShowsOneOfItsTips) {
    OpenLoading("NoSuchScene");
    Frames(1);  // its first frame
    auto* tips = SceneManager::FindObjectOfType<TipsText>();
    ASSERT_TRUE(tips);
    ASSERT_FALSE(tips->tips.empty());
    const std::string shown = SceneManager::FindPath("/Canvas/Tip")->GetComponent<Text>()->text;
    EXPECT_NE(std::find(tips->tips.begin(), tips->tips.end(), shown), tips->tips.end()) << shown;
}

// With four pictures the images show 0, 1, 3, 0, 1, 2, 3, 0: the counter starts at 2 and is advanced
// before use, and after the last picture it comes round to the first.
TEST_F(LoadingTest, PicturesComeRoundInTurn) {
    OpenLoading("NoSuchScene");
    auto* fades = SceneManager::FindObjectOfType<LoadingTransitions>();
    ASSERT_TRUE(fades);
    ASSERT_EQ(fades->levelSprites.size(), 4u);
    auto pictureOf = [&](int image) {
        const Image& img = *fades->levelImage[static_cast<std::size_t>(image)];
        for (std::size_t i = 0; i < fades->levelSprites.size(); ++i)
            if (img.sprite.get() == fades->levelSprites[i].get()) return static_cast<int>(i);
        return -1;
    };
    std::vector<int> shown{pictureOf(0)};
    int visible = 0;
    for (int step = 0; step < 7; ++step) {
        Run(2);  // past the fade
        const int now = fades->levelImage[0]->color.a > 0.5f ? 0 : 1;
        EXPECT_NE(now, visible) << "step " << step;
        visible = now;
        shown.push_back(pictureOf(visible));
        EXPECT_FLOAT_EQ(fades->levelImage[static_cast<std::size_t>(1 - visible)]->color.a, 0);
        Run(2);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 3, 0, 1, 2, 3, 0}));
}
}  // namespace
