// Effects that run on a clock once shown: typed text, campaign pictures, the shop's flair, blinking
// objective marks, alternating backgrounds, the menu figure's paces and the delayed animator.
#include <gtest/gtest.h>

#include "effects/AnimTime.h"
#include "effects/Animate.h"
#include "effects/AnimatedText.h"
#include "effects/BackgroundOnOff.h"
#include "effects/CampaignSpriteChange.h"
#include "effects/ObjectiveOnOff.h"
#include "effects/ShopFlairFadein.h"
#include "platform/anim/Animation.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
class TimedEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
    }
    // An object made inactive, so its effect starts when the test shows it.
    SceneObject* Hidden(const std::string& name) {
        SceneObject* o = scene->CreateObject(name);
        o->SetActive(false);
        return o;
    }
    Image* Picture(const std::string& name, float alpha) {
        auto* i = scene->CreateObject(name)->AddComponent<Image>();
        i->SetAlpha(alpha);
        return i;
    }
    Scene* scene = nullptr;
};

TEST_F(TimedEffectsTest, TextIsTypedACharacterAtATimeInRealTimeAndStartsAgainWhenShownAgain) {
    SceneObject* o = Hidden("Sign");
    auto* label = o->AddComponent<TextMesh>();
    auto* typer = o->AddComponent<AnimatedText>();
    typer->message = "GO \xc3\x9c!";  // a two-byte letter is typed whole
    Time::SetTimeScale(0.01f);        // paused: the typing goes on regardless
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "0");
    RunRealtime(0.8);
    EXPECT_EQ(label->text, "G");
    RunRealtime(0.28);
    EXPECT_EQ(label->text, "GO");
    RunRealtime(0.28 * 2);
    EXPECT_EQ(label->text, "GO \xc3\x9c");
    RunRealtime(0.28);
    EXPECT_EQ(label->text, "GO \xc3\x9c!");
    RunRealtime(2);
    EXPECT_EQ(label->text, "GO \xc3\x9c!");
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "0");
    Time::SetTimeScale(1);
}

TEST_F(TimedEffectsTest, CampaignPicturesDriftThenCrossFadeIntoTheNextAndWrapRound) {
    SceneObject* o = Hidden("Campaign");
    o->transform().SetLocalPosition({100, 50, 0});
    auto* c = o->AddComponent<CampaignSpriteChange>();
    for (int i = 0; i < 3; ++i) c->images.emplace_back(Picture("Picture" + std::to_string(i), 0.5f));
    auto alpha = [&](int i) { return c->images[i]->color.a; };
    o->SetActive(true);
    EXPECT_FLOAT_EQ(alpha(0), 1);  // shown: the first picture only
    EXPECT_FLOAT_EQ(alpha(1), 0);
    Run(7);
    EXPECT_NEAR(o->transform().localPosition().x, 70, 0.2);  // within a frame of the way back
    EXPECT_NEAR(o->transform().localPosition().y, 40, 0.2);
    Run(5.05);
    EXPECT_NEAR(alpha(0), 0, 1e-3);
    EXPECT_NEAR(alpha(1), 1, 1e-3);
    Run(2);
    EXPECT_NEAR(o->transform().localPosition().x, 100, 0.3);
    EXPECT_EQ(c->current(), 1);
    Run(28);  // two more cycles: 1 -> 2 -> 0
    EXPECT_EQ(c->current(), 0);
    EXPECT_NEAR(alpha(0), 1, 1e-3);
    EXPECT_NEAR(alpha(2), 0, 1e-3);
    Run(8);  // mid-fade to picture 1, then hidden and shown again: from the first, in its place
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(c->current(), 0);
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_FLOAT_EQ(alpha(1), 0);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 100);
    Run(1);
    EXPECT_FLOAT_EQ(alpha(1), 0);  // the interrupted fade does not carry on
}

// A UI flair: its place is its anchored position, whatever the transform said before any layout.
TEST_F(TimedEffectsTest, TheFlairFadesInWhileGlidingFadesOutAndJumpsBackEveryFiveSeconds) {
    SceneObject* o = Hidden("Flair");
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchoredPosition = {-100, 40};
    auto* image = o->AddComponent<Image>();
    auto* flair = o->AddComponent<ShopFlairFadein>();
    flair->endPosition = {100, 40, 0};
    auto x = [&] { return rect->anchoredPosition.x; };
    o->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    Run(2);  // within a frame: tweens started on enable first move on the next frame
    EXPECT_NEAR(image->color.a, 1, 0.02);
    EXPECT_NEAR(x(), 0, 1);  // half way: the glide takes 4 s
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40);
    Run(2);
    EXPECT_NEAR(image->color.a, 0, 0.02);
    Run(0.5);
    EXPECT_FLOAT_EQ(x(), -100);
    EXPECT_NEAR(image->color.a, 0, 1e-3);
    Run(1.5);  // the next round is under way
    EXPECT_GT(image->color.a, 0.4f);
    EXPECT_GT(x(), -100);
}

TEST_F(TimedEffectsTest, ObjectiveMarksBlinkInOneAfterAnotherAndStayOn) {
    SceneObject* o = Hidden("Marks");
    auto* blink = o->AddComponent<ObjectiveOnOff>();
    for (int i = 0; i < 3; ++i) blink->images.emplace_back(scene->CreateObject("Mark" + std::to_string(i)));
    auto on = [&](int i) { return blink->images[i]->activeSelf(); };
    o->SetActive(true);
    EXPECT_TRUE(on(0));  // the first toggle of the first mark
    EXPECT_FALSE(on(1));
    EXPECT_FALSE(on(2));
    Run(0.05);
    EXPECT_FALSE(on(0));
    Run(0.45);  // ten toggles of the first: it stays on, and the second starts
    EXPECT_TRUE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    Run(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(on(i)) << i;
}

TEST_F(TimedEffectsTest, TwoBackgroundsTakeTurnsThreeSecondsAndTwo) {
    SceneObject* o = Hidden("Backgrounds");
    auto* b = o->AddComponent<BackgroundOnOff>();
    b->sprites1.emplace_back(scene->CreateObject("A"));
    b->sprites2.emplace_back(scene->CreateObject("B"));
    o->SetActive(true);
    struct Step {
        double after;
        bool first, second;
    } steps[] = {{0.1, false, true}, {2.8, false, true}, {0.2, true, false}, {1.8, true, false}, {0.3, false, true}};
    for (const Step& s : steps) {
        Run(s.after);
        EXPECT_EQ(b->sprites1[0]->activeSelf(), s.first) << Time::timeAsDouble();
        EXPECT_EQ(b->sprites2[0]->activeSelf(), s.second) << Time::timeAsDouble();
    }
}

TEST_F(TimedEffectsTest, TheMenuFigureFiresReloadsAndRunsInTurn) {
    Assets::SetRoot(std::string(NINEFOLD_TEST_DIR) + "/fixtures/effects");
    std::string error;
    auto controller = Assets::Load<AnimatorController>("animators/Figure", error);
    ASSERT_TRUE(controller) << error;
    SceneObject* o = scene->CreateObject("Figure");
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(controller);
    o->AddComponent<Animate>();
    struct Step {
        double at;
        const char* state;
    } steps[] = {{0.1, "Fire"}, {1.9, "Fire"}, {2.1, "Reload"}, {8.9, "Reload"}, {9.1, "Run"}, {11.9, "Run"}, {12.1, "Fire"}};
    for (const Step& s : steps) {
        RunUntil(s.at);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, s.state) << s.at;
    }
}

TEST_F(TimedEffectsTest, TheAnimatorRunsForAMomentThenHandsBackToTheStillPicture) {
    SceneObject* o = Hidden("Glint");
    auto* animator = o->AddComponent<Animator>();
    auto* image = o->AddComponent<Image>();
    animator->SetEnabled(false);
    image->SetEnabled(false);
    auto* t = o->AddComponent<AnimTime>();
    t->animator = Ref<Animator>(animator);
    t->image = Ref<Image>(image);
    t->startDelay = 0.5f;
    o->SetActive(true);
    Run(0.45);
    EXPECT_FALSE(animator->enabled());
    Run(0.1);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(image->enabled());
    Run(0.7);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(image->enabled());
    o->SetActive(false);
    EXPECT_FALSE(image->enabled());
}
}  // namespace
