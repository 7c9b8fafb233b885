// Trigger and collision calls, collision filtering, lifetime, and bodies loaded from scene files.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsFixture.h"
#include "support/TempFolder.h"

namespace {
// Lets small scenes run through the physics world and compares where bodies end up with the calls
// their objects received. ContactLog components record trigger and collision calls; Count and
// First read them back after Seconds or Frames has moved time on. Logs usually go on before the
// first step, and the tests about late listeners add them later on purpose. Tests that expect
// silence may also check that the mover got past the zone, so that an empty log means something.
// The second fixture feeds the same physics from JSON files in a temporary folder.
class PhysicsEventsTest : public PhysicsFixture {
protected:
    // A ball on a body object, its collider on a child, gliding along +x without gravity.
    Rigidbody* Mover(glm::vec3 from, float speed, float radius = 0.5f) {
        SceneObject* root = Object("Mover", from);
        auto* rb = root->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity({speed, 0, 0});
        // With the collider on a child, the body's object and the touching object have different
        // names. Tests can then tell which of the two a call went to or named, and they find the
        // child as "Ball".
        SceneObject* ball = Object("Ball", from, &root->transform());
        ball->AddComponent<SphereCollider>()->radius = radius;
        return rb;
    }
    // No Rigidbody is added, so the zone is static. The default size of 2 reaches 1 to each side
    // of the centre.
    BoxCollider* Zone(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(2)) {
        BoxCollider* z = StaticBox(name, at, size);
        z->isTrigger = true;
        return z;
    }
};

TEST_F(PhysicsEventsTest, TriggerEnterAndExitReachBothSidesOnce) {
    BoxCollider* zone = Zone("Zone", {0, 0, 0});
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    Rigidbody* rb = Mover({-5, 0, 0}, 5);
    auto* moverLog = rb->gameObject().AddComponent<ContactLog>();
    auto* ballLog = SceneManager::Find("Ball")->AddComponent<ContactLog>();
    // From x = -5 at speed 5 the ball ends near x = 10. It overlaps the zone from x = -1.5 to 1.5,
    // about 0.6 seconds of stay calls.
    Seconds(3);
    EXPECT_GT(rb->transform().position().x, 5);
    // The calls reach the zone, the object with the body and the child with the collider, once for
    // each of them.
    for (ContactLog* l : {zoneLog, moverLog, ballLog}) {
        EXPECT_EQ(l->Count("TriggerEnter"), 1) << l->gameObject().name;
        EXPECT_EQ(l->Count("TriggerExit"), 1) << l->gameObject().name;
        EXPECT_GT(l->Count("TriggerStay"), 5) << l->gameObject().name;
        EXPECT_EQ(l->Count("CollisionEnter"), 0) << l->gameObject().name;
    }
    // The other side is named by the collider's object, so the zone sees "Ball" and not "Mover".
    EXPECT_EQ(zoneLog->First("TriggerEnter")->other, "Ball");
    EXPECT_EQ(ballLog->First("TriggerEnter")->other, "Zone");
    EXPECT_EQ(moverLog->First("TriggerExit")->other, "Zone");
    // The trigger did not stop the ball.
    EXPECT_NEAR(rb->velocity().x, 5, 1e-3f);
}

TEST_F(PhysicsEventsTest, ContactsNameThePartOfABodyThatTouched) {
    // The zone covers x from 0.6 to 1.4. The part at x = 1 moves straight through it, while the
    // centre of the one at x = -1 passes 1.6 away from its edge.
    BoxCollider* zone = Zone("Zone", {1, 0, 3}, {0.8f, 2, 0.8f});
    auto* log = zone->gameObject().AddComponent<ContactLog>();
    SceneObject* cart = Object("Cart", {0, 0, 0});
    auto* rb = cart->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({0, 0, 5});
    // Both boxes hang under the cart and belong to its one body, so only the name in the log tells
    // which of them touched.
    for (float x : {-1.f, 1.f}) Object(x < 0 ? "Left" : "Right", {x, 0, 0}, &cart->transform())->AddComponent<BoxCollider>();
    Seconds(2);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    ASSERT_NE(log->First("TriggerEnter"), nullptr);
    EXPECT_EQ(log->First("TriggerEnter")->other, "Right");
    EXPECT_EQ(log->First("TriggerExit")->other, "Right");
}

// The mover's centre passes at 1.1 in y and 1.1 in z, about 1.556 from the zone's centre, while
// the radii add up to 1.5. Along each axis alone 1.1 is less than 1.5, so a test on bounding boxes
// would report a touch.
TEST_F(PhysicsEventsTest, TriggersNeedRealShapeContact) {
    SceneObject* z = Object("Zone", {0, 0, 0});
    auto* sphere = z->AddComponent<SphereCollider>();
    sphere->radius = 1;
    sphere->isTrigger = true;
    auto* log = z->AddComponent<ContactLog>();
    // Passes where the boxes around the spheres overlap but the spheres stay 0.05 apart.
    Rigidbody* rb = Mover({-5, 1.1f, 1.1f}, 5);
    Seconds(3);
    // The mover did go past the zone, so the empty log is not for want of an encounter.
    EXPECT_GT(rb->transform().position().x, 5);
    EXPECT_EQ(log->Count("TriggerEnter"), 0);
    // Two static colliders never report, even overlapping.
    Zone("Other", {0, 0, 0});
    Seconds(0.2f);
    // The second zone lies right on the first, and neither has a body.
    EXPECT_EQ(log->Count("TriggerEnter"), 0);
}

// A hit box deep inside a cover zone: touching however deep, from the first step to the last.
TEST_F(PhysicsEventsTest, ShapesDeepInsideATriggerKeepTouching) {
    BoxCollider* zone = Zone("Zone", {0, 0, 0}, glm::vec3(4));
    auto* log = zone->gameObject().AddComponent<ContactLog>();
    for (glm::vec3 at : {glm::vec3(0), glm::vec3(1.2f, 0, 0), glm::vec3(0, 0, -1.5f)}) {
        SceneObject* limb = Object("Limb", at);
        // The zone is static, and two static colliders do not report, so each limb needs a body. A
        // kinematic one stays where it is put.
        limb->AddComponent<Rigidbody>()->isKinematic = true;
        limb->AddComponent<CapsuleCollider>()->isTrigger = true;
    }
    Seconds(1);
    EXPECT_EQ(log->Count("TriggerEnter"), 3);
    // An exit here would mean that a deep overlap was taken for a separation at some step.
    EXPECT_EQ(log->Count("TriggerExit"), 0);
    EXPECT_GE(log->Count("TriggerStay"), 3 * 45);  // every step after the first
}

TEST_F(PhysicsEventsTest, OverlappingTriggersNobodyListensToStartCallingOnceSomeoneDoes) {
    // Two limbs of a ragdoll at rest: kinematic bodies whose trigger capsules overlap.
    auto limb = [&](const std::string& name, glm::vec3 at) {
        SceneObject* o = Object(name, at);
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<CapsuleCollider>()->isTrigger = true;
        return o;
    };
    SceneObject* upper = limb("Upper", {0, 1, 0});
    limb("Lower", {0, 0.2f, 0});
    // The capsules overlap for half a second while neither object has a listener.
    Seconds(0.5f);
    // Only Upper gets a log, and the overlap is older than the log. The enter call must still
    // come, once, before the stays, though nothing moved to start a new contact.
    auto* log = upper->AddComponent<ContactLog>();
    Seconds(0.2f);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    ASSERT_NE(log->First("TriggerEnter"), nullptr);
    EXPECT_EQ(log->First("TriggerEnter")->other, "Lower");
    EXPECT_GT(log->Count("TriggerStay"), 5);
}

TEST_F(PhysicsEventsTest, LandingReportsCollisionWithContactsAndImpact) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->gameObject().AddComponent<ContactLog>();
    Rigidbody* rb = BoxBody("Crate", {0, 3, 0});
    auto* crateLog = rb->gameObject().AddComponent<ContactLog>();
    Seconds(3);
    // Stops the test unless there is exactly one entry, so the First below has something to point
    // at.
    ASSERT_EQ(crateLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(crateLog->Count("CollisionExit"), 0);
    EXPECT_GT(crateLog->Count("CollisionStay"), 10);
    const ContactLog::Entry& hit = *crateLog->First("CollisionEnter");
    EXPECT_EQ(hit.other, "Ground");
    ASSERT_FALSE(hit.collision.contacts.empty());
    for (auto& p : hit.collision.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the ground toward the crate
        EXPECT_NEAR(p.point.y, 0, 0.1f);  // it sank a little into the ground on impact
    }
    // Fell 2.5: about 7 units per second when it struck.
    EXPECT_NEAR(hit.collision.relativeVelocity.y, 7, 0.5f);
    // The push on the crate points up, against its fall.
    EXPECT_GT(hit.collision.impulse.y, 0);
    // The ground sees the same impact mirrored. The relative velocity is the other side's less
    // one's own: 0 - (-7) = 7 for the crate and -7 - 0 = -7 for the ground. The normal turns round
    // as well.
    const ContactLog::Entry& seen = *groundLog->First("CollisionEnter");
    EXPECT_EQ(seen.other, "Crate");
    EXPECT_NEAR(seen.collision.contacts.at(0).normal.y, -1, 1e-3f);
    EXPECT_NEAR(seen.collision.relativeVelocity.y, -7, 0.5f);

    // Lifts the crate out of contact in one jump. The exit calls come from the steps that follow,
    // hence the few frames.
    rb->SetPosition({0, 10, 0});
    Frames(3);
    EXPECT_EQ(crateLog->Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
}

TEST_F(PhysicsEventsTest, IgnoredPairsPassThrough) {
    const int player = 9, ground = 15;
    // byLayer chooses between ignoring two layers and ignoring one pair of colliders. afterResting
    // does it while the box already lies on the ground, so that a standing contact has to be given
    // up too.
    struct Case {
        const char* name;
        bool byLayer;
        bool afterResting;
    };
    for (Case c : {Case{"layers", true, false}, Case{"pair", false, false}, Case{"layers while resting", true, true}}) {
        BoxCollider* floor = Ground();
        // The layers are set in every round, also for the pair case, where they must have no
        // effect of their own.
        floor->gameObject().layer = ground;
        Rigidbody* rb = BoxBody("Player", {0, 1, 0});
        rb->gameObject().layer = player;
        auto ignore = [&] {
            if (c.byLayer)
                Physics::IgnoreLayerCollision(player, ground);
            else
                Physics::IgnoreCollision(rb->GetComponent<Collider>(), floor);
        };
        if (c.afterResting) {
            Seconds(2);
            // Makes sure that the box really came to rest, with its centre half a unit above the
            // ground, before the contact is taken away.
            ASSERT_NEAR(rb->transform().position().y, 0.5f, 0.02f) << c.name;
        }
        ignore();
        // Asked with the two sides swapped from the call that set it: ignoring works in both
        // directions.
        EXPECT_TRUE(c.byLayer ? Physics::GetIgnoreLayerCollision(ground, player)
                              : Physics::GetIgnoreCollision(floor, rb->GetComponent<Collider>()))
            << c.name;
        Seconds(2);
        // Two seconds of free fall are about 19.6, so from y = 1 the box ends near -18.6. A box
        // still held by the ground would be at 0.5.
        EXPECT_LT(rb->transform().position().y, -15) << c.name;
        // The layer setting belongs to Physics and not to a scene object, so it is taken back by
        // hand. Otherwise the pair case would pass through because of the layers left over from
        // the first round.
        Physics::IgnoreLayerCollision(player, ground, false);
        Restart();
    }
    // Other layers still collide.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, ground));
    Ground();
    // The crate keeps its default layer and lands on the ground as usual.
    Rigidbody* rb = BoxBody("Crate", {0, 1, 0});
    Seconds(2);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsEventsTest, IgnoredLayersApplyPartByPart) {
    // One part of a body on a layer that ignores the ground: that end drops through and tips it.
    Ground()->gameObject().layer = 15;
    Physics::IgnoreLayerCollision(9, 15);
    SceneObject* root = Object("Plank", {0, 0.6f, 0});
    root->AddComponent<Rigidbody>();
    SceneObject* ghost = Object("Ghost", {-1, 0.6f, 0}, &root->transform());
    // The layer sits on the child with the collider, not on the body's object: filtering goes by
    // collider.
    ghost->layer = 9;
    ghost->AddComponent<BoxCollider>();
    SceneObject* solid = Object("Solid", {1, 0.6f, 0}, &root->transform());
    solid->AddComponent<BoxCollider>();
    Seconds(2);
    // Both ends start at 0.6. Afterwards 0.2 separates them: the ghost end has sunk while the
    // solid one is held up.
    EXPECT_LT(ghost->transform().position().y, 0.2f);
    EXPECT_GT(solid->transform().position().y, 0.2f);
}

TEST_F(PhysicsEventsTest, IgnoredLayersDoNotTrigger) {
    BoxCollider* zone = Zone("Zone", {0, 0, 0});
    zone->gameObject().layer = 11;
    auto* log = zone->gameObject().AddComponent<ContactLog>();
    Rigidbody* rb = Mover({-5, 0, 0}, 5);
    // The layer goes on the child, since that is where the mover's collider is.
    SceneManager::Find("Ball")->layer = 12;
    Physics::IgnoreLayerCollision(11, 12);
    Seconds(3);
    // Shows that the ball passed the zone, so the missing trigger comes from the ignored layers.
    EXPECT_GT(rb->transform().position().x, 5);
    EXPECT_EQ(log->Count("TriggerEnter"), 0);
}

TEST_F(PhysicsEventsTest, DestroyingABodyMidContactIsSafe) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->gameObject().AddComponent<ContactLog>();
    // Both boxes start right on the ground, 3 apart, so the ground has two separate contacts open
    // before anything is destroyed.
    Rigidbody* a = BoxBody("A", {0, 0.5f, 0});
    Rigidbody* b = BoxBody("B", {3, 0.5f, 0});
    Seconds(0.5f);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 2);
    // Counted while both bodies still stand.
    std::size_t objects = Physics::ObjectCount();
    Destroy(&a->gameObject());
    Destroy(b->GetComponent<Collider>());  // b keeps its body but loses its shape: it falls
    Seconds(1);
    // Only A has left the count. B's body is still an object although its collider is gone.
    EXPECT_EQ(Physics::ObjectCount(), objects - 1);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 0);  // gone, not left
    // Drops the calls from before, so that any stay counted below would come from a contact that
    // outlived its collider.
    groundLog->log.clear();
    Seconds(0.2f);
    EXPECT_EQ(groundLog->Count("CollisionStay"), 0);
    // Without a shape nothing holds B, and it falls through the ground.
    EXPECT_LT(b->transform().position().y, -1);
    // Torn down with contacts still open.
    BoxBody("C", {0, 0.5f, 0});
    Seconds(0.5f);
}

// EXPECT_EXIT runs the block in a child process, so the exit does not end the test run. std::exit
// destroys static objects but not the locals of the functions still running. A crash in that
// teardown would end the child in another way than with code 3 and fail the test.
TEST_F(PhysicsEventsTest, ExitingWithBodiesStillInTheSceneIsClean) {
    // Static teardown may destroy the world before the scenes; neither may touch the other then.
    EXPECT_EXIT(
        {
            Ground();
            BoxBody("Crate", {0, 0.5f, 0});
            Zone("Zone", {0, 0, 0});
            Seconds(0.2f);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(PhysicsEventsTest, ColliderSwitchedOffByACallGetsNoMoreCallsThatStep) {
    // Two zones touched in the same step; the ball goes away on its first trigger, like a spent bullet.
    BoxCollider* first = Zone("First", {0, 0, 0}, {1, 1, 1});
    BoxCollider* second = Zone("Second", {0, 0, 0.6f}, {1, 1, 1});
    auto* firstLog = first->gameObject().AddComponent<ContactLog>();
    auto* secondLog = second->gameObject().AddComponent<ContactLog>();
    Rigidbody* rb = Mover({-3, 0, 0.3f}, 5);
    auto* ballLog = SceneManager::Find("Ball")->AddComponent<ContactLog>();
    // The log switches its object off on the first trigger, in the middle of handing out that
    // step's calls.
    ballLog->deactivateOnTrigger = true;
    Seconds(2);
    EXPECT_EQ(ballLog->Count("TriggerEnter"), 1);
    // The sum leaves open which zone comes first; it only demands that the other one hears
    // nothing.
    EXPECT_EQ(firstLog->Count("TriggerEnter") + secondLog->Count("TriggerEnter"), 1);
    // The ball has been switched off, and Find gives null for it.
    EXPECT_EQ(SceneManager::Find("Ball"), nullptr);
    // The body is on the parent object, which stays active when the child is switched off.
    EXPECT_TRUE(rb->isActiveAndEnabled());
}

TEST_F(PhysicsEventsTest, CollidersJoinAndLeaveBodiesAsTheHierarchyChanges) {
    Ground();
    SceneObject* hand = Object("Hand", {0, 5, 0});
    auto* holder = hand->AddComponent<Rigidbody>();
    holder->isKinematic = true;
    // The gun brings a body of its own, unlike the loose box at the end of this test.
    Rigidbody* gun = BoxBody("Gun", {4, 0.5f, 0});
    gun->isKinematic = true;
    // Now there is a body on the gun and another on its parent, the hand.
    gun->transform().SetParent(&hand->transform());
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit));
    // The collider answers with the body on its own object, not with the holder's further up.
    EXPECT_EQ(hit.rigidbody, gun);
    // The wielder dies: the gun drops with its own body.
    gun->transform().SetParent(nullptr);
    gun->isKinematic = false;
    Destroy(gun);  // and then loses it: its collider joins nobody and stays where it lies
    Seconds(1);
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With the gun's body gone and no parent left, there is no body for the collider to belong to.
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
    // A collider parented under a body becomes part of it.
    SceneObject* loose = Object("Loose", {0, 5, 3});
    loose->AddComponent<BoxCollider>();
    loose->transform().SetParent(&hand->transform());
    // No step runs between the parenting and this ray, so the query itself must see the new body.
    ASSERT_TRUE(Physics::Raycast({0, 10, 3}, {0, -1, 0}, hit));
    // The loose box has no body of its own, so the nearest one above it counts: the hand's.
    EXPECT_EQ(hit.rigidbody, holder);
}

// A trigger that nothing on its side hears (a hit box) is kept out of the stepping world's pair
// search; queries, listeners and a listener added to it later must meet it all the same.
TEST_F(PhysicsEventsTest, ATriggerNobodyHearsIsStillMetByQueriesAndListenersAndCanStartHearing) {
    BoxCollider* box = Zone("HitBox", {0, 0, 0});
    const std::size_t objects = Physics::ObjectCount();
    // The zone has no listener, but the mover gets one, and one listening side is enough for the
    // calls.
    Rigidbody* first = Mover({-5, 0, 0}, 5);
    auto* firstLog = first->gameObject().AddComponent<ContactLog>();
    Seconds(3);
    EXPECT_EQ(firstLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(firstLog->Count("TriggerExit"), 1);
    ASSERT_NE(firstLog->First("TriggerEnter"), nullptr);
    EXPECT_EQ(firstLog->First("TriggerEnter")->other, "HitBox");

    // Moved between steps: found where it is now, by each kind of query.
    box->transform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit, 50));
    EXPECT_EQ(hit.collider, box);
    // The box is now centred on z = 20 and its near face is at 19, which is 9 from the ray's
    // start.
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 10}, {0, 0, 1}, 50).size(), 1u);
    EXPECT_TRUE(Physics::SphereCast({0, 0, 10}, 0.2f, {0, 0, 1}, hit, 50));
    // The sphere reaches from z = 20.5 to 22.5 and the box ends at 21, so they overlap. The ball
    // is not near, so the list must hold the box alone.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 21.5f}, 1), std::vector<Collider*>{box});
    // The place the box left must be empty at once, without a step in between.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1));
    EXPECT_EQ(Physics::ObjectCount(), objects + 2) << "the box and the ball, in whichever world";

    // Now it hears: a mover nobody listens to on its side is reported to the box.
    auto* boxLog = box->gameObject().AddComponent<ContactLog>();
    // This mover has no log, so the box's new one is the only reason to report the pair. It starts
    // at z = 20 to pass through the box's new place.
    Rigidbody* second = Mover({-5, 0, 20}, 5);
    Seconds(3);
    EXPECT_GT(second->transform().position().x, 5);
    EXPECT_EQ(boxLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(boxLog->Count("TriggerExit"), 1);
}

TEST_F(PhysicsEventsTest, GravityIsSettable) {
    // Set before the first step: a body at rest must stay at its height.
    Physics::gravity = {0, 0, 0};
    Rigidbody* rb = BoxBody("Floating", {0, 3, 0});
    Seconds(1);
    EXPECT_NEAR(rb->transform().position().y, 3, 1e-4f);
    // Changed while the body exists. One second of upward pull adds about 4.9, from 3 to nearly
    // 7.9.
    Physics::gravity = {0, 9.81f, 0};
    Seconds(1);
    EXPECT_GT(rb->transform().position().y, 6);
    rb->useGravity = false;
    // Switching gravity off stops the acceleration but not the speed gained so far, nearly 10
    // upward, so the velocity is cleared as well.
    rb->SetVelocity({0, 0, 0});
    float y = rb->transform().position().y;
    Seconds(0.5f);
    EXPECT_NEAR(rb->transform().position().y, y, 1e-3f);
}

// ---- authored data -----------------------------------------------------------------------------------------
class PhysicsDataTest : public PhysicsFixture {
protected:
    // The scenes folder has to exist before Write can put a file into it, since an ofstream does
    // not create directories.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Assets::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "scenes");
    }
    // Replaces a file that is already there, which lets one test try several settings in turn. The
    // temporary stream closes at the end of the statement, so the text is written out before the
    // next line loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    TempFolder dir;
};

TEST_F(PhysicsDataTest, BodiesAndCollidersLoadFromASceneFile) {
    Write("project.json", R"({"layers": {"9": "Player", "15": "Ground"}, "tags": ["Player"],
                             "physics": {"ignore": [["Player", "Ground"]], "gravity": [0, -9.81, 0]}})");
    Write("scenes/Yard.json", R"({"scene": "Yard", "objects": [
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"name": "Crate", "position": [0, 3, 0],
       "components": [{"type": "Rigidbody", "fields": {"mass": 2, "constraints": 112}},
                      {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "center": [0, 0.5, 0]}}]},
      {"name": "Door", "position": [5, 1, 0],
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                      {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 1, "direction": 2}}]}]})");
    std::string error;
    // Layers come first: the ignore list in the physics settings names its layers, and those names
    // must be known by then.
    ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
    ASSERT_TRUE(Physics::LoadProjectSettings(error)) << error;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 15));
    // Naming Player and Ground ignores that pair and leaves Player against Player alone.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
    ASSERT_TRUE(SceneLoader::LoadNow("Yard", error)) << error;
    Seconds(3);
    SceneObject* crate = SceneManager::Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* rb = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 2);
    // 112 in the file is read as the FreezeRotation flags.
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    // The box has its centre 0.5 above the origin and is 1 high, so its underside is level with
    // the origin and rests at y = 0.
    EXPECT_NEAR(crate->transform().position().y, 0, 0.02f);  // the box sits above the object's origin
    SceneObject* door = SceneManager::Find("Door");
    EXPECT_TRUE(door->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(door->GetComponent<CapsuleCollider>()->direction, 2);
    // Direction 2 lays the capsule along z, where the height of 1 gives a half length of 0.5.
    // Across it only the radius of 0.25 would show.
    EXPECT_NEAR(door->GetComponent<CapsuleCollider>()->bounds().extents.z, 0.5f, 1e-3f);
}

// The message has to point at the broken entry by its path in the file, with the index for a list.
TEST_F(PhysicsDataTest, BrokenPhysicsSettingsNameTheEntry) {
    struct Case {
        const char* physics;
        const char* message;
    };
    for (Case c : {Case{R"({"ignore": [["Player", "Nowhere"]]})", "physics.ignore[0]: unknown layer Nowhere"},
                   Case{R"({"ignore": [["Player"]]})", "physics.ignore[0]: expected two layer names"},
                   Case{R"({"gravity": [0, -9.81]})", "physics.gravity: expected [x, y, z]"},
                   Case{R"([1, 2])", "physics: expected an object"}}) {
        Write("project.json", std::string(R"({"layers": {"9": "Player"}, "physics": )") + c.physics + "}");
        std::string error;
        // The layers part is sound in every case, so the failure that follows can only come from
        // the physics part.
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        EXPECT_FALSE(Physics::LoadProjectSettings(error)) << c.physics;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    Write("project.json", R"({"layers": {"9": "Player"}})");
    std::string error;
    // A project without a physics section is valid, and no pair is ignored then.
    EXPECT_TRUE(Physics::LoadProjectSettings(error)) << error;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
}

TEST_F(PhysicsDataTest, TheGamesProjectSettingsLoad) {
    // Replaces the temporary root from SetUp, so both loaders read the settings in that directory
    // instead of a file written by the test.
    Assets::SetRoot(NINEFOLD_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
    EXPECT_TRUE(Physics::LoadProjectSettings(error)) << error;
}
}  // namespace
