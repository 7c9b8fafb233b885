/*
 * Sets up small scenes, renders them with a renderer that needs no window, and checks the draw
 * lists, statistics and visibility flags that come out. The fixture supplies a scene and a camera
 * at z = -20; a test adds renderers with Add(), adjusts them, and calls Frame() to render and read
 * the first camera's lists. Changes to a component show up in the lists after the next render, so
 * the order of edits and Frame() calls matters. Expected counts are mostly derived from the mesh
 * data and not written out, so they hold if a primitive's tessellation changes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/backends/headless/NullRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
class RenderBatchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneObject* c = scene->CreateObject("Camera");
        // Unrotated, the camera looks along +z, so an object at depth z is z + 20 units away, and
        // anything below -20 is behind it.
        c->transform().SetPosition({0, 0, -20});
        cam = c->AddComponent<Camera>();
    }
    // Returns the renderer so that a test can change its material, layer or static flag before the
    // first frame is built.
    MeshRenderer* Add(glm::vec3 pos, PrimitiveMesh mesh = PrimitiveMesh::Box, glm::vec4 color = {1, 0, 0, 1}) {
        SceneObject* o = scene->CreateObject("Thing");
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material.color = color;
        return r;
    }
    // Renders once and gives the first camera's lists. The reference points into the renderer, so
    // read it before rendering again.
    const CameraFrame& Frame() {
        renderer.RenderFrame();
        return renderer.frames().at(0);
    }
    Scene* scene;
    Camera* cam;
    NullRenderer renderer;
};

TEST_F(RenderBatchTest, RepeatedBoxesBecomeOneInstancedDraw) {
    // A grid of 20 columns by 15 rows, 30 units from the camera; i / 20 is an integer division on
    // purpose. The red of each box encodes its index, so instance 150 must carry 150 / 300 = 0.5.
    for (int i = 0; i < 300; ++i) Add({(i % 20) - 10.f, (i / 20) - 7.f, 10}, PrimitiveMesh::Box, {i / 300.f, 0, 0, 1});
    const CameraFrame& f = Frame();
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0].instances.size(), 300u);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().instancedGroups, 1);
    // Colour travels per instance.
    EXPECT_FLOAT_EQ(f.opaque[0].instances[150].color.r, 0.5f);
}

TEST_F(RenderBatchTest, GroupsSplitByMeshTextureAndBlending) {
    // These two differ in position alone and share a draw; each of the three after them differs in
    // one property that has to split the group.
    Add({0, 0, 0});
    Add({1, 0, 0});
    Add({2, 0, 0}, PrimitiveMesh::Sphere);
    Add({3, 0, 0})->material.transparent = true;
    Add({4, 0, 0})->material.unlit = true;
    const CameraFrame& f = Frame();
    EXPECT_EQ(f.opaque.size(), 3u);  // box, sphere, unlit box
    EXPECT_EQ(f.transparent.size(), 1u);
    EXPECT_EQ(renderer.stats().instances, 5);
    // Three opaque groups and one transparent one, although five objects are drawn.
    EXPECT_EQ(renderer.stats().drawCalls, 4);
}

TEST_F(RenderBatchTest, DistantCurvedMeshesDrawCoarse) {
    Add({0, 0, -15}, PrimitiveMesh::Sphere);   // 5 units away: large on screen
    Add({0, 0, 200}, PrimitiveMesh::Sphere);   // a speck
    Add({3, 0, 200}, PrimitiveMesh::Box);      // boxes have one detail only
    const CameraFrame& f = Frame();
    ASSERT_EQ(f.opaque.size(), 3u);
    // The groups come out in the order their objects were added, which the indices below rely on.
    EXPECT_EQ(f.opaque[0].lod, 0);
    EXPECT_EQ(f.opaque[1].lod, 1);
    EXPECT_EQ(f.opaque[2].lod, 0);
    // The second argument is the level of detail; the coarse sphere must have less than half the
    // indices to be worth switching to.
    EXPECT_LT(PrimitiveMeshData(PrimitiveMesh::Sphere, 1).indices.size(), PrimitiveMeshData(PrimitiveMesh::Sphere, 0).indices.size() / 2);
}

TEST_F(RenderBatchTest, StaticRenderersMergeAndRebuildOnlyWhenChanged) {
    std::vector<MeshRenderer*> walls;
    for (int i = 0; i < 200; ++i) {
        walls.push_back(Add({i * 0.5f, 0, 30}));
        walls.back()->isStatic = true;
    }
    Add({0, 0, 5});  // one moving box stays instanced
    const CameraFrame& f = Frame();
    EXPECT_EQ(f.staticBatches.size(), 1u);
    EXPECT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(renderer.stats().drawCalls, 2);
    const StaticWorld& world = renderer.staticWorld();
    ASSERT_EQ(world.batches.size(), 1u);
    const auto& box = PrimitiveMeshData(PrimitiveMesh::Box);
    // 200 walls and the one moving box, at three indices a triangle.
    EXPECT_EQ(renderer.stats().triangles, static_cast<long long>(201 * box.indices.size() / 3));
    EXPECT_EQ(world.batches[0].indices.size(), 200 * box.indices.size());
    // Pre-transformed: the last wall's vertices sit around its position.
    EXPECT_NEAR(world.batches[0].vertices.back().position.z, 30, 0.51f);

    // Copied by value, because world refers to the renderer's live state and would change along
    // with it.
    std::uint64_t version = world.version;
    Frame();
    EXPECT_EQ(renderer.staticWorld().version, version);
    // Moving a static renderer is allowed, but it costs a rebuild of the merged geometry, seen
    // here as a new version.
    walls[7]->transform().SetPosition({0, 3, 30});
    Frame();
    EXPECT_NE(renderer.staticWorld().version, version);
    // Taken again after the move, so that the next comparison shows the effect of disabling alone.
    version = renderer.staticWorld().version;
    walls[8]->SetEnabled(false);
    Frame();
    EXPECT_NE(renderer.staticWorld().version, version);
    EXPECT_EQ(renderer.staticWorld().renderers, 199);
}

TEST_F(RenderBatchTest, CullingMaskAndFrustumDecideWhatIsDrawn) {
    Layers::Define(8, "Character");
    MeshRenderer* seen = Add({0, 0, 0});
    MeshRenderer* behind = Add({0, 0, -40});
    MeshRenderer* character = Add({1, 0, 0});
    character->gameObject().layer = 8;
    // Clears bit 8 and leaves the other layers on, so this camera skips the character.
    cam->cullingMask = ~(1u << 8);
    const CameraFrame& f = Frame();
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0].instances.size(), 1u);
    // Counts the box behind the camera only. The character is left out by the mask before any
    // bounds test and does not count as culled.
    EXPECT_EQ(renderer.stats().culled, 1);
    EXPECT_TRUE(seen->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(character->isVisible());

    // A second camera for that layer only (an overlay camera) draws it on top.
    SceneObject* o = scene->CreateObject("Overlay");
    o->transform().SetPosition({0, 0, -20});
    auto* overlay = o->AddComponent<Camera>();
    // A higher depth draws later, which puts this camera's lists second in frames().
    overlay->depth = 1;
    overlay->cullingMask = 1u << 8;
    overlay->clearFlags = CameraClearFlags::Depth;
    renderer.RenderFrame();
    ASSERT_EQ(renderer.frames().size(), 2u);
    EXPECT_EQ(renderer.frames()[1].camera, overlay);
    ASSERT_EQ(renderer.frames()[1].opaque.size(), 1u);
    EXPECT_EQ(renderer.frames()[1].opaque[0].instances.size(), 1u);
    // Being seen by one camera is enough, though the first still masks this layer out.
    EXPECT_TRUE(character->isVisible());
}

TEST_F(RenderBatchTest, TheHeadlessGameSeesTheSameAndBuildsNothingToDraw) {
    Layers::Define(8, "Character");
    MeshRenderer* seen = Add({0, 0, 0});
    MeshRenderer* behind = Add({0, 0, -40});
    MeshRenderer* character = Add({1, 0, 0});
    // It stands in the same place as behind, so the static flag alone explains why the two answers
    // differ further down.
    MeshRenderer* wall = Add({0, 0, -40});
    wall->isStatic = true;  // drawn whole, in the merged batch
    character->gameObject().layer = 8;
    cam->cullingMask = ~(1u << 8);
    // This mode keeps no draw lists; visibility is worked out when isVisible() is called, against
    // the cameras of the last frame.
    NullRenderer headless(NullRenderer::Builds::SimulationOnly);
    headless.RenderFrame();
    EXPECT_TRUE(headless.frames().empty());
    EXPECT_EQ(headless.stats().drawCalls, 0);
    EXPECT_EQ(headless.stats().culled, 0) << "nothing is bounded until someone asks";
    EXPECT_TRUE(seen->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(character->isVisible());
    EXPECT_TRUE(wall->isVisible());
    // Moved out of view, it is no longer seen once a whole frame has passed without it.
    seen->transform().SetPosition({0, 0, -40});
    headless.RenderFrame();
    headless.RenderFrame();
    EXPECT_FALSE(seen->isVisible());
    // Switched on after the last frame, it was not in it; switched off, or with no camera left,
    // nothing is seen.
    MeshRenderer* late = Add({0, 0, 0});
    EXPECT_FALSE(late->isVisible());
    // Brought in front of the camera, so that the later checks start from a renderer that is seen.
    behind->transform().SetPosition({0, 0, 0});
    headless.RenderFrame();
    EXPECT_TRUE(behind->isVisible());
    EXPECT_TRUE(late->isVisible());
    behind->SetEnabled(false);
    // No frame is rendered in between: disabling takes effect at once.
    EXPECT_FALSE(behind->isVisible());
    // Enabled again before the camera goes, so that the next false can only be due to the missing
    // camera.
    behind->SetEnabled(true);
    cam->SetEnabled(false);
    headless.RenderFrame();
    EXPECT_FALSE(behind->isVisible());
    // Even a static wall, which otherwise counts as seen wherever it stands, needs a camera.
    EXPECT_FALSE(wall->isVisible());
}

TEST_F(RenderBatchTest, TransparentSurfacesDrawFarToNear) {
    // The depths are added in an order that is neither rising nor falling, so an unsorted list
    // cannot pass. From the camera they are 22, 40 and 28 units away.
    for (float z : {2.f, 20.f, 8.f}) Add({0, 0, z})->material.transparent = true;
    const CameraFrame& f = Frame();
    ASSERT_EQ(f.transparent.size(), 1u);
    const auto& inst = f.transparent[0].instances;
    ASSERT_EQ(inst.size(), 3u);
    // Column 3 of a glm matrix holds the translation, so this reads the instance's depth in the
    // world.
    EXPECT_FLOAT_EQ(inst[0].model[3].z, 20);
    EXPECT_FLOAT_EQ(inst[1].model[3].z, 8);
    EXPECT_FLOAT_EQ(inst[2].model[3].z, 2);
}

TEST_F(RenderBatchTest, ScreenEffectReadsGrayscaleAndContrastFromItsMaterial) {
    // The effect belongs to the camera whose object it sits on.
    auto* fx = cam->gameObject().AddComponent<ScreenEffect>();
    EXPECT_FALSE(Frame().effect.active);  // no material: the picture is unchanged
    // An empty material is assigned first; the property is set through it on the next line.
    fx->material.asset = std::make_shared<Material>();
    fx->material->SetFloat("_Contract", 1.15f);
    EXPECT_TRUE(Frame().effect.active);
    EXPECT_FLOAT_EQ(renderer.stats().contrast, 1.15f);
    EXPECT_FLOAT_EQ(renderer.stats().grayscale, 0);
    fx->material->SetFloat("_Grayscale", 1);
    fx->material->SetFloat("_Contract", -1);
    Frame();
    EXPECT_FLOAT_EQ(renderer.stats().grayscale, 1);
    // The negative value arrives as it was set, without being clamped to zero.
    EXPECT_FLOAT_EQ(renderer.stats().contrast, -1);
    EXPECT_EQ(renderer.stats().drawCalls, 0);  // applied as surfaces are shaded, not in a pass of its own
    fx->SetEnabled(false);
    EXPECT_FALSE(Frame().effect.active);
}

TEST_F(RenderBatchTest, LinesTrailsAndTextShareTriangleBatches) {
    auto* line = scene->CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    auto* text = scene->CreateObject("Label")->AddComponent<TextMesh>();
    text->text = "Hi\nthere";
    const CameraFrame& f = Frame();
    ASSERT_EQ(f.triangles.size(), 2u);
    EXPECT_EQ(f.triangles[0].vertices.size(), 6u);  // two per point
    // Three points make two segments, each of two triangles: 2 * 2 * 3 = 12 indices.
    EXPECT_EQ(f.triangles[0].indices.size(), 12u);
    // "Hi" and "there" have 2 + 5 letters; the line break moves the pen but adds no quad. Each
    // quad takes six indices.
    EXPECT_EQ(f.triangles[1].indices.size(), 7u * 6u);  // seven visible glyphs
    ASSERT_NE(f.triangles[1].texture, nullptr);
    EXPECT_EQ(f.triangles[1].texture, FontAtlas::Default()->texture());  // the atlas UI labels draw from
    // Text reads left to right from the camera: the first glyph lies left of the last.
    EXPECT_LT(f.triangles[1].vertices[0].position.x, f.triangles[1].vertices[4 * 1].position.x);
}

TEST_F(RenderBatchTest, RibbonWidthFacesTheViewer) {
    TriangleBatch b;
    // The line runs along x and is viewed from in front along z, so the direction across it must
    // be y. Both ends are 2 wide.
    AppendRibbon(b, {{0, 0, 0}, {10, 0, 0}}, {5, 0, -10}, 2, 2, glm::vec4(1), glm::vec4(1));
    ASSERT_EQ(b.vertices.size(), 4u);
    // The first two vertices are the two edges of the ribbon at its first point.
    glm::vec3 across = b.vertices[1].position - b.vertices[0].position;
    EXPECT_NEAR(glm::length(across), 2, 1e-4f);
    EXPECT_NEAR(std::abs(across.y), 2, 1e-4f);  // perpendicular to both the line and the view
}

TEST_F(RenderBatchTest, ComponentsAreAuthoredInSceneFiles) {
    TempFolder dir;
    Assets::SetRoot(dir.path().string());
    // An output stream does not create folders, so these have to exist before the files are
    // written.
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "materials");
    std::ofstream(dir / "materials/Post.json") << R"({ "floats": [ { "name": "_Contract", "value": 1.15 } ] })";
    // Covers a field of each kind: a number, a colour, names for an enum and a mesh, a path to
    // another asset, and a nested material with its own float list.
    std::ofstream(dir / "scenes/Look.json") << R"({ "scene": "Look", "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 1, -10], "components": [
        { "type": "Camera", "fields": { "fieldOfView": 50, "backgroundColor": [0, 0, 0, 1], "clearFlags": "SolidColor" } },
        { "type": "ScreenEffect", "fields": { "material": "materials/Post" } } ] },
      { "name": "Sun", "rotation": [50, 30, 0], "components": [ { "type": "Light", "fields": { "intensity": 1.2 } } ] },
      { "name": "Fog", "components": [ { "type": "RenderSettings", "fields": { "fog": true, "fogDensity": 0.02 } } ] },
      { "name": "Ball", "components": [ { "type": "MeshRenderer", "fields": {
          "mesh": "sphere", "isStatic": true,
          "material": { "color": [0, 1, 0, 1], "floats": [ { "name": "_Glow", "value": 2 } ] } } } ] },
      { "name": "Sparks", "components": [ { "type": "ParticleSystem", "fields": { "rateOverTime": 30, "looping": false } } ] } ] })";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Look", error)) << error;
    // Lets some time pass so that the emitter, at 30 particles a second, has released at least one
    // before the count is checked.
    Frames(10);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name, "Cam");
    EXPECT_FLOAT_EQ(main->fieldOfView, 50);
    auto* ball = SceneManager::FindObjectOfType<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mesh, PrimitiveMesh::Sphere);
    EXPECT_FLOAT_EQ(ball->material.GetFloat("_Glow"), 2);
    renderer.RenderFrame();
    // One frame means one camera: the fixture's own went away with the scene that was replaced, so
    // cam and scene must not be used from here on.
    ASSERT_EQ(renderer.frames().size(), 1u);
    const CameraFrame& f = renderer.frames()[0];
    EXPECT_TRUE(f.lighting.fog);
    EXPECT_FLOAT_EQ(f.lighting.fogDensity, 0.02f);
    // The scene file sets the intensity alone, so the colour expected is the light's default
    // scaled by 1.2.
    EXPECT_NEAR(glm::length(f.lighting.color), 1.2f * glm::length(glm::vec3(1, 0.96f, 0.9f)), 1e-4f);
    EXPECT_FLOAT_EQ(f.effect.contrast, 1.15f);
    EXPECT_EQ(f.staticBatches.size(), 1u);
    EXPECT_GT(renderer.stats().particles, 0);
    // The sphere and a quad per particle (the effect is applied as they are shaded).
    EXPECT_EQ(renderer.stats().triangles, static_cast<long long>(PrimitiveMeshData(PrimitiveMesh::Sphere).indices.size() / 3) +
                                              2 * renderer.stats().particles);

    std::ofstream(dir / "scenes/Bad.json") << R"({ "scene": "Bad", "objects": [
      { "name": "X", "components": [ { "type": "MeshRenderer", "fields": { "mesh": "teapot" } } ] } ] })";
    EXPECT_FALSE(SceneLoader::LoadNow("Bad", error));
    // The message has to quote the unknown mesh name, so that whoever wrote the scene can find it.
    EXPECT_NE(error.find("teapot"), std::string::npos) << error;
}

TEST(RenderMeshTest, PrimitivesAreClosedAndFaceOutward) {
    // Walks four meshes at two levels each: i / 2 picks the mesh and i % 2 the level, so i = 5 is
    // mesh 2 at level 1.
    for (int i = 0; i < 8; ++i) {
        PrimitiveMesh m = static_cast<PrimitiveMesh>(i / 2);
        const MeshData& d = PrimitiveMeshData(m, i % 2);
        ASSERT_FALSE(d.indices.empty());
        for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            glm::vec3 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                      c = d.vertices[d.indices[i + 2]].position;
            glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-7f) continue;  // pole slivers
            // The shapes are convex and centred on the origin, so the direction to a triangle's
            // middle points outward and can stand in for a normal.
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.f), 0) << "mesh " << static_cast<int>(m) << " triangle " << i / 3;
        }
    }
    EXPECT_NEAR(PrimitiveMeshData(PrimitiveMesh::Capsule).boundsRadius, 1, 1e-4f);
    // A unit box reaches 0.5 along each axis, so its corner is √(3 * 0.25) = √0.75 from the
    // centre.
    EXPECT_NEAR(PrimitiveMeshData(PrimitiveMesh::Box).boundsRadius, std::sqrt(0.75f), 1e-4f);
}
}  // namespace

namespace {
// Models draw as their parts: copies of one model are one instanced draw per part, near ones at full
// detail and far ones coarser; static ones merge with other models that share their palette picture.
TEST_F(RenderBatchTest, ModelsInstanceByPartAndMergeWhenStatic) {
    std::string error;
    auto crate = Assets::Load<Model>("models/props/crate", error);
    auto barrel = Assets::Load<Model>("models/props/barrel", error);
    ASSERT_TRUE(crate && barrel) << error;
    // The box handed to Add() is a filler: once a model is set, it is drawn in place of the
    // primitive.
    auto withModel = [&](glm::vec3 pos, const std::shared_ptr<Model>& m, bool isStatic) {
        MeshRenderer* r = Add(pos, PrimitiveMesh::Box, {1, 1, 1, 1});
        r->model.asset = m;
        r->isStatic = isStatic;
        return r;
    };
    withModel({-1, 0, -15}, crate, false);  // 5 m away: full detail
    withModel({1, 0, -15}, crate, false);
    withModel({0, 0, 150}, crate, false);   // far: the coarse level
    const CameraFrame& f = Frame();
    ASSERT_EQ(f.opaque.size(), 2u);
    // Compares pointers, which shows that the draw uses the loaded model's own mesh and not a
    // copy.
    EXPECT_EQ(f.opaque[0].model, crate->lods[0].parts[0].mesh);
    EXPECT_EQ(f.opaque[0].instances.size(), 2u);
    EXPECT_EQ(f.opaque[1].model, crate->lods[1].parts[0].mesh);
    EXPECT_EQ(f.opaque[0].texture, crate->lods[0].parts[0].texture);
    // The two near crates count at level 0 and the far one at level 1.
    EXPECT_EQ(renderer.stats().triangles, 2 * crate->triangles(0) + crate->triangles(1));

    // Turns the three crates already in the scene static, so the next frame has to move them out
    // of the instanced list.
    for (MeshRenderer* r : MeshRenderer::all()) r->isStatic = true;
    withModel({3, 0, 0}, barrel, true);
    const CameraFrame& g = Frame();
    EXPECT_TRUE(g.opaque.empty());
    ASSERT_EQ(g.staticBatches.size(), 1u);  // one palette, one draw
    // Merged geometry takes full detail whatever the distance, so the far crate now counts at
    // level 0 too.
    EXPECT_EQ(renderer.stats().triangles, 3 * crate->triangles(0) + barrel->triangles(0));
}
}  // namespace
