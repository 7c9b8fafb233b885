/*
 * Steps particle emitters and trails through a set number of frames and compares what is alive
 * with amounts worked out by hand. The particle tests build their emitters through Make in the
 * scene the fixture creates anew, while the trail test moves an object itself. Time advances only
 * through Frames, where 60 frames are one second at normal time scale. Many counts allow a
 * difference of one, as a particle may be born or die right at the frame that is read.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"

namespace {
class RenderParticleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
    }
    ParticleSystem* Make(float rate, float lifetime, bool looping = true, float duration = 5) {
        SceneObject* o = scene->CreateObject("Fx");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->startLifetime = lifetime;
        ps->looping = looping;
        ps->duration = duration;
        return ps;
    }
    Scene* scene;
};

TEST_F(RenderParticleTest, EmitsAtItsRateOverGameTime) {
    struct Case {
        float rate, lifetime, seconds;
        int expected;
    };
    // Long-lived: everything emitted is still alive. Short-lived: a steady state of rate x lifetime.
    const Case cases[] = {{10, 5, 1, 10}, {10, 5, 2.5f, 25}, {60, 5, 0.5f, 30}, {30, 0.5f, 3, 15}, {0, 5, 1, 0}};
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(c.rate, c.lifetime);
        // Adding 0.5 rounds to the nearest frame instead of cutting down: 2.5 s gives 150.5, so
        // 150 frames. In the {30, 0.5, 3} case 90 particles are emitted, but only the 15 of the
        // last half second are alive.
        Frames(static_cast<int>(c.seconds * 60 + 0.5f));
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << "rate " << c.rate << " lifetime " << c.lifetime;
        // Destruction waits for the end of a frame, so one is run before the next case makes its
        // emitter.
        Destroy(&ps->gameObject());
        Frames(1);
    }
}

TEST_F(RenderParticleTest, SlowMotionSlowsEmission) {
    ParticleSystem* ps = Make(20, 10);
    // 60 frames at half speed are 0.5 s of game time, so 0.5 x 20 = 10 particles.
    Time::SetTimeScale(0.5f);
    Frames(60);
    Time::SetTimeScale(1);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(RenderParticleTest, NonLoopingStopsAfterItsDurationAndDrains) {
    ParticleSystem* ps = Make(20, 1, false, 1);
    Frames(60);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    EXPECT_TRUE(ps->isPlaying());
    // Now at 1.5 s: emission ended at 1 s and the particles born in the first half second have
    // died.
    Frames(30);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    EXPECT_LT(ps->particleCount(), 20);
    // At 2.25 s even the last particle, born at about 1 s with a lifetime of 1 s, is gone.
    Frames(45);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Frames(30);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(RenderParticleTest, BurstsStopAndClear) {
    ParticleSystem* ps = Make(0, 2);
    ps->maxParticles = 40;
    Frames(1);
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 40);  // capped
    // With the rate raised, the count of zero below is the work of Stop and not of a rate of zero.
    ps->rateOverTime = 100;
    ps->Clear();
    ps->Stop();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Stopping keeps living particles.
    ps->Play();
    // 0.1 s at 100 a second gives about ten particles. They live 2 s, so none dies in the six
    // frames after Stop and the count can be compared exactly.
    Frames(6);
    int alive = ps->particleCount();
    EXPECT_GT(alive, 0);
    ps->Stop();
    Frames(6);
    EXPECT_EQ(ps->particleCount(), alive);
}

TEST_F(RenderParticleTest, MotionGravityAndColourOverLife) {
    ParticleSystem* ps = Make(0, 2);
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->endColor = {1, 1, 1, 0};
    ps->startColor = {1, 0.5f, 0, 1};
    ps->transform().SetPosition({0, 10, 0});
    Frames(1);
    ps->Emit(1);
    Frames(60);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // One second of free fall from rest, 10 - 4.905; the tolerance covers the error of moving in
    // frame steps.
    EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f, 0.15f);
    glm::vec4 c = ps->ColorOf(p);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    // Green stays at the start colour's 0.5; a plain blend towards endColor would have reached
    // 0.75 by half the lifetime.
    EXPECT_FLOAT_EQ(c.g, 0.5f);

    // Speed carries particles along the emitter's forward axis, within the cone.
    ParticleSystem* jet = Make(0, 5);
    jet->startSpeed = 10;
    jet->spreadAngle = 10;
    jet->transform().SetEulerAngles({0, 90, 0});  // forward is +x
    Frames(1);
    jet->Emit(50);
    for (const Particle& q : jet->particles()) {
        EXPECT_NEAR(glm::length(q.velocity), 10, 1e-3f);
        // At speed 10, x / 10 is the cosine of the angle to +x, so spreadAngle bounds the angle
        // from the axis, not the full width of the cone.
        EXPECT_GT(q.velocity.x / 10, std::cos(glm::radians(10.f)) - 1e-4f);
    }
}

TEST_F(RenderParticleTest, SameSeedSameParticles) {
    ParticleSystem* a = Make(0, 5);
    ParticleSystem* b = Make(0, 5);
    Frames(1);
    a->Emit(5);
    b->Emit(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(RenderParticleTest, TrailsKeepTheirRecentPath) {
    SceneObject* o = scene->CreateObject("Bullet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    for (int i = 0; i < 60; ++i) {
        o->transform().SetPosition({i * 0.5f, 0, 0});
        Frames(1);
    }
    // About half a second of points (30 frames), oldest first.
    EXPECT_NEAR(trail->positionCount(), 31, 1);
    EXPECT_LT(trail->points().front().position.x, trail->points().back().position.x);
    Frames(40);  // standing still: the old points drop away
    EXPECT_LE(trail->positionCount(), 1);
    // No frame runs between the jump and the check, so it is the re-enabling that empties the
    // trail, not the age of its points.
    o->transform().SetPosition({100, 0, 0});
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0);  // re-enabled: no streak from the old place
}
}  // namespace
