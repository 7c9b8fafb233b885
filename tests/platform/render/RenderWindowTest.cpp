/*
 * Draws real frames with the GL renderer into an offscreen window and checks the colours of single
 * pixels. SetUp opens a 320 x 240 window and builds a small scene: a camera at z = -6, a light
 * along +z and a red box right of centre. A test changes the scene, calls Shoot to draw it and
 * read the screenshot back as a Picture, and finds the pixel to look at by projecting a world
 * point through the camera. Where no GL context can be had, the tests are skipped. The scene has
 * to be torn down before the window closes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <stb_image.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// A decoded screenshot, four bytes a pixel, rows from the top down. It holds no pixels when
// loading failed.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // x and y must lie inside the picture. In one 320 wide, pixel (5, 2) starts at byte (2 * 320 +
    // 5) * 4 = 2580; its fourth byte, alpha, is left out.
    glm::ivec3 At(int x, int y) const {
        const unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        return {p[0], p[1], p[2]};
    }
};

class RenderWindowTest : public EngineFixture {
protected:
    void SetUp() override {
        // SDL picks its video driver when its video part starts, so this has to be set before the
        // window is opened. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineFixture::SetUp();
        std::string error;
        // Skipping leaves SetUp here with scene and cam still null. The test body is not run then,
        // but TearDown is, so it must work without a window or a scene.
        if (!Window::Open(320, 240, "Ninefold test", error)) GTEST_SKIP() << "no GL context: " << error;
        scene = &SceneManager::CreateScene("Test");
        SceneObject* c = scene->CreateObject("Camera");
        c->tag = "MainCamera";
        c->transform().SetPosition({0, 0, -6});
        cam = c->AddComponent<Camera>();
        cam->backgroundColor = {0.1f, 0.2f, 0.8f, 1};
        // Light travels along +z, straight onto the faces the camera sees.
        scene->CreateObject("Sun")->AddComponent<Light>()->color = {1, 1, 1};
        SceneObject* box = scene->CreateObject("Box");
        box->transform().SetPosition({1.5f, 0, 0});  // right of centre
        auto* r = box->AddComponent<MeshRenderer>();
        r->material.color = {1, 0, 0, 1};
        Engine::Step(Engine::kHeadlessFrame);
    }
    void TearDown() override {
        // A test's overlay is a local of its body and is gone by now, so the renderer must let go
        // of it first.
        Renderer::SetOverlay(nullptr);
        Engine::Reset();  // the scene goes before the window that draws it
        Window::Close();
        EngineFixture::TearDown();
    }
    // Draws without stepping the engine, so component changes made since the last frame show while
    // no game time passes. Every call writes over the same file.
    Picture Shoot() {
        std::string error, path = dir / "shot.png";
        Renderer::Current().RenderFrame();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a Picture.
        EXPECT_TRUE(Renderer::Current().Screenshot(path, error)) << error;
        Picture p;
        int n = 0;
        // Asking for 4 channels fixes the layout that At counts on, whatever the file itself
        // holds.
        unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
        if (!data) return p;
        p.px.assign(data, data + p.w * p.h * 4);
        stbi_image_free(data);
        return p;
    }
    Scene* scene = nullptr;
    Camera* cam = nullptr;
    TempFolder dir;
};

TEST_F(RenderWindowTest, RedBoxOnTheRightOverTheClearColour) {
    EXPECT_STREQ(Renderer::Current().name(), "gl");
    Picture p = Shoot();
    ASSERT_EQ(p.w, 320);
    ASSERT_EQ(p.h, 240);
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    // The same point on the other side of the centre, where nothing stands, so it shows the
    // background. A picture flipped left to right would swap the two colours.
    glm::ivec3 mirror = cam->WorldToScreenPoint({-1.5f, 0, 0});
    ASSERT_GT(box.x, 160);
    glm::ivec3 red = p.At(box.x, box.y);
    EXPECT_GT(red.r, 230);  // the lit front face: culling and winding agree
    EXPECT_LT(red.g, 20);
    EXPECT_LT(red.b, 20);
    glm::ivec3 clear = p.At(mirror.x, mirror.y);
    // The background colour in bytes: 0.1, 0.2 and 0.8 of 255 are 25.5, 51 and 204.
    EXPECT_NEAR(clear.r, 26, 2);
    EXPECT_NEAR(clear.g, 51, 2);
    EXPECT_NEAR(clear.b, 204, 2);
    EXPECT_EQ(p.At(5, 5), clear);
    EXPECT_EQ(Renderer::Current().stats().drawCalls, 1);
}

TEST_F(RenderWindowTest, ScreenEffectGreysAndInverts) {
    auto* fx = cam->gameObject().AddComponent<ScreenEffect>();
    fx->material.asset = std::make_shared<Material>();
    fx->material->SetFloat("_Grayscale", 1);
    Picture grey = Shoot();
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    glm::ivec3 g = grey.At(box.x, box.y);
    EXPECT_NEAR(g.r, 76, 3);  // 0.299 of full red
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // Back to colour first, or the next picture would be the negative of a grey one.
    fx->material->SetFloat("_Grayscale", 0);
    fx->material->SetFloat("_Contract", -1);
    Picture negative = Shoot();
    glm::ivec3 n = negative.At(5, 5);
    // At -1 each channel c comes out as 255 - c, so the background turns to about (229, 204, 51)
    // and the red box to cyan.
    EXPECT_NEAR(n.r, 255 - 26, 2);
    EXPECT_NEAR(n.g, 255 - 51, 2);
    EXPECT_NEAR(n.b, 255 - 204, 2);
    glm::ivec3 nb = negative.At(box.x, box.y);
    EXPECT_LT(nb.r, 25);
    EXPECT_GT(nb.g, 230);
}

TEST_F(RenderWindowTest, OverlayDrawsOnTopInScreenPixels) {
    DrawList2D ui;
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 c) {
        // Taken before the four corners are added, so the indices point at this quad's own
        // vertices. The corners go round from a, and both triangles share the diagonal from the
        // first to the third.
        auto base = static_cast<std::uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{a.x, a.y}, {0, 0}, c});
        ui.vertices.push_back({{b.x, a.y}, {1, 0}, c});
        ui.vertices.push_back({{b.x, b.y}, {1, 1}, c});
        ui.vertices.push_back({{a.x, b.y}, {0, 1}, c});
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad({0, 0}, {40, 20}, {1, 1, 1, 1});         // top-left corner, white
    quad({280, 200}, {320, 240}, {0, 1, 0, 0.5f});  // bottom-right, half-transparent green
    // A batch holds its texture (none here), its clip as x, y, width and height, its first index
    // and its index count. Each quad has six indices, so the second batch starts at 6. The huge
    // size leaves the first one unclipped.
    ui.batches.push_back({nullptr, {0, 0, 1e9f, 1e9f}, 0, 6});
    ui.batches.push_back({nullptr, {0, 0, 300, 1e9f}, 6, 6});  // clipped at x = 300
    // The overlay is handed over by address, so ui must stay alive and in place while Shoot draws.
    Renderer::SetOverlay(&ui);
    Picture p = Shoot();
    EXPECT_EQ(p.At(10, 10), glm::ivec3(255, 255, 255));
    EXPECT_EQ(p.At(10, 30), p.At(5, 120));  // below the quad: the clear colour
    glm::ivec3 green = p.At(290, 230);
    // 0.5 * 255 + 0.5 * 51 = 153 for green; blue gets nothing from the quad and keeps half of 204,
    // which is 102.
    EXPECT_NEAR(green.g, 153, 3);  // half of 255 over the clear colour's 51
    EXPECT_NEAR(green.b, 102, 3);
    EXPECT_EQ(p.At(310, 230), p.At(5, 120));  // clipped away
    EXPECT_EQ(Renderer::Current().stats().overlayBatches, 2);
}

TEST_F(RenderWindowTest, UiCanvasesDrawOverTheFrameAndInTheWorld) {
    auto rect = [&](Transform* parent, glm::vec2 size, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot) {
        SceneObject* o = scene->CreateObject("Rect", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        return o;
    };
    // The 100 x 100 does not decide where the child lands. A screen canvas spans the window: the
    // child is found at the picture's corner, not at (110, 70), where a centred square of that
    // size would begin.
    SceneObject* hud = rect(nullptr, {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
    hud->AddComponent<Canvas>();
    // 40 x 20 pixels in the top-left corner, green.
    rect(&hud->transform(), {40, 20}, {0, 1}, {0, 1}, {0, 1})->AddComponent<Image>()->color = {0, 1, 0, 1};
    // A 2 x 2 unit sign where the left half of the picture shows the clear colour, white.
    SceneObject* sign = rect(nullptr, {2, 2}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
    sign->transform().SetPosition({-1.5f, 0, 0});
    sign->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    // Anchors from {0, 0} to {1, 1} with no extra size stretch the image over the whole 2 x 2
    // sign. Its colour is left at the default, which the check below expects to be white.
    rect(&sign->transform(), {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f})->AddComponent<Image>();
    // The canvases were added after the frame SetUp stepped, so they get a frame of their own
    // before the picture is taken.
    Engine::Step(Engine::kHeadlessFrame);
    Picture p = Shoot();
    EXPECT_EQ(p.At(10, 10), glm::ivec3(0, 255, 0));
    EXPECT_NE(p.At(50, 10), glm::ivec3(0, 255, 0));
    glm::ivec3 signAt = cam->WorldToScreenPoint({-1.5f, 0, 0});
    EXPECT_EQ(p.At(signAt.x, signAt.y), glm::ivec3(255, 255, 255));
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_GT(p.At(box.x, box.y).r, 230);
}

TEST_F(RenderWindowTest, EventsReachInputAndTheScreenFollowsTheWindow) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    // An event takes three steps to reach a script: it waits in SDL's queue, PumpEvents takes it
    // out, and the next Step makes it the frame's input.
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 100;
    click.button.y = 50;
    SDL_PushEvent(&click);
    Window::PumpEvents();
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    // SDL numbers the right button 3, the engine's input numbers it 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
    // Losing focus lets go of everything held.
    SDL_Event blur{};
    blur.type = SDL_WINDOWEVENT;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&blur);
    Window::PumpEvents();
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    // The window belongs to Window, so the test gets hold of it through the current GL context.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 400, 200);
    Window::PumpEvents();
    EXPECT_EQ(Device::screenWidth(), 400);
    EXPECT_EQ(Device::screenHeight(), 200);
    EXPECT_EQ(Input::screenWidth(), 400);
    Picture p = Shoot();
    EXPECT_EQ(p.w, 400);
    EXPECT_EQ(p.h, 200);
    // Projected again, because the new size and shape of the window move the box to another pixel.
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_GT(p.At(box.x, box.y).r, 230);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Window::PumpEvents();
    EXPECT_TRUE(Engine::quitRequested());
    // Takes the request back, so that it does not outlast this check.
    Engine::ClearQuit();
}
// ---- the look: shadows, point lights, sky, surface patterns, grade -------------------------------
MeshRenderer* AddBox(Scene& scene, glm::vec3 pos, glm::vec3 scale, glm::vec4 color, bool isStatic) {
    SceneObject* o = scene.CreateObject("Box");
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->material.color = color;
    r->isStatic = isStatic;
    return r;
}

TEST_F(RenderWindowTest, TheSunShadowsWhatLiesBelowACasterAndLowQualityDrawsNoShadowMap) {
    Light* sun = Light::active();
    // The light shines along its forward axis, +z; a quarter turn about x points that at -y.
    sun->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));  // straight down
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 1;
    AddBox(*scene, {0, -2, 2}, {20, 1, 20}, {1, 1, 1, 1}, true);  // ground, top at y = -1.5
    AddBox(*scene, {0, -0.5f, 2}, {1, 1, 1}, {0, 0, 1, 1}, false);  // floating half a metre above it
    // Directly below the floating box, whose underside is at y = -1, and still in the camera's
    // view beneath it. The second point, 3 to the right, is clear of both boxes' shadows.
    glm::ivec3 under = cam->WorldToScreenPoint({0, -1.5f, 2});
    glm::ivec3 open = cam->WorldToScreenPoint({3, -1.5f, 2});
    Picture shadowed = Shoot();
    EXPECT_LT(shadowed.At(under.x, under.y).r, 120) << "only the ambient is left in the shadow";
    EXPECT_GT(shadowed.At(open.x, open.y).r, 230);
    EXPECT_GT(Renderer::Current().stats().shadowDraws, 0);
    Device::SetQualityLevel(0);
    Picture low = Shoot();
    // The same pixel, now fully lit: without a shadow map the floating box no longer darkens the
    // ground.
    EXPECT_GT(low.At(under.x, under.y).r, 230);
    EXPECT_EQ(Renderer::Current().stats().shadowDraws, 0);
}

TEST_F(RenderWindowTest, APointLightBrightensWhatIsNearItUntilItGoesOut) {
    Light::active()->intensity = 0;
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    int dark = Shoot().At(box.x, box.y).r;
    EXPECT_NEAR(dark, 89, 3);  // the ambient alone
    SceneObject* lamp = scene->CreateObject("Flash");
    // The box's front face is at z = -0.5, so the lamp hangs one unit in front of it, well within
    // its range of 4.
    lamp->transform().SetPosition({1.5f, 0, -1.5f});
    auto* l = lamp->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 4;
    l->intensity = 2;
    EXPECT_GT(Shoot().At(box.x, box.y).r, dark + 100);
    lamp->SetActive(false);
    EXPECT_NEAR(Shoot().At(box.x, box.y).r, dark, 3);
}

TEST_F(RenderWindowTest, ASkyboxCameraShowsTheSkyAboveTheHorizonAndTheGroundColourBelow) {
    auto* look = scene->CreateObject("Look")->AddComponent<RenderSettings>();
    look->skyTopColor = {0, 0, 1};
    look->skyHorizonColor = {1, 1, 1};
    look->skyGroundColor = {0.5f, 0.25f, 0};
    // Clouds would mix into the sky colours that are compared below.
    look->cloudCover = 0;
    cam->clearFlags = CameraClearFlags::Skybox;
    Picture p = Shoot();
    // The camera looks level, so the horizon is at the middle row, 120 of 240. Column 5 keeps
    // clear of the box.
    glm::ivec3 top = p.At(5, 2), horizon = p.At(5, 120), bottom = p.At(5, 236);
    // A level camera does not see straight up, so the top row is only part of the way to
    // skyTopColor. It is compared by its tint and not with pure blue.
    EXPECT_GT(top.b - top.r, 40) << "bluer towards the top";
    EXPECT_GT(horizon.r, 200);
    EXPECT_NEAR(bottom.r, 128, 12);
    EXPECT_NEAR(bottom.b, 0, 12);
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_GT(p.At(box.x, box.y).r, 230) << "the world stays in front of the sky";
    EXPECT_EQ(Renderer::Current().stats().drawCalls, 2);  // the box and the sky
}

TEST_F(RenderWindowTest, SurfacePatternsVaryAFaceThatIsOtherwiseOneColour) {
    Light::active()->intensity = 0.5f;  // nothing clips
    MeshRenderer* wall = AddBox(*scene, {0, 0, 3}, {8, 5, 1}, {0.8f, 0.8f, 0.8f, 1}, true);
    // The difference between the brightest and the darkest red along one row of a new picture, 54
    // samples in all. Near 0 means an even colour.
    auto spread = [&] {
        Picture p = Shoot();
        int lo = 255, hi = 0;
        for (int x = 80; x < 240; x += 3) {  // a row of the wall above the red box
            int r = p.At(x, 90).r;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        return hi - lo;
    };
    // The plain wall comes first: it shows that the lighting itself is even, so any spread found
    // later comes from the pattern.
    EXPECT_LE(spread(), 1);
    for (SurfacePattern pattern : {SurfacePattern::Concrete, SurfacePattern::CorrugatedMetal, SurfacePattern::Wood}) {
        wall->material.surface = pattern;
        EXPECT_GT(spread(), 12) << EnumNames<SurfacePattern>::names[static_cast<std::size_t>(pattern)];
    }
}

TEST_F(RenderWindowTest, TheSceneGradeComesWithTheScreenEffect) {
    auto* look = scene->CreateObject("Look")->AddComponent<RenderSettings>();
    look->saturation = 0;
    glm::ivec3 box = cam->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_GT(Shoot().At(box.x, box.y).r, 230) << "no screen effect, no grade";
    auto* fx = cam->gameObject().AddComponent<ScreenEffect>();
    fx->material.asset = std::make_shared<Material>();
    // The effect's own material sets nothing, so the grey can only come from the scene's
    // saturation of 0.
    glm::ivec3 g = Shoot().At(box.x, box.y);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // Colour is restored so that the filter is seen alone: red is multiplied by 1, blue by 0.5,
    // and 204 becomes 102.
    look->saturation = 1;
    look->colorFilter = {1, 0.5f, 0.5f};
    EXPECT_GT(Shoot().At(5, 5).r, 20);  // the clear colour's red stays...
    EXPECT_NEAR(Shoot().At(5, 5).b, 102, 3);  // ...its blue is halved
}
}  // namespace
