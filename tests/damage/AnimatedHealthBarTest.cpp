/*
 * Builds a bar from three sprites in code, feeds it health changes, then steps the clock and reads
 * back each sprite's fill and alpha. The expected timeline runs through the first tests: the top
 * sprite settles first, the middle one follows, and all three then fade out. A later change has to
 * cut into that sequence cleanly. The last test drops the sprites and measures bare bars at four
 * distances through a camera.
 */
#include "damage/AnimatedHealthBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"

namespace {

class AnimatedHealthBarTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Bar");
        SceneObject* root = scene->CreateObject("Bar");
        bar = root->AddComponent<AnimatedHealthBar>();
        // The bar built here has no camera in its scene. The bars of the last test, which do have
        // one, keep the default.
        bar->faceCamera = false;
        auto sprite = [&](const char* name, float z) {
            SceneObject* o = scene->CreateObject(name, &root->transform());
            // The 0.1 offset in x is deliberate: a bar that shrank toward x = 0 instead of its own
            // left end would fail the LeftEdge check.
            o->transform().SetLocalPosition({0.1f, 0, z});
            o->transform().SetLocalScale({0.8f, 0.1f, 1});
            return o->AddComponent<SpriteRenderer>();
        };
        bar->healthBarLowest = low = sprite("Lowest", 0);
        bar->healthBarMid = mid = sprite("Mid", -0.01f);
        bar->healthBarHighest = top = sprite("Highest", -0.02f);
    }
    // Takes the sprite as one unit wide around its pivot. At full size the edge is 0.1 - 0.8 / 2 =
    // -0.3; at half fill a 0.4 wide sprite must be centred on -0.1 to keep that edge.
    static float LeftEdge(const SpriteRenderer* s) {
        const Transform& t = s->transform();
        return t.localPosition().x - t.localScale().x / 2;
    }
    Scene* scene = nullptr;
    AnimatedHealthBar* bar = nullptr;
    SpriteRenderer *low = nullptr, *mid = nullptr, *top = nullptr;
};

TEST_F(AnimatedHealthBarTest, TheTopBarLeadsTheMiddleLagsAndThenTheBarFades) {
    bar->OnHealthChange(50, 100);
    EXPECT_FLOAT_EQ(bar->hp, 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(bar->Fill(top), 0.5f, 1e-4);
    EXPECT_GT(bar->Fill(mid), 0.55f) << "the middle bar lags to show the loss";
    EXPECT_NEAR(LeftEdge(top), 0.1f - 0.4f, 1e-5) << "bars shrink toward their left end";
    Seconds(0.3f);
    EXPECT_NEAR(bar->Fill(mid), 0.5f, 1e-4);
    EXPECT_NEAR(bar->Fill(low), 1, 1e-6);
    Seconds(1.1f);
    for (auto* s : {low, mid, top}) EXPECT_NEAR(s->color.a, 0, 1e-5);
}

TEST_F(AnimatedHealthBarTest, ANewChangeFinishesTheOldOneAndShowsTheBarAgain) {
    bar->OnHealthChange(80, 100);
    // One second falls after the middle bar has settled and before the fade has ended, so alpha is
    // somewhere below 1.
    Seconds(1.0f);  // fading
    ASSERT_LT(top->color.a, 1);
    bar->OnHealthChange(60, 100);
    for (auto* s : {low, mid, top}) EXPECT_FLOAT_EQ(s->color.a, 1);
    Seconds(0.1f);
    ASSERT_GT(bar->Fill(mid), 0.61f);
    bar->OnHealthChange(5, 100);
    EXPECT_NEAR(bar->Fill(mid), 0.6f, 1e-4) << "the running shrink was finished at once";
    for (auto* s : {low, mid, top}) EXPECT_FLOAT_EQ(s->color.a, 1) << "and the fade it started was dropped";
    // Long enough for the new shrink to end, yet too short for its own fade to pass half. An alpha
    // below 0.5 here would mean that the older fade was still running.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bar->Fill(top), 0) << "under a tenth the top bar empties";
    EXPECT_NEAR(bar->Fill(mid), 0.05f, 1e-4);
    EXPECT_GT(top->color.a, 0.5f) << "the fade of the earlier change was dropped";
    // A missing maximum reads as empty instead of dividing by zero.
    bar->OnHealthChange(10, 0);
    EXPECT_FLOAT_EQ(bar->hp, 0);
}

TEST_F(AnimatedHealthBarTest, DestroyHealthBarRemovesTheBarTwoSecondsLater) {
    bar->DestroyHealthBar();
    // The checks at 1.9 s and 2.1 s bracket the delay, so frame rounding cannot decide the result.
    Seconds(1.9f);
    EXPECT_NE(scene->FindPath("/Bar"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(scene->FindPath("/Bar"), nullptr);
}

// Seen from the camera, a bar close by is no wider than one at the distance it is authored for, and
// one further away shrinks with the distance as the soldier under it does.
TEST_F(AnimatedHealthBarTest, ANearBarIsNeverWiderOnScreenThanAFarOne) {
    SceneObject* eye = scene->CreateObject("Camera");
    eye->tag = "MainCamera";
    Camera* camera = eye->AddComponent<Camera>();
    const float distances[] = {1.5f, 4, 10, 25};
    std::vector<AnimatedHealthBar*> bars;
    for (float d : distances) {
        SceneObject* o = scene->CreateObject("At" + std::to_string(d));
        o->transform().SetPosition(eye->transform().forward() * d);
        bars.push_back(o->AddComponent<AnimatedHealthBar>());
    }
    Frames(1);
    // Projects two points 0.4 units to either side of the bar, scaled by its world scale, and
    // returns their distance in pixels. On-screen width goes with scale over distance, so a bar 4
    // m away needs a scale of about 0.4 to match one at 10 m.
    auto width = [&](const AnimatedHealthBar* b) {
        const glm::vec3 at = b->transform().position(), half = eye->transform().right() * 0.4f * b->transform().lossyScale().x;
        return std::abs(camera->WorldToScreenPoint(at + half).x - camera->WorldToScreenPoint(at - half).x);
    };
    const float atFullSize = width(bars[2]);  // authored size at 10 m
    // Guards the comparisons below: with a width of only a few pixels, a tolerance of 0.5 would
    // prove little.
    ASSERT_GT(atFullSize, 10);
    EXPECT_NEAR(width(bars[0]), atFullSize, 0.5f);
    EXPECT_NEAR(width(bars[1]), atFullSize, 0.5f);
    EXPECT_NEAR(bars[2]->transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(width(bars[3]), atFullSize * 10 / 25, 0.5f);
}
}  // namespace
