/*
 * Tests the tween engine by stepping a simulated clock and reading back what the tweens wrote.
 * Apart from the plain check of the easing curves, the tests use a fixture that supplies an empty
 * scene and one component with a float to animate. A typical test starts tweens, advances with
 * Frames(n) at 1/60 s per frame, and then checks values and callback counts. Durations are
 * therefore picked to fall on whole frames, and many checks sit just before and exactly on the
 * final one. Active tweens are shared state outside the fixture, so they are cleared around each
 * fixture test.
 */
#include <gtest/gtest.h>

#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
struct TweenBox : Component {
    float value = 0;
};

class TweenTest : public EngineFixture {
protected:
    // The base fixture goes first, since the scene is built on what it sets up. Clearing the
    // tweens keeps a leftover from another test out of the checks that ActiveCount() is 0.
    void SetUp() override {
        EngineFixture::SetUp();
        Tween::KillAll();
        scene = &SceneManager::CreateScene("Test");
        box = scene->CreateObject("Box")->AddComponent<TweenBox>();
    }
    // Runs after the test body has returned, when the locals captured by reference in its
    // callbacks are gone. Tweens still active must be dropped before anything could step them
    // again.
    void TearDown() override {
        Tween::KillAll();
        EngineFixture::TearDown();
    }
    // Tweens box->value from whatever it holds when the getter is called, so the start is not
    // fixed here. The box is also the target, which is what Kill(box) and IsTweening(box) match
    // on.
    TweenHandle Value(float end, float duration) {
        return Tween::To<float>(
            box, [this] { return box->value; }, [this](float v) { box->value = v; }, end, duration);
    }
    Scene* scene = nullptr;
    TweenBox* box = nullptr;
};

TEST(TweenEase, EndpointsAreExactAndShapesAreRight) {
    const Ease all[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                        Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                        Ease::InOutQuart, Ease::InExpo,     Ease::OutExpo,   Ease::InOutExpo,
                        Ease::InBack,     Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
                        Ease::OutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : all) {
        // Exact equality, because a finished tween must land on its end value without rounding
        // error.
        EXPECT_EQ(EaseValue(e, 0), 0.f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1), 1.f) << static_cast<int>(e);
        // Continuous up to the ends: no jump on the last step.
        EXPECT_NEAR(EaseValue(e, 0.999f), 1.f, 0.02f) << static_cast<int>(e);
        // A tolerance of 0.02 over a step of 0.001 still allows a curve as steep as about 20 at
        // its ends.
        EXPECT_NEAR(EaseValue(e, 0.001f), 0.f, 0.02f) << static_cast<int>(e);
    }
    // Expected values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125 and
    // at 0.75 is 1 - 2 * 0.25^2 = 0.875; InOutSine at 0.25 is (1 - cos(pi/4)) / 2 = 0.1464466.
    struct Point {
        Ease ease;
        float t, expected;
    } points[] = {{Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
                  {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
                  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
                  {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
                  {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InOutSine, 0.25f, 0.1464466f},
                  {Ease::OutBounce, 0.5f, 0.765625f}};
    for (auto& p : points) EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease);
    float peak = 0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.f));
    EXPECT_GT(peak, 1.05f);  // overshoots, then settles
}

TEST_F(TweenTest, EveryEaseLandsOnTheEndValueOnTheFrameTheDurationIsReached) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack, Ease::InOutSine, Ease::OutBounce}) {
        // The previous pass left 7.3 here, so without the reset the next ease would have no
        // distance to cover.
        box->value = 2;
        int completed = 0;
        Value(7.3f, 0.5f).SetEase(e).OnComplete([&] { ++completed; });
        Frames(29);
        EXPECT_EQ(completed, 0) << static_cast<int>(e);
        Frames(1);  // 30 frames of 1/60 s
        // Compared exactly: 2 + (7.3 - 2) in floats may miss 7.3 by a bit, and thirty added frame
        // times may miss 0.5 s, yet neither may show on this frame.
        EXPECT_EQ(box->value, 7.3f) << static_cast<int>(e);
        EXPECT_EQ(completed, 1) << static_cast<int>(e);
        Frames(5);
        EXPECT_EQ(completed, 1) << static_cast<int>(e);
        EXPECT_EQ(box->value, 7.3f);
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LinearProgressFollowsTimeAndTheStartIsReadAfterTheDelay) {
    box->value = 0;
    Value(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(box->value, 0);  // waiting
    box->value = 4;            // changed before the tween starts: it starts from here
    // The first 15 frames finish the delay and the other 30 cover half of the second: 4 + (10 - 4)
    // * 0.5 = 7. A start read at creation would give 5 instead.
    Frames(15 + 30);           // 0.5 s delay, then half the duration
    EXPECT_NEAR(box->value, 7, 1e-3);
    Frames(30);
    EXPECT_EQ(box->value, 10);
}

TEST_F(TweenTest, RealTimeTweensIgnoreThePauseScaleAndScaledOnesStretch) {
    Time::SetTimeScale(0.01f);
    float real = 0, scaled = 0;
    bool realDone = false, scaledDone = false;
    // SetUpdate(true) selects unscaled time, so 60 frames are a full second here but only 0.01 s
    // for the scaled tween below.
    Tween::Float(box, 0, 1, 1, [&](float v) { real = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { realDone = true; });
    Tween::Float(box, 0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear).OnComplete([&] {
        scaledDone = true;
    });
    Frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real, 1);
    EXPECT_FALSE(scaledDone);
    EXPECT_NEAR(scaled, 0.01, 1e-4);
    Time::SetTimeScale(1);
    // The scaled tween already has 0.01 s behind it, so another 60 frames at normal speed take it
    // past its 1 s.
    Frames(60);
    EXPECT_TRUE(scaledDone);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    int updates = 0, completes = 0;
    SceneObject* mover = scene->CreateObject("Mover");
    Tween::Move(mover->transform(), {0, 0, 10}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
    });
    Value(5, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Frames(10);
    // Two tweens share the counter: 10 frames * 2 = 20.
    EXPECT_EQ(updates, 20);
    EXPECT_TRUE(Tween::IsTweening(&mover->transform()));
    Destroy(mover);
    // Only the component goes here, while the line above destroys a whole object; both must end
    // their tweens. The setter writes through box, so a later step would touch a dead component.
    Destroy(box);
    Frames(1);  // destroys land at the end of this frame; this frame's updates still ran
    int after = updates;
    // Two seconds, longer than either tween, so a survivor would have shown up as an update or a
    // completion.
    Frames(120);
    EXPECT_EQ(updates, after);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndCompleteRunOnCompleteAtMostOnce) {
    int completes = 0;
    auto h = Value(3, 1).OnComplete([&] { ++completes; });
    // A second component on the same object shows that targets are told apart by component, not by
    // owning object.
    TweenBox* other = box->gameObject().AddComponent<TweenBox>();
    Tween::Float(other, 0, 1, 1, nullptr);
    Frames(10);
    EXPECT_TRUE(Tween::IsTweening(box));
    EXPECT_EQ(Tween::Kill(other), 1);
    EXPECT_FALSE(Tween::IsTweening(other));
    EXPECT_TRUE(h.IsActive());
    // Takes effect at once, with no frame in between: the value jumps to 3 and OnComplete runs
    // inside the call.
    h.Complete();
    EXPECT_EQ(box->value, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    // The handle outlives its tween, and using it again must do nothing, even with Kill(true).
    h.Complete();
    h.Kill(true);
    Frames(100);
    EXPECT_EQ(completes, 1);

    box->value = 0;
    Value(3, 1).OnComplete([&] { ++completes; });
    Frames(10);
    EXPECT_EQ(Tween::Kill(box), 1);  // plain kill: stays where it was, no completion
    float stopped = box->value;
    Frames(100);
    EXPECT_EQ(box->value, stopped);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAfterTheLast) {
    // at1_25 is the value after 1.25 s, a quarter into the second loop: Restart gives 0.25, Yoyo
    // runs backwards and gives 1 - 0.25 = 0.75. An even number of Yoyo loops ends at the start
    // value, an odd number at the end value.
    struct Case {
        LoopType type;
        int loops;
        float at1_25, end;
    } cases[] = {
        {LoopType::Restart, 2, 0.25f, 1}, {LoopType::Yoyo, 2, 0.75f, 0}, {LoopType::Yoyo, 3, 0.75f, 1}};
    for (auto& c : cases) {
        box->value = 0;
        int steps = 0, completes = 0;
        Value(1, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Frames(75);
        EXPECT_NEAR(box->value, c.at1_25, 1e-3) << c.loops;
        EXPECT_EQ(steps, 1);
        // The rest of the total: 45 frames for two loops, 105 for three. The last loop counts as a
        // step too, so steps equals loops.
        Frames(60 * c.loops - 75);
        EXPECT_EQ(box->value, c.end) << c.loops;
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(steps, c.loops);
        Frames(30);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int completes = 0;
    auto h = Value(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // Ten seconds, or 20 legs of 0.5 s.
    Frames(600);
    EXPECT_TRUE(h.IsActive());
    EXPECT_GE(box->value, 0);
    EXPECT_LE(box->value, 1);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0;
    TweenHandle second;
    int selfKilledCompletes = 0;
    auto first = Tween::Float(box, 0, 1, 1, [&](float v) { a = v; });
    second = Tween::Float(box, 0, 1, 1, [&](float v) { b = v; });
    // The kill must take effect within the running pass: second's setter is never called, so b
    // stays 0 although it was active when the frame began.
    first.OnUpdate([&] { second.Kill(); });  // `second` comes later in the same pass
    Frames(1);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, 0);

    // A tween that kills itself from its update never completes.
    TweenHandle self;
    // Captured by reference because the handle is assigned only after the chain is built; by the
    // first update it is filled in.
    self = Tween::Float(box, 0, 1, 0.1f, nullptr).OnUpdate([&] { self.Kill(); }).OnComplete([&] {
        ++selfKilledCompletes;
    });
    // A completion that starts the next leg, as chained effects do.
    Tween::Float(box, 0, 1, 0.1f, nullptr).OnComplete([&] {
        Tween::Float(box, 1, 0, 0.1f, [&](float v) { c = v; }).SetEase(Ease::Linear);
    });
    Frames(6);  // first leg done on this frame; the second has not stepped yet
    EXPECT_EQ(c, 0);
    Frames(1);
    // One frame is 1/6 of the 0.1 s leg, which runs from 1 down to 0.
    EXPECT_NEAR(c, 1 - 1 / 6.f, 1e-3);
    Frames(10);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(selfKilledCompletes, 0);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, TransformHelpersArriveExactly) {
    SceneObject* o = scene->CreateObject("O");
    Transform& t = o->transform();
    t.SetLocalPosition({1, 2, 3});
    // Three tweens on one transform run side by side; starting one must not replace the others.
    Tween::Move(t, {4, 5, 6}, 0.5f);
    Tween::Scale(t, 0.65f, 0.5f);
    Tween::Rotate(t, glm::vec3(0, 90, 0), 0.5f);
    Frames(30);
    EXPECT_EQ(t.position(), glm::vec3(4, 5, 6));
    EXPECT_EQ(t.localScale(), glm::vec3(0.65f));
    EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);

    SceneObject* viewer = scene->CreateObject("Viewer");
    Tween::LookAt(viewer->transform(), {10, 0, 0}, 0.2f);
    Frames(12);
    glm::vec3 f = viewer->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    EXPECT_NEAR(f.z, 0, 1e-4);
}

TEST_F(TweenTest, ShakesAndPunchesStayInBoundsAndComeBackToTheStart) {
    SceneObject* o = scene->CreateObject("Pivot");
    Transform& t = o->transform();
    t.SetLocalPosition({1, 1, 1});
    Tween::ShakePosition(t, 1.2f, 0.9f, 10, 70, false, false);
    float farthest = 0;
    // The shake lasts 72 frames. The loop checks the 0.9 limit on the first 71, and the last frame
    // must restore the position exactly.
    for (int i = 0; i < 71; ++i) {
        Frames(1);
        farthest = std::max(farthest, glm::length(t.localPosition() - glm::vec3(1)));
        EXPECT_LE(glm::length(t.localPosition() - glm::vec3(1)), 0.9f + 1e-4f);
    }
    EXPECT_GT(farthest, 0.3f);  // it did shake
    Frames(1);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(Tween::IsTweening(&t));

    t.SetLocalScale(glm::vec3(1));
    Tween::PunchScale(t, glm::vec3(0.5f), 0.5f);
    Frames(3);
    EXPECT_GT(t.localScale().x, 1);
    Frames(27);
    EXPECT_EQ(t.localScale(), glm::vec3(1));

    glm::quat start = QuatFromEuler({0, 30, 0});
    t.SetLocalRotation(start);
    Tween::ShakeRotation(t, 0.5f);
    Frames(30);
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), start)), 1, 1e-6);
}

TEST_F(TweenTest, ShakesRepeatUnderTheSameSeed) {
    Transform& t = scene->CreateObject("S")->transform();
    std::vector<glm::vec3> runs[2];
    for (auto& run : runs) {
        // Reseeding before each run restarts the random sequence. The 30 frames below finish the
        // 0.5 s shake, so the runs don't overlap.
        Tween::SetRandomSeed(42);
        Tween::ShakePosition(t, 0.5f);
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            run.push_back(t.localPosition());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(TweenTest, ZeroDurationAndDelayedCallsFinishOnTime) {
    Value(9, 0);
    Frames(1);
    EXPECT_EQ(box->value, 9);
    int calls = 0;
    Tween::DelayedCall(box, 0.25f, [&] { ++calls; });
    // 0.25 s is 15 frames: nothing may fire on the 14th, and the call comes on the next, once.
    Frames(14);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}
}  // namespace
