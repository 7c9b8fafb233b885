/*
 * Starts coroutines on a Timer component and steps the engine by fixed frames to see when they
 * wake and what ends them. The routines record what happened and at what real time in the timer's
 * log, or count frames in pings, and the tests read those after stepping. Nothing waits on the
 * real clock, so the timing checks can be tight.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
struct Timer : Component {
    std::vector<std::pair<std::string, double>> log;
    int pings = 0;
    // Logs unscaled time even for scaled waits, so that both kinds of wait can be measured on one
    // clock.
    void Note(const std::string& what) { log.push_back({what, Time::unscaledTimeAsDouble()}); }
    Routine Scaled(float s) {
        co_await WaitForSeconds(s);
        Note("scaled");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime(s);
        Note("real");
    }
    Routine Inner() {
        Note("inner-begin");
        co_await NextFrame();
        Note("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        Note("outer-after-inner");
    }
    // Never finishes by itself, so a count that stops rising proves that something outside ended
    // the routine.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++pings;
        }
    }
    void Ping() { ++pings; }
    static void Describe(TypeBuilder<Timer>& t) { t.Op("Ping", &Timer::Ping); }
};
}  // namespace
NF_REGISTER(Timer)

namespace {
class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& s = SceneManager::CreateScene("Test");
        timer = s.CreateObject("T")->AddComponent<Timer>();
        Engine::Step(Engine::kHeadlessFrame);
    }
    // Frames until the timer logs `what` (its real time then), or -1 at `limit` of real time.
    double RunUntilLogged(const std::string& what, double limit) {
        // The limit is a point in time, not a duration, so callers add it to their start time. An
        // entry logged before the call is still found, after one more step, and the time returned
        // is the one stored with it.
        while (Time::unscaledTimeAsDouble() < limit) {
            Engine::Step(Engine::kHeadlessFrame);
            for (auto& [w, t] : timer->log)
                if (w == what) return t;
        }
        return -1;
    }
    Timer* timer = nullptr;
};

// At a scale of 0.01, a scaled wait of 0.1 s takes 0.1 / 0.01 = 10 s of real time, while the
// real-time wait still takes 0.1 s. Each may be up to one frame off, and the limit of 20 s leaves
// room for the longer one.
TEST_F(RoutineTest, PauseStretchesScaledWaitsButNotRealTimeWaits) {
    Time::SetTimeScale(0.01f);
    double start = Time::unscaledTimeAsDouble();
    timer->StartRoutine(timer->Scaled(0.1f));
    timer->StartRoutine(timer->Real(0.1f));
    double real = RunUntilLogged("real", start + 20);
    double scaled = RunUntilLogged("scaled", start + 20);
    EXPECT_NEAR(real - start, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(scaled - start, 10.0, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, WaitWakesOnTheFrameItIsDueNotLater) {
    double start = Time::unscaledTimeAsDouble();
    timer->StartRoutine(timer->Scaled(0.1f));  // six frames of 1/60 s
    // The float 0.1f is slightly above 0.1, so a strict comparison could miss the sixth frame and
    // wake on the seventh, at about 0.117 s. The tolerance below rejects that.
    double woke = RunUntilLogged("scaled", start + 1);
    EXPECT_NEAR(woke - start, 0.1, 1e-6);
}

// StartRoutine runs the body at once up to its first wait, hence one entry before any step. The
// next frame must bring both remaining entries, so returning from the inner routine costs no extra
// frame.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    timer->StartRoutine(timer->Outer());
    ASSERT_EQ(timer->log.size(), 1u);
    EXPECT_EQ(timer->log[0].first, "inner-begin");
    Engine::Step(Engine::kHeadlessFrame);
    ASSERT_EQ(timer->log.size(), 3u);
    EXPECT_EQ(timer->log[1].first, "inner-end");
    EXPECT_EQ(timer->log[2].first, "outer-after-inner");
}

TEST_F(RoutineTest, DeactivationAndStopEndRoutines) {
    timer->StartRoutine(timer->Forever());
    Engine::Step(Engine::kHeadlessFrame);
    int before = timer->pings;
    EXPECT_GT(before, 0);
    timer->gameObject().SetActive(false);
    // Activating the object again must not resume the routine that deactivation ended.
    timer->gameObject().SetActive(true);
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_EQ(timer->pings, before) << "a deactivated object's routines end";

    RoutineSlot slot;
    slot.Start(timer, timer->Forever());
    slot.Start(timer, timer->Forever());  // replaces the first
    Engine::Step(Engine::kHeadlessFrame);
    // A rise of 2 would mean that the replaced routine was still running beside the new one.
    EXPECT_EQ(timer->pings, before + 1);
    slot.Stop();
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_EQ(timer->pings, before + 1);
    EXPECT_FALSE(slot.running());
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelled) {
    timer->Invoke("Ping", 0.5f);
    EXPECT_TRUE(timer->IsInvoking("Ping"));
    // 0.5 s is 30 frames of 1/60 s. Checking after 29 and then after 31 leaves a frame of slack on
    // either side for rounding.
    Frames(29);
    EXPECT_EQ(timer->pings, 0);
    Frames(2);
    EXPECT_EQ(timer->pings, 1);
    timer->Invoke("Ping", 0.2f);
    timer->CancelInvoke("Ping");
    // The cancelled call was due after 12 frames, so 30 are enough to show that it does not come.
    Frames(30);
    EXPECT_EQ(timer->pings, 1);
    EXPECT_FALSE(timer->CallOperation("NoSuchOperation"));
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
    timer->StartRoutine(timer->Forever());
    Destroy(&timer->gameObject());
    Engine::Step(Engine::kHeadlessFrame);
    Engine::Step(Engine::kHeadlessFrame);
    // The count covers the whole scheduler, so a routine left over from any owner would show here
    // too.
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}
}  // namespace
