// Continuous bodies: a small body moving many times its own size per step still meets the triggers and
// trigger-crossed colliders it passed between two steps; a discrete one flies through.
#include "PhysicsFixture.h"

namespace {
class PhysicsSweepTest : public PhysicsFixture {
protected:
    // A small trigger ball flying along +z at `speed` metres per second, without gravity.
    Rigidbody* Shot(CollisionDetectionMode mode, float speed, glm::vec3 from = {0, 1, -10}) {
        SceneObject* o = Object("Shot", from);
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = 0.05f;
        c->isTrigger = true;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = mode;
        rb->SetVelocity({0, 0, speed});
        return rb;
    }
};

TEST_F(PhysicsSweepTest, AFastShotMeetsAThinWallOnlyWhenItSweeps) {
    struct Case {
        CollisionDetectionMode mode;
        bool hits;
    } cases[] = {{CollisionDetectionMode::Discrete, false},
                 {CollisionDetectionMode::Continuous, true},
                 {CollisionDetectionMode::ContinuousDynamic, true}};
    for (const Case& c : cases) {
        SetUp();
        auto* wall = StaticBox("Wall", {0, 1, 0}, {4, 4, 0.2f});
        auto* wallLog = wall->gameObject().AddComponent<ContactLog>();
        Shot(c.mode, 300);  // 6 m a step against 0.2 m of wall
        auto* shotLog = SceneManager::Find("Shot")->AddComponent<ContactLog>();
        Seconds(0.5f);
        EXPECT_EQ(shotLog->Count("TriggerEnter"), c.hits ? 1 : 0) << static_cast<int>(c.mode);
        EXPECT_EQ(wallLog->Count("TriggerEnter"), c.hits ? 1 : 0) << static_cast<int>(c.mode);
        if (c.hits) {
            EXPECT_EQ(shotLog->First("TriggerEnter")->other, "Wall");
            // The touch is over by the next step: it ends like any other.
            EXPECT_EQ(shotLog->Count("TriggerExit"), 1);
        }
        TearDown();
    }
    SetUp();
}

TEST_F(PhysicsSweepTest, ASweptShotSpentOnItsFirstTouchHitsNothingBehindIt) {
    // Made first, so that only the order along the flight can put it second.
    auto* far = StaticBox("Far", {0, 1, 2}, {4, 4, 0.2f});
    StaticBox("Near", {0, 1, 0}, {4, 4, 0.2f});
    auto* farLog = far->gameObject().AddComponent<ContactLog>();
    Shot(CollisionDetectionMode::Continuous, 300, {0, 1, -3});
    auto* shotLog = SceneManager::Find("Shot")->AddComponent<ContactLog>();
    shotLog->deactivateOnTrigger = true;
    Seconds(0.2f);
    ASSERT_EQ(shotLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(shotLog->First("TriggerEnter")->other, "Near");
    EXPECT_EQ(farLog->Count("TriggerEnter"), 0);
}

TEST_F(PhysicsSweepTest, IgnoredLayersAreNotSweptInto) {
    auto* wall = StaticBox("Wall", {0, 1, 0}, {4, 4, 0.2f});
    wall->gameObject().layer = 11;
    Rigidbody* shot = Shot(CollisionDetectionMode::Continuous, 300);
    shot->gameObject().layer = 16;
    Physics::IgnoreLayerCollision(11, 16);
    auto* shotLog = SceneManager::Find("Shot")->AddComponent<ContactLog>();
    Seconds(0.5f);
    EXPECT_EQ(shotLog->Count("TriggerEnter"), 0);
}
}  // namespace
