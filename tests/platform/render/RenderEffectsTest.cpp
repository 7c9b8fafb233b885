// What bounds the cost of effects however many go off: the shared particle limit and the cap on
// marks; how marks age and leave with their surface; how billboards are grouped for blending.
#include <gtest/gtest.h>

#include <set>

#include "platform/backends/headless/NullRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/Render.h"

namespace {
// Every test gets a fresh engine and device with one scene, whose camera stands at its default
// place; things at z = 5 count as ahead of it and z = -5 as behind.
class RenderEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the scene is made, because `scene` is a plain pointer that this
        // fixture does not own.
        Engine::Reset();
        Device::Reset();
        scene = &SceneManager::CreateScene("Test");
        SceneObject* c = scene->CreateObject("Camera");
        c->tag = "MainCamera";
        c->AddComponent<Camera>();
    }
    void TearDown() override { Engine::Reset(); }

    ParticleSystem* Burst(int maxParticles = 1000) {
        auto* ps = scene->CreateObject("Fx")->AddComponent<ParticleSystem>();
        // With no steady emission, particles come only from Emit, so the counts are exact. The 100
        // s life outlasts the frames stepped here unless a test shortens it.
        ps->rateOverTime = 0;
        ps->startLifetime = 100;
        ps->maxParticles = maxParticles;
        return ps;
    }
    // A mark 5 m ahead of the camera, facing it.
    Decal* Mark(const std::string& texture, float lifetime = 0, float fadeTime = 0) {
        SceneObject* o = scene->CreateObject("Decal");
        o->transform().SetPosition({0, 0, 5});
        auto* d = o->AddComponent<Decal>();
        d->texture = texture;
        d->lifetime = lifetime;
        d->fadeTime = fadeTime;
        return d;
    }
    // Time moves only through these fixed frames, 60 to the second, so 30 frames are half a second
    // of effect life.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(Engine::kHeadlessFrame);
    }
    Scene* scene;
    NullRenderer renderer;
};

TEST_F(RenderEffectsTest, AllSystemsTogetherStayWithinTheLiveParticleLimit) {
    ParticleSystem::SetLiveLimit(100);
    ParticleSystem* a = Burst();
    ParticleSystem* b = Burst();
    a->Emit(80);
    // Asking for 80 with 80 already live under a limit of 100 yields 20: the request is cut short,
    // not refused.
    b->Emit(80);
    EXPECT_EQ(a->particleCount(), 80);
    EXPECT_EQ(b->particleCount(), 20) << "only what the limit leaves";
    EXPECT_EQ(ParticleSystem::liveCount(), 100);

    // Particles that die, a system hidden and one destroyed each give their share back.
    a->Clear();
    // Clearing the first system returned its 80, so the 50 fit in full on top of the 20 already
    // here.
    b->Emit(50);
    EXPECT_EQ(b->particleCount(), 70);
    b->gameObject().SetActive(false);
    EXPECT_EQ(ParticleSystem::liveCount(), 0);
    ParticleSystem* c = Burst();
    c->Emit(100);
    EXPECT_EQ(ParticleSystem::liveCount(), 100);
    Destroy(&c->gameObject());
    // The count is read after a frame has run, so the test does not require destruction to take
    // effect at once.
    Step();
    EXPECT_EQ(ParticleSystem::liveCount(), 0);

    // A system's own maximum still holds under the limit, and ageing out counts too.
    ParticleSystem* d = Burst(30);
    d->startLifetime = 0.1f;
    d->Emit(50);
    EXPECT_EQ(d->particleCount(), 30);
    // Ten frames are about 0.17 s, well past the 0.1 s life.
    Step(10);
    EXPECT_EQ(d->particleCount(), 0);
    EXPECT_EQ(ParticleSystem::liveCount(), 0);
}

TEST_F(RenderEffectsTest, ParticlesGrowSpinAndSlowAsAuthored) {
    ParticleSystem* ps = Burst();
    ps->startLifetime = 1;
    ps->startSpeed = 10;
    ps->spreadAngle = 0;
    ps->sizeOverLifetime = 3;
    ps->drag = 2;
    ps->randomRotation = true;
    ps->rotationSpeed = 90;
    ps->Emit(1);
    // The starting angle is random, so it is copied here and only the change from it is judged.
    float startRotation = ps->particles()[0].rotation;
    Step(30);  // half its life
    const Particle& p = ps->particles().at(0);
    // Size heads for 3 times its start over the whole life, so halfway it is 1 + (3 - 1) * 0.5 =
    // 2.
    EXPECT_NEAR(p.size, 2, 0.05f);
    // Drag decays speed exponentially: 10 * exp(-2 * 0.5) is about 3.68.
    EXPECT_NEAR(glm::length(p.velocity), 10 * std::exp(-1.f), 0.1f);
    // At 90 degrees a second, half a second turns at most 45 degrees. Only this upper bound is
    // checked, in either direction.
    EXPECT_LE(std::abs(p.rotation - startRotation), glm::radians(45.f) + 1e-4f);
}

TEST_F(RenderEffectsTest, AMarkPastTheCapRemovesTheOldest) {
    Decal::SetLimit(3);
    std::vector<Decal*> marks;
    for (int i = 0; i < 5; ++i) marks.push_back(Mark("textures/effects/hole_wood"));
    // The list shrinks as soon as a mark passes the cap, while the objects are counted only after
    // a frame. From then on the first two pointers must not be followed.
    EXPECT_EQ(Decal::all().size(), 3u);
    Step();
    int left = 0;
    for (const auto& o : scene->objects()) left += o->GetComponent<Decal>() != nullptr;
    EXPECT_EQ(left, 3) << "the retired marks' objects are gone";
    // Sets are compared so that the order inside the list does not matter.
    std::set<const Decal*> live(Decal::all().begin(), Decal::all().end());
    EXPECT_EQ(live, (std::set<const Decal*>{marks[2], marks[3], marks[4]}));
}

TEST_F(RenderEffectsTest, AMarkFadesOutAtTheEndOfItsLifeAndGoesWithItsSurface) {
    Decal* aging = Mark("textures/effects/scorch", 1, 0.5f);
    Decal* lasting = Mark("textures/effects/scorch");
    SceneObject* crate = scene->CreateObject("Crate");
    Decal* onCrate = Mark("textures/effects/hole_wood");
    // This mark has no lifetime of its own, so only the loss of the crate can remove it.
    onCrate->SetSurface(crate);
    Step(30);  // 0.5 s: full
    EXPECT_NEAR(aging->currentColor().a, 1, 1e-3f);
    Step(15);  // 0.75 s: half faded
    // Fading fills the last 0.5 s of a 1 s life, so at 0.75 s alpha is (1 - 0.75) / 0.5 = 0.5.
    EXPECT_NEAR(aging->currentColor().a, 0.5f, 0.05f);
    Destroy(crate);
    Step(20);  // past its life
    ASSERT_EQ(Decal::all().size(), 1u);
    EXPECT_EQ(Decal::all()[0], lasting) << "a lifetime of 0 stays until the cap takes it";
}

TEST_F(RenderEffectsTest, MarksDrawAsOneLitGroupPerTextureAndOnlyInView) {
    for (int i = 0; i < 3; ++i) Mark("textures/effects/hole_wood");
    Mark("textures/effects/blood_splat0");
    Mark("textures/effects/hole_wood")->transform().SetPosition({0, 0, -5});  // behind the camera
    renderer.RenderFrame();
    const CameraFrame& f = renderer.frames().at(0);
    std::vector<std::size_t> counts;
    for (const InstanceGroup& g : f.transparent) {
        EXPECT_EQ(g.mesh, PrimitiveMesh::Quad);
        EXPECT_FALSE(g.unlit) << "shaded like the surface under it";
        counts.push_back(g.instances.size());
    }
    // Sorting drops any dependence on group order. The fifth mark shares a texture with the first
    // three, so drawing it would give 4 instead of 3.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 3}));
}

TEST_F(RenderEffectsTest, AdditiveBillboardsComeAfterBlendedOnesAndCarryTheirTurn) {
    ParticleSystem* fire = Burst();
    fire->additive = true;
    fire->randomRotation = true;
    fire->transform().SetPosition({0, 0, 5});
    ParticleSystem* smoke = Burst();
    smoke->transform().SetPosition({0, 0, 6});
    // The additive system is created and emits first, yet its group must come second.
    fire->Emit(3);
    smoke->Emit(4);
    renderer.RenderFrame();
    const auto& groups = renderer.frames().at(0).billboards;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FALSE(groups[0].additive);
    EXPECT_EQ(groups[0].instances.size(), 4u);
    EXPECT_TRUE(groups[1].additive);
    // Instances are expected in the same order as the system's particles, so angles are matched
    // index by index.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(groups[1].instances[i].rotation, fire->particles()[i].rotation);
}

TEST_F(RenderEffectsTest, AFlickeringLightWaversWithinItsShare) {
    auto* l = scene->CreateObject("Flame")->AddComponent<Light>();
    l->type = LightType::Point;
    l->intensity = 2;
    l->flicker = 0.5f;
    // The starting values lie at the top of the range and below its bottom, so real samples
    // replace them.
    float low = 2, high = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        low = std::min(low, l->currentIntensity());
        high = std::max(high, l->currentIntensity());
    }
    // A flicker of 0.5 may take away up to half of the intensity of 2, so the light stays between
    // 1 and 2.
    EXPECT_GE(low, 1 - 1e-4f);
    EXPECT_LE(high, 2 + 1e-4f);
    EXPECT_GT(high - low, 0.4f) << "it does waver";
}
}  // namespace
