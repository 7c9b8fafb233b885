// The frame's lighting, shadow casters and shadow-map placement, worked out without GL.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backends/headless/NullRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Render.h"
#include "platform/render/ShadowView.h"
#include "platform/render/SurfaceTextures.h"

namespace {
// Each test starts with one camera at the origin looking along +z, so an object's z is also its
// depth in front of the camera.
class RenderLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine and Device keep their state outside the fixture, so both are cleared before the
        // scene is made; resetting later would take the new scene away.
        Engine::Reset();
        Device::Reset();
        scene = &SceneManager::CreateScene("Test");
        SceneObject* c = scene->CreateObject("Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
    }
    void TearDown() override { Engine::Reset(); }
    // The light is white, so its colour in the frame shows nothing but the intensity.
    Light* PointAt(glm::vec3 p, float intensity = 1) {
        SceneObject* o = scene->CreateObject("Lamp");
        o->transform().SetPosition(p);
        auto* l = o->AddComponent<Light>();
        l->type = LightType::Point;
        l->intensity = intensity;
        l->color = {1, 1, 1};
        return l;
    }
    MeshRenderer* Mesh(glm::vec3 p) {
        SceneObject* o = scene->CreateObject("Mesh");
        o->transform().SetPosition(p);
        return o->AddComponent<MeshRenderer>();
    }
    // Renders a new frame on each call, so it picks up changes made since the last one. The
    // reference points into the renderer's frame list.
    const FrameLighting& Lighting() {
        renderer.RenderFrame();
        return renderer.frames().at(0).lighting;
    }
    Scene* scene;
    Camera* cam;
    NullRenderer renderer;
};

TEST_F(RenderLookTest, PointLightsAreTheNearestFewAndNeverTheSun) {
    scene->CreateObject("Sun")->AddComponent<Light>()->shadows = LightShadows::Soft;
    // Lamps are added from z = 60 down to z = 10, the far ones being the brightest. The expected
    // 10, 20, 30 and so on can therefore come only from sorting by distance, not from creation
    // order or brightness.
    for (int i = 6; i >= 1; --i) PointAt({0, 0, static_cast<float>(i) * 10}, static_cast<float>(i));
    // This lamp is the nearest of them, so it would take the first place if lights without
    // intensity were counted.
    PointAt({0, 0, 1}, 0);  // switched down to nothing: left out
    const FrameLighting& l = Lighting();
    EXPECT_EQ(Light::active()->type, LightType::Directional);
    EXPECT_TRUE(l.shadows);
    ASSERT_EQ(l.points.size(), static_cast<std::size_t>(kMaxPointLights));
    // The position is stored in the first three components, so z is the lamp's distance ahead of
    // the camera.
    for (int i = 0; i < kMaxPointLights; ++i) EXPECT_FLOAT_EQ(l.points[static_cast<std::size_t>(i)].positionRange.z, (i + 1) * 10.f);
}

TEST_F(RenderLookTest, AFlashDimsToNothingOverItsFadeTime) {
    Light* flash = PointAt({0, 0, 5}, 2);
    flash->fadeTime = 0.1f;
    // Switching the object off and on restarts the fade, so time is counted from here.
    flash->gameObject().SetActive(false);
    flash->gameObject().SetActive(true);  // switched on now
    EXPECT_FLOAT_EQ(flash->currentIntensity(), 2);
    for (int i = 0; i < 3; ++i) Engine::Step(Engine::kHeadlessFrame);  // 0.05 s
    // Half of the 0.1 s has gone by, so half of the intensity of 2 is left.
    EXPECT_NEAR(flash->currentIntensity(), 1, 0.02f);
    // That makes 7 steps, about 0.117 s, which is past the fade time. The value has to be exactly
    // 0, because that is what drops the light from the frame's list.
    for (int i = 0; i < 4; ++i) Engine::Step(Engine::kHeadlessFrame);
    EXPECT_EQ(flash->currentIntensity(), 0);
    EXPECT_TRUE(Lighting().points.empty());
    // Switched on again, it flashes again.
    flash->gameObject().SetActive(false);
    flash->gameObject().SetActive(true);
    EXPECT_EQ(Lighting().points.size(), 1u);
}

TEST_F(RenderLookTest, ABlastLightsItsSurroundingsBrieflyAndLeavesSmoke) {
    std::string error;
    auto blast = Assets::Load<Template>("templates/effects/Explosion", error);
    ASSERT_TRUE(blast) << error;
    // glm takes the w component first, so this quaternion means no rotation.
    SceneObject* b = SceneLoader::Instantiate(*blast, glm::vec3(0, 0, 8), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(b);
    Engine::Step(Engine::kHeadlessFrame);
    ASSERT_EQ(Lighting().points.size(), 1u);
    // The colour in the frame already includes the intensity, so it can go above 1.
    EXPECT_GT(Lighting().points[0].color.r, 2);
    for (int i = 0; i < 40; ++i) Engine::Step(Engine::kHeadlessFrame);  // two thirds of a second
    EXPECT_TRUE(Lighting().points.empty());
    EXPECT_GT(renderer.stats().particles, 0) << "the smoke outlasts the flash";
}

TEST_F(RenderLookTest, SkyAndGroundAmbientAndTheGradeComeFromTheSceneSettings) {
    // The settings are an ordinary component, found in the scene when the frame is built.
    auto* s = scene->CreateObject("Look")->AddComponent<RenderSettings>();
    EXPECT_EQ(Lighting().ambient, Lighting().groundAmbient);  // flat by default
    s->ambientMode = AmbientMode::SkyAndGround;
    s->ambientSkyColor = {0.5f, 0.6f, 0.7f};
    s->ambientGroundColor = {0.3f, 0.2f, 0.1f};
    s->saturation = 0.5f;
    s->exposure = 1.3f;
    auto* fx = cam->gameObject().AddComponent<ScreenEffect>();
    fx->material.asset = std::make_shared<Material>();
    const FrameLighting& l = Lighting();
    EXPECT_EQ(l.ambient, glm::vec3(0.5f, 0.6f, 0.7f));
    EXPECT_EQ(l.groundAmbient, glm::vec3(0.3f, 0.2f, 0.1f));
    EXPECT_FLOAT_EQ(l.exposure, 1.3f);
    // Saturation is set on the scene settings but arrives with the camera's effect, while exposure
    // arrives with the lighting.
    EXPECT_FLOAT_EQ(renderer.frames().at(0).effect.saturation, 0.5f);
}

TEST_F(RenderLookTest, SurfacePatternsTravelWithEachMeshInMetres) {
    MeshRenderer* wall = Mesh({0, 0, 10});
    wall->isStatic = true;
    wall->material.surface = SurfacePattern::Concrete;
    MeshRenderer* crate = Mesh({1, 0, 10});
    crate->material.surface = SurfacePattern::Wood;
    // A tiling set on the material arrives unchanged as surface.y. The wall sets none and gets the
    // tileMetres of its pattern.
    crate->material.tiling = 0.5f;
    renderer.RenderFrame();
    // Merged walls have no instance data, so pattern, tile size and relief are written into each
    // vertex, in that order. The crate carries its values per instance.
    const StaticBatch& b = renderer.staticWorld().batches.at(0);
    EXPECT_EQ(b.vertices.at(0).surface, glm::vec3(static_cast<float>(SurfacePattern::Concrete), SurfaceInfo(SurfacePattern::Concrete).tileMetres,
                                                 SurfaceInfo(SurfacePattern::Concrete).relief));
    const InstanceData& d = renderer.frames().at(0).opaque.at(0).instances.at(0);
    EXPECT_EQ(d.surface.x, static_cast<float>(SurfacePattern::Wood));
    EXPECT_EQ(d.surface.y, 0.5f);
    // Changing a static renderer's pattern rebuilds the batch.
    auto version = renderer.staticWorld().version;
    wall->material.surface = SurfacePattern::Plaster;
    renderer.RenderFrame();
    EXPECT_NE(renderer.staticWorld().version, version);
}

TEST_F(RenderLookTest, ShadowCastersAreTheMovingLitMeshesInsideTheVolume) {
    // Only this box and the capsule on the next line should cast. Each mesh after them breaks one
    // rule, so the number of casters shows if a rule stops working.
    Mesh({0, 0, 0});
    Mesh({1, 0, 0})->mesh = PrimitiveMesh::Capsule;
    Mesh({2, 0, 0})->isStatic = true;             // in the static batches already
    Mesh({3, 0, 0})->material.transparent = true;  // glass and smoke cast nothing
    Mesh({4, 0, 0})->material.unlit = true;        // flashes, markers
    Mesh({5, 0, 0})->castShadows = false;          // the ground
    Mesh({500, 0, 0});                             // far outside
    // It stands well inside the volume, so the layer mask alone has to keep it out.
    MeshRenderer* weapon = Mesh({0, 1, 0});
    weapon->gameObject().layer = 12;
    // The light shines almost straight down, and the volume reaches 20 units around the origin, so
    // the mesh at x = 500 is outside.
    ShadowView v = ShadowView::Place({0, 0, 0}, {0, -1, 0.2f}, 20, 512);
    std::vector<InstanceGroup> casters;
    FrameBuilder builder;
    builder.BuildShadowCasters(Frustum::From(v.viewProj), ~(1u << 12), casters);
    // A box and a capsule cannot share a group, so two casters make two groups of one instance.
    ASSERT_EQ(casters.size(), 2u);
    std::size_t instances = 0;
    for (auto& g : casters) {
        instances += g.instances.size();
        // Casters use the coarsest level of detail, whatever their distance.
        EXPECT_EQ(g.lod, kMeshLods - 1);
    }
    EXPECT_EQ(instances, 2u);
}

TEST(ScreenEffectTest, TheColourWorkIsOneAffineMapInItsOrder) {
    // The w of 1 lets the matrix add constants, which the tint and the negative need, as well as
    // scale the channels.
    auto apply = [](const ScreenEffect::Params& p, glm::vec3 c) { return glm::vec3(p.ColorTransform() * glm::vec4(c, 1)); };
    const glm::vec3 red(1, 0, 0), black(0);
    ScreenEffect::Params p;
    EXPECT_EQ(apply(p, glm::vec3(0.2f, 0.5f, 0.9f)), glm::vec3(0.2f, 0.5f, 0.9f)) << "the defaults change nothing";
    p.saturation = 0;
    // With no saturation each channel becomes the brightness of the colour, and red weighs 0.299
    // in it.
    EXPECT_NEAR(apply(p, red).g, 0.299f, 1e-5f);
    p = {};
    p.shadowTint = {0.1f, 0.2f, 0.3f};
    EXPECT_NEAR(glm::distance(apply(p, black), p.shadowTint), 0, 1e-5f) << "black lifts by the whole tint";
    EXPECT_NEAR(glm::distance(apply(p, glm::vec3(1)), glm::vec3(1)), 0, 1e-5f) << "white keeps";
    p = {};
    p.colorFilter = {0.5f, 1, 1};
    // The filter goes first: red becomes (0.5, 0, 0), and its negative is (0.5, 1, 1). The other
    // way round red would end up at 0, so these checks fix the order.
    p.contrast = -1;  // the negative of the filtered picture
    EXPECT_NEAR(apply(p, red).r, 0.5f, 1e-5f);
    EXPECT_NEAR(apply(p, red).g, 1, 1e-5f);
    p = {};
    // Without the clamp, a factor of 3 would push red to 1 + 3 * (0.299 - 1) = -1.103.
    p.grayscale = 3;  // clamped to fully grey
    glm::vec3 g = apply(p, red);
    EXPECT_NEAR(g.r, 0.299f, 1e-5f);
    EXPECT_NEAR(g.b, 0.299f, 1e-5f);
}

TEST(ShadowViewTest, TheMapMovesInWholeTexelsWithTheCamera) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, -0.8f, 0.3f));
    const glm::vec3 post(3.3f, 0, 7.1f);
    auto texelOf = [&](glm::vec3 focus) {
        ShadowView v = ShadowView::Place(focus, sun, 30, 1024);
        // The lookup matrix gives map coordinates from 0 to 1, and multiplying by the map's 1024
        // texels turns them into texel units.
        return glm::vec2(v.lookup * glm::vec4(post, 1)) * 1024.f;
    };
    glm::vec2 start = texelOf({0, 0, 0});
    // The post stands still while the focus moves by odd amounts. Its place on the map may change
    // only by whole texels; a fraction would sample the shadow edge differently each frame and
    // make it shimmer.
    for (float step : {0.013f, 0.41f, 2.77f, 13.5f}) {
        glm::vec2 moved = texelOf({step, 0.3f * step, -step});
        glm::vec2 shift = moved - start;
        EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f) << step;
        EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f) << step;
    }
    // Everything within the radius around the focus lands on the map, depth included.
    ShadowView v = ShadowView::Place({10, 0, 10}, sun, 30, 1024);
    // The last two points lie about 20.6 and 22.6 units from the focus, inside the radius of 30.
    for (glm::vec3 p : {glm::vec3(10, 0, 10), glm::vec3(-8, 0, 20), glm::vec3(25, 12, -2)}) {
        glm::vec3 m(v.lookup * glm::vec4(p, 1));
        EXPECT_GT(m.x, 0) << p.x;
        EXPECT_LT(m.x, 1) << p.x;
        EXPECT_GT(m.z, 0);
        EXPECT_LT(m.z, 1);
    }
}

TEST(SurfaceTexturesTest, PatternsTileSeamlesslyAndDifferFromEachOther) {
    const int n = 64;
    std::vector<std::vector<std::uint8_t>> seen;
    for (int p = 0; p < kSurfacePatternCount; ++p) {
        auto pattern = static_cast<SurfacePattern>(p);
        SurfaceImage img = SurfaceTextures::Make(pattern, n);
        // Four bytes per texel.
        ASSERT_EQ(img.albedo.size(), static_cast<std::size_t>(n * n * 4));
        EXPECT_EQ(img.albedo, SurfaceTextures::Make(pattern, n).albedo) << "the same on every run";
        // Reads the second byte of a texel as its brightness: (5, 9) in a 64 wide picture is byte
        // (9 * 64 + 5) * 4 + 1 = 2325.
        auto lum = [&](int x, int y) { return static_cast<float>(img.albedo[static_cast<std::size_t>((y * n + x) * 4 + 1)]); };
        // Across the wrap the step is no bigger than steps inside the picture.
        float inside = 0, across = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x + 1 < n; ++x) inside = std::max(inside, std::abs(lum(x + 1, y) - lum(x, y)));
            // Column 0 follows column 63 when the texture repeats, so this is the step seen at the
            // seam.
            across = std::max(across, std::abs(lum(0, y) - lum(n - 1, y)));
        }
        // The extra 1 allows for rounding to whole byte values, and for the flat pattern, whose
        // inner steps may be 0.
        EXPECT_LE(across, inside + 1) << EnumNames<SurfacePattern>::names[static_cast<std::size_t>(p)];
        // Comparing with the earlier patterns only is enough to cover each pair once.
        for (auto& other : seen) EXPECT_NE(img.albedo, other);
        seen.push_back(img.albedo);
        if (pattern == SurfacePattern::None) {
            EXPECT_EQ(lum(5, 9), 128) << "no pattern leaves the colour as it is";
            EXPECT_EQ(img.relief[0], 128);
        }
    }
}
}  // namespace
