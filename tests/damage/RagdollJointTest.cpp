// The joints that hold ragdoll limbs together.
#include "platform/physics/Joint.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

namespace {

// Hangs a box from a kinematic anchor and checks the joint while it swings, while both ends are
// kinematic and after one side goes away. Pendulum builds the pair, Frames steps the physics, and
// joined() together with the positions shows whether the joint holds.
class RagdollJointTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::gravity = {0, -9.81f, 0};
        scene = &SceneManager::CreateScene("Joints");
    }
    void TearDown() override {
        // The base teardown comes first, since the count is only meaningful once the scene's
        // components are gone.
        EngineFixture::TearDown();
        EXPECT_EQ(Physics::ObjectCount(), 0u) << "nothing outlives its component";
    }
    Rigidbody* Box(const std::string& name, glm::vec3 at, bool kinematic, Transform* parent = nullptr) {
        SceneObject* o = scene->CreateObject(name, parent);
        // The position is set in world space after parenting, so a child box lands at the given
        // point wherever its parent is.
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = glm::vec3(0.2f);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        return rb;
    }
    // A box hanging 1 m below a kinematic anchor, pivoting about the anchor's centre.
    Joint* Pendulum(Rigidbody*& anchor, Rigidbody*& bob) {
        SceneManager::BeginBatch();
        anchor = Box("Anchor", {0, 5, 0}, true);
        bob = Box("Bob", {0, 4, 0}, false, &anchor->transform());
        Joint* j = bob->gameObject().AddComponent<Joint>();
        // One above the bob's centre at 4 is 5, the anchor's centre, so the distance between the
        // two stays 1 while the joint holds.
        j->anchor = {0, 1, 0};
        // A start at 2 m/s rises about 0.2 m, a swing of roughly 37 degrees, well inside this
        // limit.
        j->swingLimit = 90;
        SceneManager::EndBatch();
        return j;
    }
    Scene* scene = nullptr;
};

TEST_F(RagdollJointTest, AJoinedBodySwingsAroundItsPivotWhileAFreeOneFalls) {
    Rigidbody *anchor, *bob;
    Joint* joint = Pendulum(anchor, bob);
    EXPECT_EQ(joint->ConnectedBody(), anchor) << "the nearest body above is the default";
    // Three metres aside, it falls without touching the pendulum.
    Rigidbody* free = Box("Free", {3, 4, 0}, false);
    bob->SetVelocity({2, 0, 0});
    float worst = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        worst = std::max(worst, std::abs(glm::distance(bob->position(), anchor->position()) - 1.f));
    }
    EXPECT_TRUE(joint->joined());
    EXPECT_LT(worst, 0.03f);
    EXPECT_GT(std::abs(bob->position().x), 0.05f) << "it swings";
    // Two seconds of free fall cover about 19.6 m, far past the 4 m start height.
    EXPECT_LT(free->position().y, 0) << "2 s of free fall";
}

TEST_F(RagdollJointTest, AJointBetweenTwoKinematicBodiesDoesNothing) {
    Rigidbody *anchor, *bob;
    Joint* joint = Pendulum(anchor, bob);
    // Set before the first frame, so the joint meets two kinematic bodies from the start.
    bob->isKinematic = true;
    Frames(10);
    EXPECT_FALSE(joint->joined());
    EXPECT_NEAR(bob->position().y, 4, 1e-5);
    bob->isKinematic = false;  // the moment a ragdoll goes limp
    Frames(30);
    EXPECT_TRUE(joint->joined());
    EXPECT_NEAR(glm::distance(bob->position(), anchor->position()), 1, 0.03f);
}

TEST_F(RagdollJointTest, EitherBodyMayGoAtAnyMomentAndTheOtherFallsFree) {
    struct Case {
        const char* what;
    } cases[] = {{"destroy anchor"}, {"disable anchor body"}, {"disable joint"}, {"destroy bob"}};
    for (const Case& c : cases) {
        Rigidbody *anchor, *bob;
        Joint* joint = Pendulum(anchor, bob);
        // Detached from the anchor's transform, so destroying the anchor leaves the bob in the scene.
        bob->transform().SetParent(nullptr, true);
        // Without a parent there is no body above to default to, so the anchor is named
        // explicitly.
        joint->connectedBody = anchor;
        Frames(5);
        ASSERT_TRUE(joint->joined()) << c.what;
        std::string what = c.what;
        if (what == "destroy anchor") Destroy(&anchor->gameObject());
        if (what == "disable anchor body") anchor->SetEnabled(false);
        if (what == "disable joint") joint->SetEnabled(false);
        if (what == "destroy bob") Destroy(&bob->gameObject());
        Frames(60);
        // After its own destruction the bob and its joint must not be read; that case only checks
        // that stepping goes on.
        if (what != "destroy bob") {
            EXPECT_FALSE(joint->joined()) << c.what;
            // One second of falling takes about 4.9 m off the start height of 4, while a held bob
            // would stay near 4.
            EXPECT_LT(bob->position().y, 1) << c.what << ": it falls once let go";
        }
        Engine::Reset();
        // The reset ends the old scene, and the next Pendulum creates its boxes through this
        // pointer.
        scene = &SceneManager::CreateScene("Joints");
    }
}

}  // namespace
