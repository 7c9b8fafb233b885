// Agents walking on a built mesh: paths, stopping, stop and resume, crowds, speed and lifetime.
#include <algorithm>

#include "platform/nav/NavigationFixture.h"

namespace {
class NavigationAgentTest : public NavigationFixture {};

TEST_F(NavigationAgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
    Wall();
    Surface();
    NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
    agent->stoppingDistance = 0.5f;
    const glm::vec3 goal{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    float widest = 0;
    for (int i = 0; i < 60 * 15; ++i) {
        Frames(1);
        glm::vec3 p = agent->transform().position();
        widest = std::max(widest, std::abs(p.z));
        // Never through the wall: beside it only beyond its ends.
        if (std::abs(p.x) < 0.5f + agent->radius) {
            ASSERT_GT(std::abs(p.z), 6.f) << "frame " << i;
        }
    }
    glm::vec3 end = agent->transform().position();
    EXPECT_GT(widest, 6.f);
    EXPECT_LE(Flat(end, goal), 0.5f + 0.05f);
    EXPECT_GE(Flat(end, goal), 0.4f);  // it stopped at the distance, not on the point
    EXPECT_NEAR(end.y, 0, 0.15f);
    EXPECT_LE(agent->remainingDistance(), 0.55f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(Flat(agent->destination(), goal), 0, 0.01f);
}

TEST_F(NavigationAgentTest, PathStateBeforeDuringAndAfterTheWalk) {
    Surface();
    NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The path is found when the agents next move.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    Frames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.3f);
    agent->ResetPath();
    Frames(5);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
}

// A point on the mesh that cannot be reached is accepted: the agent walks to the reachable point
// nearest it and stops there. A point with no mesh near it is refused.
TEST_F(NavigationAgentTest, UnreachableIslandEndsAtTheNearestPointAndOffMeshIsRefused) {
    // A closed pen of 6 x 6 m inside walls, centred at (5, 0, 5).
    Box("PenN", {5, 1, 8.5f}, {8, 2, 1});
    Box("PenS", {5, 1, 1.5f}, {8, 2, 1});
    Box("PenE", {8.5f, 1, 5}, {1, 2, 6});
    Box("PenW", {1.5f, 1, 5}, {1, 2, 6});
    Surface();
    NavMeshAgent* agent = Agent("Walker", {-5, 0, -5});
    const glm::vec3 inside{5, 0, 5};
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(inside, hit, 0.5f)) << "the pen's floor must be on the mesh";
    ASSERT_TRUE(agent->SetDestination(inside));
    Seconds(12);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    glm::vec3 end = agent->transform().position();
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // Outside the pen, against its wall on the agent's side.
    const bool outside = end.x < 1 - 0.4f || end.z < 1 - 0.4f || end.x > 9 || end.z > 9;
    EXPECT_TRUE(outside) << end.x << "," << end.z;
    EXPECT_LT(Flat(end, inside), 4.9f);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
    // The same end as a partial path from where it started.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, inside, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(Flat(end, path.corners.back()), 0.1f);

    // Refused: the agent keeps what it was doing.
    EXPECT_FALSE(agent->SetDestination({0, 30, 0}));
    EXPECT_FALSE(agent->SetDestination({60, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavigationAgentTest, IsStoppedHaltsKeepingThePathAndResumes) {
    Surface();
    NavMeshAgent* agent = Agent("Walker", {-8, 0, 0});
    agent->speed = 2;
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Seconds(1);
    agent->isStopped = true;
    Frames(2);
    glm::vec3 held = agent->transform().position();
    Seconds(1);
    EXPECT_LT(Flat(agent->transform().position(), held), 0.01f);
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    Seconds(1);
    EXPECT_GT(Flat(agent->transform().position(), held), 1.5f);
    Seconds(8);
    EXPECT_LT(Flat(agent->transform().position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavigationAgentTest, AgentsKeepApartWhenTheyMeetAndWhenTheyShareAGoal) {
    Surface();
    NavMeshAgent* a = Agent("A", {-5, 0, 0.05f});
    NavMeshAgent* b = Agent("B", {5, 0, -0.05f});
    NavMeshAgent* c = Agent("C", {0, 0, -6});
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-5, 0, 0}));
    ASSERT_TRUE(c->SetDestination({5, 0, 0}));
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
        closest = std::min(closest, Flat(a->transform().position(), c->transform().position()));
    }
    // Radii 0.5 each; the crowd may squeeze a little while it resolves a head-on meeting.
    EXPECT_GT(closest, 0.85f);
    EXPECT_LT(Flat(b->transform().position(), {-5, 0, 0}), 0.2f);
    // A and C want the same point: one stands on it, the other beside it.
    EXPECT_GT(Flat(a->transform().position(), c->transform().position()), 0.9f);
}

TEST_F(NavigationAgentTest, CoversItsSpeedPerSecondOfScaledTime) {
    Surface();
    struct Case {
        float speed, timeScale;
    };
    for (Case k : {Case{2, 1}, Case{4, 1}, Case{3, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << k.speed << " scale " << k.timeScale);
        NavMeshAgent* agent = Agent("Runner", {-9, 0, 0});
        agent->speed = k.speed;
        agent->acceleration = 100;
        Time::SetTimeScale(k.timeScale);
        ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
        Seconds(0.5f);
        float from = agent->transform().position().x;
        Seconds(1);
        EXPECT_NEAR(agent->transform().position().x - from, k.speed * k.timeScale, 0.05f * k.speed);
        EXPECT_NEAR(glm::length(agent->velocity()), k.speed, 0.05f * k.speed);
        Time::SetTimeScale(1);
        Destroy(&agent->gameObject());
        Frames(1);
    }
}

TEST_F(NavigationAgentTest, TurnsToFaceTheWayItWalksAtItsAngularSpeed) {
    Surface();
    NavMeshAgent* agent = Agent("Walker", {0, 0, -8});  // faces +z
    agent->angularSpeed = 90;
    ASSERT_TRUE(agent->SetDestination({8, 0, -8}));  // to its right
    Seconds(0.5f);
    float yaw = agent->transform().eulerAngles().y;
    EXPECT_NEAR(yaw, 45, 3);  // half a second at 90 degrees per second
    Seconds(1);
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(NavigationAgentTest, MovingTheTransformOrWarpingPlacesTheAgentThere) {
    Surface();
    NavMeshAgent* agent = Agent("Walker", {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Frames(10);
    // A teleport from outside keeps the destination.
    agent->transform().SetPosition({0, 0, 7});
    Frames(1);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 7}), 0.2f);
    Seconds(6);
    EXPECT_LT(Flat(agent->transform().position(), {8, 0, 0}), 0.1f);
    // Warp clears the path.
    ASSERT_TRUE(agent->Warp({-3, 0.5f, -3}));
    EXPECT_FALSE(agent->hasPath());
    Frames(30);
    EXPECT_LT(Flat(agent->transform().position(), {-3, 0, -3}), 0.01f);
    EXPECT_NEAR(agent->transform().position().y, 0, 0.15f);
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_TRUE(agent->isOnNavMesh());
}

// An agent whose Start asks for a destination before the surface's own Start has run.
struct EagerWalker : Component {
    bool accepted = false;
    void Start() override { accepted = GetComponent<NavMeshAgent>()->SetDestination({6, 0, 6}); }
};

TEST_F(NavigationAgentTest, AnAgentMayAskBeforeTheSurfaceStarted) {
    NavMeshAgent* agent = Agent("Walker", {-6, 0, -6});
    auto* walker = agent->gameObject().AddComponent<EagerWalker>();
    scene->CreateObject("Navigation")->AddComponent<NavMeshSurface>();
    Seconds(6);
    EXPECT_TRUE(walker->accepted);
    EXPECT_LT(Flat(agent->transform().position(), {6, 0, 6}), 0.1f);
    EXPECT_EQ(NavMesh::BuiltSurfaceCount(), 1u);
}

TEST_F(NavigationAgentTest, AnAgentOffEveryMeshStaysAndRefusesDestinations) {
    Surface();
    NavMeshAgent* agent = Agent("Lost", {40, 0, 40});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    Frames(10);
    EXPECT_EQ(agent->transform().position(), glm::vec3(40, 0, 40));
    // Carried onto the floor, it joins the crowd.
    agent->transform().SetPosition({1, 0, 1});
    Frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({3, 0, 3}));
}

TEST_F(NavigationAgentTest, MoreAgentsThanTheFirstCrowdHoldsAllWalk) {
    Surface();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 80; ++i) {
        float x = -9 + static_cast<float>(i % 10) * 2, z = -9 + static_cast<float>(i / 10) * 1.2f;
        agents.push_back(Agent("A" + std::to_string(i), {x, 0, z}));
        agents.back()->radius = 0.3f;
        ASSERT_TRUE(agents.back()->SetDestination({x, 0, z + 1}));
    }
    Seconds(3);
    EXPECT_EQ(NavMesh::PlacedAgentCount(), 80u);
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(a->hasPath());
        EXPECT_LT(a->remainingDistance(), 0.3f) << a->gameObject().name;
    }
}

TEST_F(NavigationAgentTest, DisablingOrDestroyingAgentsAndSurfacesLeavesNothingBehind) {
    NavMeshSurface* surface = Surface();
    NavMeshAgent* a = Agent("A", {-5, 0, 0});
    NavMeshAgent* b = Agent("B", {5, 0, 0});
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    ASSERT_TRUE(b->SetDestination({-5, 0, 5}));
    Frames(10);
    EXPECT_EQ(NavMesh::PlacedAgentCount(), 2u);
    a->SetEnabled(false);
    EXPECT_EQ(NavMesh::PlacedAgentCount(), 1u);
    Destroy(&b->gameObject());
    Frames(1);
    EXPECT_EQ(NavMesh::PlacedAgentCount(), 0u);
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    // The surface goes away under a walking agent: it stands still, then walks again on a new mesh.
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    Frames(5);
    Destroy(&surface->gameObject());
    Frames(1);
    EXPECT_EQ(NavMesh::BuiltSurfaceCount(), 0u);
    EXPECT_FALSE(a->isOnNavMesh());
    glm::vec3 held = a->transform().position();
    Frames(30);
    EXPECT_EQ(a->transform().position(), held);
    Surface();
    EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    Seconds(8);
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 5}), 0.1f);
}

TEST_F(NavigationAgentTest, RebuildingKeepsAgentsWalkingToTheirDestinations) {
    NavMeshSurface* surface = Surface();
    NavMeshAgent* agent = Agent("Walker", {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Seconds(1);
    // A wall appears across the way; the new mesh sends the agent round it.
    Box("Gate", {0, 1, 0}, {1, 2, 12});
    ASSERT_TRUE(surface->BuildNavMesh());
    Seconds(10);
    EXPECT_LT(Flat(agent->transform().position(), {8, 0, 0}), 0.1f);
}
}  // namespace
