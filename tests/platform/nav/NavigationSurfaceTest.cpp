// Building meshes from colliders, and the static queries on them.
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/nav/NavigationFixture.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// Checks which spots of a scene a built mesh lets an agent use, and which routes it gives. The
// tests place colliders first and build afterwards through Surface() or BuildNavMesh(), then
// question the result through NavMesh's static SamplePosition, CalculatePath and Raycast. Expected
// positions come from the sizes in the set-up, widened by the agent's radius and some voxel
// rounding. The scene-file fixture further down goes in from the other end: it writes JSON to a
// temporary folder, loads it and lets frames run the build and the walk.
class NavigationSurfaceTest : public NavigationFixture {};

// Adds up the legs in 3D, so climbs count too. Starting at corner 1 gives 0 for a path with no
// corners or a single one.
float PathLength(const NavMeshPath& p) {
    float d = 0;
    for (std::size_t i = 1; i < p.corners.size(); ++i) d += glm::length(p.corners[i] - p.corners[i - 1]);
    return d;
}

TEST_F(NavigationSurfaceTest, SamplePositionSnapsToTheFloor) {
    Wall();
    Surface();
    struct Case {
        const char* what;
        glm::vec3 from;
        float maxDistance;
        bool found;
        glm::vec3 expect;
    };
    // The misses are out of reach by plain distance: 3 m up with a reach of 2, and x = 15 where
    // the floor ends at x = 10. The point inside the wall is nearest to the +x face, so it must
    // come out on that side, about 0.94 m away.
    const Case cases[] = {
        {"above the floor", {3, 1.5f, 2}, 2, true, {3, 0, 2}},
        {"below the floor", {-4, -0.8f, -4}, 1, true, {-4, 0, -4}},
        // Out to its side: the face at 0.5, the radius, and up to a cell of voxel rounding.
        {"inside the wall: out to its side", {0.3f, 0.5f, 0}, 2, true, {1.1f, 0, 0}},
        {"too far above", {3, 3, 2}, 2, false, {}},
        {"off the floor", {15, 0, 0}, 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // A miss has no expected point, so its position is not compared.
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expect.x, 0.15f);
        EXPECT_NEAR(hit.position.y, c.expect.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expect.z, 0.15f);
        // The distance is measured in 3D from the asked point, not along the floor: about 1.5 for
        // the first case.
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.from), 1e-4f);
    }
}

// Both ends lie at z = 1, so the wall's end at z = 6 is 5 m along z and the one at z = -6 is 7 m.
// The shortest path therefore goes round the z = 6 end.
TEST_F(NavigationSurfaceTest, CalculatePathCornersGoAroundTheWall) {
    Wall();
    Surface();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 1}, {5, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, goal and at least one bend between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {-5, 0, 1}), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), {5, 0, 1}), 0.01f);
    // Round the near end of the wall (z = 6), keeping the agent's radius from it.
    for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) EXPECT_GT(path.corners[i].z, 6.3f);
    // No leg crosses the wall's line inside its length.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        glm::vec3 a = path.corners[i - 1], b = path.corners[i];
        // A leg with both ends on one side of x = 0 cannot cross. When the sides differ, a.x and
        // b.x differ too, so the division below cannot be by zero.
        if ((a.x < 0) == (b.x < 0)) continue;
        // Share of the leg at which x reaches 0: from x = -1 to x = 3 it is -1 / -4 = 0.25. The
        // same share of the z difference gives the crossing's z.
        float t = a.x / (a.x - b.x);
        EXPECT_GT(a.z + (b.z - a.z) * t, 6.f);
    }
    // Lower bound through the wall's very corner line: two legs of 5 by 5 m, about 14.1 in all. A
    // path that keeps its distance from the wall must be longer.
    EXPECT_GT(PathLength(path), 2 * std::sqrt(25.f + 25.f));
    // Off every mesh: no path.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 1}, {40, 0, 0}, path));
    // The path still held the first route's corners, so this also shows that a failed call empties
    // it.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationSurfaceTest, RaycastStopsAtTheWallsEdge) {
    Wall();
    Surface();
    NavMeshHit hit;
    // True means that the ray was stopped. The normal points back toward the start, and the
    // distance is the 5 m to the wall's line less the 1.1 m gap.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -1.1f, 0.15f);  // wall face at -0.5, the radius and a cell of rounding
    EXPECT_NEAR(hit.normal.x, -1, 0.05f);
    EXPECT_NEAR(hit.distance, 3.9f, 0.15f);
    // At z = 8 the ray passes 2 m beyond the wall's end, so it reaches its goal: the result is
    // false and the position is the end point.
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 8}, {5, 0, 8}, hit));
    EXPECT_NEAR(hit.position.x, 5, 0.01f);
    EXPECT_FALSE(hit.hit);
}

// What counts as geometry: a box in the middle of the floor blocks a straight walk or does not.
TEST_F(NavigationSurfaceTest, OnlyStaticCollidersOnTheChosenLayersShapeTheMesh) {
    struct Case {
        const char* what;
        // Changes the box or the surface after both exist but before the build, so that the mesh
        // sees it. As a plain function pointer it takes lambdas without captures, hence the
        // look-up of the floor by name below.
        void (*make)(SceneObject& box, NavMeshSurface& s);
        bool blocks;
        bool standOnTop;
    };
    // The two masks differ in what they leave behind: a layer outside layerMask is no geometry at
    // all, while one outside walkableMask still blocks but gives no ground to stand on. ~(1 << 9)
    // clears just layer 9.
    const Case cases[] = {
        {"a static box", [](SceneObject&, NavMeshSurface&) {}, true, true},
        {"a trigger", [](SceneObject& o, NavMeshSurface&) { o.GetComponent<BoxCollider>()->isTrigger = true; }, false,
         false},
        {"a dynamic body", [](SceneObject& o, NavMeshSurface&) { o.AddComponent<Rigidbody>()->useGravity = false; },
         false, false},
        {"a kinematic body", [](SceneObject& o, NavMeshSurface&) { o.AddComponent<Rigidbody>()->isKinematic = true; },
         true, true},
        {"an agent's collider", [](SceneObject& o, NavMeshSurface&) { o.AddComponent<NavMeshAgent>(); }, false,
         false},
        {"a layer left out", [](SceneObject& o, NavMeshSurface& s) { o.layer = 9; s.layerMask = ~(1 << 9); }, false,
         false},
        {"a layer not walkable", [](SceneObject& o, NavMeshSurface& s) { o.layer = 9; s.walkableMask = ~(1 << 9); },
         true, false},
        {"outside the root", [](SceneObject&, NavMeshSurface& s) { s.root = SceneManager::Find("Floor"); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A low wide box, low enough for an agent to stand on top.
        SceneObject* box = &Box("Block", {0, 0.25f, 0}, {3, 0.5f, 3})->gameObject();
        auto* surface = scene->CreateObject("Navigation")->AddComponent<NavMeshSurface>();
        // The mesh is built by hand below, once the case has made its change.
        surface->buildOnStart = false;
        // Less than the box's height of 0.5. With a larger climb the agent could step onto the box
        // and walk straight over it, and the path would no longer bend.
        surface->maxClimb = 0.3f;
        c.make(*box, *surface);
        ASSERT_TRUE(surface->BuildNavMesh());
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0.2f}, {6, 0, 0.2f}, path));
        EXPECT_EQ(path.corners.size() > 2, c.blocks);
        NavMeshHit hit;
        // From 0.6 with a reach of 0.3 the box's top at 0.5 can be found, but not the floor at 0.
        // The height is read only after a hit.
        bool onTop = NavMesh::SamplePosition({0, 0.6f, 0}, hit, 0.3f) && hit.position.y > 0.4f;
        EXPECT_EQ(onTop, c.standOnTop);
        Destroy(box);
        Destroy(&surface->gameObject());
        // Gives the destroys a frame to run, so that the next case starts without this box and
        // this mesh.
        Frames(1);
    }
}

TEST_F(NavigationSurfaceTest, MeshSphereAndCapsuleCollidersAreObstaclesAndRampsAreWalkable) {
    SceneObject* ball = scene->CreateObject("Ball");
    ball->transform().SetPosition({0, 1, -4});
    ball->AddComponent<SphereCollider>()->radius = 1;
    SceneObject* pillar = scene->CreateObject("Pillar");
    pillar->transform().SetPosition({0, 1, 4});
    pillar->AddComponent<CapsuleCollider>()->radius = 0.8f;
    // A ramp up to a 1 m high deck made of one mesh, tilted 20 degrees.
    SceneObject* ramp = scene->CreateObject("Ramp");
    ramp->transform().SetPosition({6, 0, 0});
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // Length along x for a rise of 1 at 20 degrees: about 2.75, so the ramp runs from x = 6 to
    // about x = 8.75.
    float run = 1 / std::tan(glm::radians(20.f));
    mesh->vertices = {{0, 0, -1.5f}, {run, 1, -1.5f}, {run, 1, 1.5f}, {0, 0, 1.5f}};
    // By the right-hand rule both triangles have normals that point up and back toward the foot of
    // the slope.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    Surface();
    NavMeshPath path;
    for (float z : {-4.f, 4.f}) {
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, z}, {5, 0, z}, path));
        EXPECT_GT(path.corners.size(), 2u) << "round the obstacle at z " << z;
        // Measured flat from the obstacle's axis. 0.8 is the pillar's radius, the smaller of the
        // two, so one bound serves both rounds.
        for (auto& p : path.corners) EXPECT_GT(Flat(p, {0, 0, z}), 0.8f);
    }
    NavMeshHit hit;
    // Halfway along the ramp its surface is at 0.5. The floor lies 0.6 below the asked point,
    // beyond the reach of 0.5, so a hit has to be on the ramp.
    ASSERT_TRUE(NavMesh::SamplePosition({6 + run / 2, 0.6f, 0}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 0.5f, 0.15f);
}

TEST_F(NavigationSurfaceTest, BuildsAtStartLoggingItsTimeAndFailsLoudlyWithNothingToWalkOn) {
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    auto* surface = scene->CreateObject("Navigation")->AddComponent<NavMeshSurface>();
    // Adding the component does not build yet; the mesh comes with the first frame.
    EXPECT_FALSE(surface->hasData());
    Frames(1);
    EXPECT_TRUE(surface->hasData());
    EXPECT_GT(surface->polygonCount(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("info: Navigation mesh of /Navigation built in"), std::string::npos) << lines.back();
    // Nothing under the root: no mesh, an error, and the old mesh is gone.
    surface->root = &surface->gameObject();
    // The surface's own object carries no collider, and the floor now lies outside the root.
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->hasData());
    EXPECT_NE(lines.back().find("error: Navigation mesh of /Navigation not built"), std::string::npos) << lines.back();
    Log::SetCapture(nullptr);
    NavMeshHit hit;
    // The floor's collider is still there, but without a built mesh its centre is not found
    // either.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
}

// Authored in a scene file: the surface builds at Start and the agent's fields come from the file.
class NavigationSceneFileTest : public EngineFixture {
protected:
    // The root and build.json must be in place before LoadBuildList reads them. The scenes folder
    // is made here because an ofstream does not create missing directories.
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": ["Yard"]})";
        std::string e;
        ASSERT_TRUE(SceneLoader::LoadBuildList(e)) << e;
    }
    // Reads the build list again after the base teardown. The result and message are dropped, so a
    // failure here does not fail the test.
    void TearDown() override {
        EngineFixture::TearDown();
        std::string e;
        SceneLoader::LoadBuildList(e);
    }
    TempFolder dir;
};

TEST_F(NavigationSceneFileTest, AuthoredSurfaceAndAgentWork) {
    std::ofstream(dir / "scenes/Yard.json") << R"({"scene": "Yard", "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "components": [{ "type": "BoxCollider", "fields": { "size": [20, 1, 20] } }] },
      { "name": "Wall", "position": [0, 1, 0], "components": [{ "type": "BoxCollider", "fields": { "size": [1, 2, 12] } }] },
      { "name": "Navigation", "components": [{ "type": "NavMeshSurface", "fields": { "agentRadius": 0.4, "cellSize": 0.15 } }] },
      { "name": "Guard", "position": [-5, 0, 0], "components": [
        { "type": "NavMeshAgent", "fields": { "speed": 5, "stoppingDistance": 1, "acceleration": 40 } }] } ] })";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Yard", error)) << error;
    // One step lets the surface build its mesh, which SetDestination needs.
    Engine::Step(Engine::kHeadlessFrame);
    auto* agent = SceneManager::Find("Guard")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 5);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The way round the wall is roughly 16 m, a little over 3 seconds at speed 5, so 360 frames
    // leave plenty of time at 60 a second.
    Frames(60 * 6);
    // The agent halts short of the goal by the stoppingDistance of 1 read from the file.
    EXPECT_NEAR(glm::length(agent->transform().position() - glm::vec3(5, 0, 0)), 1, 0.1f);
}
}  // namespace
