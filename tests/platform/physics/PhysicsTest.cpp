// Bodies, shapes and queries.
#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace {
class PhysicsTest : public PhysicsFixture {};

// Applies one push on its first physics step and reads the velocity one step later.
struct Pusher : Component {
    glm::vec3 push{0};
    ForceMode mode = ForceMode::Force;
    int steps = 0;
    glm::vec3 after{0};
    // The push is made in step 0 and only takes effect when that step is simulated, so the
    // velocity is read in step 1. Later steps leave the stored value alone, which lets a test run
    // on for longer than two steps.
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        if (steps == 0) rb->AddForce(push, mode);
        if (steps == 1) after = rb->velocity();
        ++steps;
    }
};

// The three bodies stand 3 m apart along x, so they fall together without touching. Each should
// rest with its centre one half-height above the ground: 0.5 for the unit box, 1.8 / 2 = 0.9 for
// the capsule and the radius 0.25 for the ball.
TEST_F(PhysicsTest, BodiesFallAndRestOnTheGroundAtTheirHeight) {
    struct Case {
        const char* name;
        float restY;
    };
    Ground();
    auto* box = BoxBody("Box", {0, 3, 0});
    SceneObject* cap = Object("Capsule", {3, 3, 0});
    auto* capsule = cap->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;  // a half-height of 0.5 between the caps
    // Without this the capsule could tip over and come to rest on its side, at its radius of 0.4
    // instead of 0.9.
    cap->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    SceneObject* ball = Object("Ball", {-3, 2, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    ball->AddComponent<Rigidbody>();
    Seconds(3);
    for (Case c : {Case{"Box", 0.5f}, Case{"Capsule", 0.9f}, Case{"Ball", 0.25f}}) {
        SceneObject* o = SceneManager::Find(c.name);
        EXPECT_NEAR(o->transform().position().y, c.restY, 0.02f) << c.name;
        EXPECT_NEAR(glm::length(o->GetComponent<Rigidbody>()->velocity()), 0, 0.05f) << c.name;
    }
    // The body and its Transform must report the same height after simulation.
    EXPECT_NEAR(box->position().y, box->transform().position().y, 1e-4f);
}

TEST_F(PhysicsTest, CapsuleHeightChangesWhileSimulated) {
    Ground();
    SceneObject* o = Object("Player", {0, 0.9f, 0});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    o->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Seconds(1);
    EXPECT_NEAR(o->transform().position().y, 0.9f, 0.02f);
    // The shape shrinks about its centre: at y = 0.9 with a half-height of 0.5 its lower end is at
    // 0.4, so the body has to drop 0.4 m to rest at 0.5. Nothing moves the Transform, so the step
    // itself must pick up the new height.
    capsule->height = 1.0f;  // crouch
    Seconds(1);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneCompoundBody) {
    Ground();
    SceneObject* root = Object("Cart", {0, 3, 0});
    // The body exists before its parts here, so colliders added later on child objects must still
    // join it.
    auto* rb = root->AddComponent<Rigidbody>();
    for (float x : {-1.f, 1.f}) {
        SceneObject* part = Object(x < 0 ? "Left" : "Right", {x, 3, 0}, &root->transform());
        part->AddComponent<BoxCollider>()->size = {1, 1, 1};
    }
    Seconds(3);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.02f);
    // The parts lie evenly on both sides of the root, so the cart lands flat and has no reason to
    // spin.
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Right");
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the part as its collider, but its transform is that of the body the part
    // belongs to.
    EXPECT_EQ(hit.transform, &root->transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
    // Each part counts on its own, like body parts caught in a blast.
    auto parts = Physics::OverlapSphere({0, 0.5f, 0}, 1.6f);
    // Sorted by name so that the check doesn't depend on the order in which the overlap returns
    // its colliders.
    std::vector<std::string> names;
    for (Collider* c : parts) names.push_back(c->gameObject().name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Left", "Right"}));
    // The sphere reaches down to y = 0.3, clear of the ground, and lies wholly within the right
    // part, so only that part is found.
    EXPECT_EQ(Physics::OverlapSphere({1, 0.5f, 0}, 0.2f).size(), 1u);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformUntilSwitched) {
    Ground();
    auto* rb = BoxBody("Crate", {0, 3, 0});
    rb->isKinematic = true;
    Seconds(1);
    EXPECT_NEAR(rb->transform().position().y, 3, 1e-4f);
    rb->transform().SetPosition({2, 4, 0});
    // No frame runs between the move and this read; the body must report the new place at once.
    EXPECT_NEAR(rb->position().x, 2, 1e-4f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    // The unit box is centred at y = 4, so its top is at 4.5.
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);

    rb->isKinematic = false;
    Seconds(0.5f);
    // Half a second of free fall covers about 1.2 m, from 4 to roughly 2.8, and reaches nearly 5
    // m/s.
    EXPECT_LT(rb->transform().position().y, 3.5f);
    EXPECT_LT(rb->velocity().y, -1);
    rb->isKinematic = true;  // caught mid-fall
    // Taken right after the switch; the speed gathered in the fall must not carry the body any
    // further.
    float heldAt = rb->transform().position().y;
    Seconds(0.5f);
    EXPECT_NEAR(rb->transform().position().y, heldAt, 1e-3f);
    rb->isKinematic = false;
    Seconds(3);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, KinematicMovesCarryTheTransformAndWhatRestsOnIt) {
    auto* lift = BoxBody("Lift", {0, -0.5f, 0}, {4, 1, 4});
    lift->isKinematic = true;
    auto* crate = BoxBody("Crate", {0, 0.5f, 0});
    Seconds(0.5f);
    for (int i = 1; i <= 60; ++i) {
        // Goes from -0.5 to 0.5 in 60 equal moves of 1/60 m. The lift is moved through its body,
        // not its Transform, so the crate is carried up rather than left behind or overlapped.
        lift->MovePosition({0, -0.5f + i / 60.f, 0});
        Frames(1);
    }
    Seconds(1);  // it flew up a little when the lift stopped
    EXPECT_NEAR(lift->transform().position().y, 0.5f, 1e-4f);
    // The lift's top ends at 0.5 + 0.5 = 1, and the crate's centre is half a metre above that.
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.03f);
}

// The shards keep the default detection mode. A ball 0.2 across that moves 3 units per step could
// skip a wall 0.1 thick if only its end positions were tested.
TEST_F(PhysicsTest, FastBodiesDoNotTunnelThroughThinWallsTheyMayTouch) {
    StaticBox("Wall", {0, 0, 5}, {40, 4, 0.1f})->gameObject().layer = 15;
    // Only layer 9 passes the wall's layer; the shard on layer 0 must still be stopped. The
    // fixture's tear-down lifts the rule again.
    Physics::IgnoreLayerCollision(9, 15);
    auto shard = [&](float x, int layer) {
        SceneObject* o = Object("Shard", {x, 0, 0});
        o->layer = layer;
        o->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity({0, 0, 150});  // 3 units per step
        return o;
    };
    SceneObject* stopped = shard(0, 0);
    SceneObject* through = shard(3, 9);  // the sweep that stops tunnelling must obey the filter too
    Seconds(0.5f);
    EXPECT_LT(stopped->transform().position().z, 5);
    // Unhindered, 150 units per second for half a second is 75, so 50 leaves a wide margin beyond
    // the wall at 5.
    EXPECT_GT(through->transform().position().z, 50);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheyShould) {
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float expected;  // x velocity after one step, mass 2
    };
    // With mass 2 and a step of 0.02 s: a force of 100 gives 100 / 2 * 0.02 = 1, an acceleration
    // of 50 gives 50 * 0.02 = 1, an impulse of 10 gives 10 / 2 = 5, and a velocity change of 5 is
    // taken as it is. Only the first and third depend on the mass.
    for (Case c : {Case{ForceMode::Force, {100, 0, 0}, 1.f}, Case{ForceMode::Acceleration, {50, 0, 0}, 1.f},
                   Case{ForceMode::Impulse, {10, 0, 0}, 5.f}, Case{ForceMode::VelocityChange, {5, 0, 0}, 5.f}}) {
        auto* rb = BoxBody("Puck", {0, 0, 0});
        rb->mass = 2;
        rb->useGravity = false;
        auto* p = rb->gameObject().AddComponent<Pusher>();
        p->push = c.push;
        p->mode = c.mode;
        Seconds(0.2f);
        EXPECT_NEAR(p->after.x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(p->after.y, 0, 1e-4f);
        // Clears away this puck, as the next case puts its own at the same place.
        Restart();
    }
}

TEST_F(PhysicsTest, RaycastReportsPointNormalDistanceAndObject) {
    BoxCollider* wall = StaticBox("Wall", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The wall is 2 deep around z = 5, so its near face is at 4 and its normal points back towards
    // the ray.
    EXPECT_NEAR(hit.point.z, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &wall->transform());
    EXPECT_EQ(hit.gameObject(), &wall->gameObject());
    // A maximum distance of 3.9 ends just short of the face at 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
    // A linecast takes an end point, not a direction: 3.5 stops before the face and 4.5 lies
    // inside the wall.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.5f}, hit));
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.5f}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // A zero direction counts as a miss, not an error.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));

    StaticBox("Far", {0, 0, 10});
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    // The results are expected nearest first; the unit box at z = 10 has its face at 9.5.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, wall);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);

    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    // The distance is how far the sphere's centre travels, so the radius comes off: 4 - 0.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(PhysicsTest, QueryMasksSelectLayersAndTriggers) {
    const int player = 9;
    BoxCollider* body = StaticBox("PlayerBody", {0, 0, 5});
    body->gameObject().layer = player;
    // The zone stands in front of the body on the same ray, so which of the two is hit shows what
    // the filter let through.
    BoxCollider* zone = StaticBox("Zone", {0, 0, 3});
    zone->isTrigger = true;
    RaycastHit hit;
    // The player must be visible to a ray that asks for its layer (and nothing else).
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << player));
    EXPECT_EQ(hit.collider, body);
    // With the player's layer masked out and triggers ignored, neither object is left to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1u << player), QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, zone);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, body);
    // This flag decides for calls that pass no trigger argument of their own, so the same plain
    // ray that hit the zone above now reaches the body.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, body);
    Physics::queriesHitTriggers = true;
    // The same for a body, and a layer change at run time is seen at once.
    auto* rb = BoxBody("Ally", {5, 0, 5});
    rb->isKinematic = true;
    rb->gameObject().layer = player;
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 100, 1u << player));
    rb->gameObject().layer = 2;  // "Ignore Raycast"
    // The default mask leaves layer 2 out, so the ally is found only when all layers are asked
    // for.
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers));

    // The sphere spans z = 3.2 to 5.2, touching both the zone (2.5 to 3.5) and the body (4.5 to
    // 5.5); the mask leaves just the body.
    auto near = Physics::OverlapSphere({0, 0, 4.2f}, 1, 1u << player);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], body);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.2f}, 1).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.2f}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 4.2f}, 1, 1u << player));
    // Bounding boxes overlap here, the shapes do not.
    EXPECT_FALSE(Physics::CheckSphere({0.95f, 0.95f, 5.95f}, 0.6f, 1u << player));
}

TEST_F(PhysicsTest, MovedStaticColliderIsSeenByTheNextQuery) {
    BoxCollider* door = StaticBox("Door", {0, 0, 5});
    // Lets the world step with the door at its first place, so the query after the move can't pass
    // merely because the door was new.
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    door->transform().SetPosition({10, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, door);
    // A parent move carries the child collider too.
    SceneObject* root = Object("Root", {0, 0, 0});
    SceneObject* child = Object("Panel", {0, 0, -5}, &root->transform());
    child->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // The panel keeps its offset from the root, so it goes to {0, 20, -5} though its own local
    // position is untouched.
    root->transform().SetPosition({0, 20, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsTest, SleepingBodiesWakeWhenTheirSupportGoes) {
    for (bool destroy : {false, true}) {
        BoxCollider* floor = Ground();
        auto* rb = BoxBody("Crate", {0, 0.5f, 0});
        Seconds(4);
        // The crate has to be asleep first; one still awake would fall anyway and prove nothing
        // about waking.
        ASSERT_TRUE(rb->IsSleeping()) << destroy;
        if (destroy)
            Destroy(&floor->gameObject());
        else
            floor->transform().SetPosition({100, -0.5f, 0});
        // Neither way of removing the floor touches the crate, so it falls only if losing its
        // support wakes it.
        Seconds(1);
        EXPECT_LT(rb->transform().position().y, -1) << destroy;
        Restart();
    }
}

TEST_F(PhysicsTest, MeshCollidersFromPrimitivesAndAuthoredTriangles) {
    auto* floor = Object("Floor", {0, 1, 0})->AddComponent<MeshCollider>();
    floor->primitive = "Plane";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 2}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit));  // off its 10 x 10 edge

    auto* ramp = Object("Ramp", {20, 0, 0})->AddComponent<MeshCollider>();
    // In this order the triangle's normal points up, towards the ray. The probe at 0.2, 0.2 from
    // its corner is inside, since the two add up to less than 1.
    ramp->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    ramp->triangles = {0, 1, 2};
    ASSERT_TRUE(Physics::Raycast({20.2f, 5, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ramp);
    // A broken mesh is reported and collides with nothing.
    auto* bad = Object("Bad", {40, 0, 0})->AddComponent<MeshCollider>();
    // One vertex with indices up to 2: two of the three point past the end of the list.
    bad->vertices = {{0, 0, 0}};
    bad->triangles = {0, 1, 2};
    EXPECT_FALSE(Physics::Raycast({40, 5, 0}, {0, -1, 0}, hit));

    Ground();
    auto* rb = BoxBody("Crate", {0, 4, 0});
    Seconds(2);
    // The crate stops on the plane at y = 1, not on the ground below it, so its centre rests at
    // 1.5 and not 0.5.
    EXPECT_NEAR(rb->transform().position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsTest, DeactivatedOrDisabledCollidersLeaveTheWorld) {
    BoxCollider* box = StaticBox("Box", {0, 0, 5});
    auto* rb = BoxBody("Body", {3, 0, 5});
    rb->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Counted with both objects in the world; each of the two checks below expects exactly one
    // fewer.
    std::size_t before = Physics::ObjectCount();
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    rb->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    // A body and its collider count as one object, so switching both off lowers the count by one.
    EXPECT_EQ(Physics::ObjectCount(), before - 1);
    rb->gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    Destroy(&box->gameObject());
    // Destroy takes effect with the frame, unlike SetEnabled and SetActive, whose effect the
    // queries above see at once.
    Frames(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(Physics::ObjectCount(), before - 1);
}

TEST_F(PhysicsTest, BoundsFollowShapeAndScale) {
    BoxCollider* box = StaticBox("Box", {1, 2, 3}, {2, 4, 6});
    box->transform().SetLocalScale({2, 1, 1});
    // Read straight after the scale change, with no step or query between. Extents are half sizes:
    // x is 2 * 2 / 2 = 2, while y and z keep 4 / 2 = 2 and 6 / 2 = 3.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.x, 2, 1e-3f);
    EXPECT_NEAR(b.extents.y, 2, 1e-3f);
    EXPECT_NEAR(b.extents.z, 3, 1e-3f);
}
}  // namespace
