// One-purpose volumes of the levels: who sets them off, what they do and when.
#include "mission/Level6ShipDestroyTrigger.h"
#include "mission/SharedEventManager.h"
#include "mission/humveestop.h"
#include "npc/Playerhumveebehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/physics/PhysicsFixture.h"

namespace {
// Gives the tests a trigger volume at a chosen place, a tagged body that flies through it and a
// counter of explosion events. The timings rely on the visitor's fixed speed.
class SceneTriggersTest : public PhysicsFixture {
protected:
    template <class T>
    T* Volume(glm::vec3 at) {
        BoxCollider* zone = StaticBox("Volume", at, glm::vec3(2));
        // As a trigger the box reports the body without stopping it.
        zone->isTrigger = true;
        return zone->gameObject().AddComponent<T>();
    }
    // A body tagged `tag` gliding along +x through the origin, its collider on a child as a vehicle's is.
    SceneObject* Visitor(const std::string& tag, float fromX = -5) {
        // Both the root and its child carry the tag, so it is found on the collider or on the
        // body. Vehicle scripts sit on the root, so a volume touched by the child has to look
        // upwards for them.
        SceneObject* root = Object("Visitor", {fromX, 0, 0});
        root->tag = tag;
        auto* rb = root->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // At 5 units per second from x = -5, the front of the 0.5 sphere has 3.5 units to go to
        // the volume's edge at x = -1, which takes about 0.7 s.
        rb->SetVelocity({5, 0, 0});
        SceneObject* body = Object("Body", {fromX, 0, 0}, &root->transform());
        body->tag = tag;
        body->AddComponent<SphereCollider>()->radius = 0.5f;
        return root;
    }
    int explosions = 0;
    void Hub() {
        // Placed far above, away from the volume and the visitor's path.
        auto* hub = Object("Events", {0, 50, 0})->AddComponent<SharedEventManager>();
        hub->OnExplosion.AddListener([this] { ++explosions; });
    }
};

TEST_F(SceneTriggersTest, AHumveeStopHoldsTheConvoyAndSetsTheSpeedItDrivesOnWith) {
    struct Case {
        bool fast, slow;
        // With no flag the humvee keeps its own speed of 5. With both set, the slow speed wins.
        float expect;
    } cases[] = {{false, false, 5}, {true, false, 12}, {false, true, 2}, {true, true, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fast " << c.fast << " slow " << c.slow);
        // Each case needs a world with just its own volume and visitor.
        Restart();
        auto* stop = Volume<humveestop>({0, 0, 0});
        stop->speedFast = c.fast;
        stop->speedSlow = c.slow;
        stop->FastSpeed = 12;
        stop->SlowSpeed = 2;
        auto* humvee = Visitor("Machine")->AddComponent<Playerhumveebehaviour>();
        // The touch comes at about 0.7 s, so two seconds leave a good margin.
        Seconds(2);
        EXPECT_TRUE(humvee->pause_humvee);
        EXPECT_FLOAT_EQ(humvee->speed, c.expect);
    }
}

TEST_F(SceneTriggersTest, AHumveeStopIgnoresWhatIsNotAMachine) {
    auto* stop = Volume<humveestop>({0, 0, 0});
    // A fast speed is set so that a wrongly accepted visitor would show as 12 instead of 5.
    stop->speedFast = true;
    stop->FastSpeed = 12;
    auto* humvee = Visitor("Player")->AddComponent<Playerhumveebehaviour>();
    // The visitor flies the same path as in the test above, so it does pass through the volume
    // within this time.
    Seconds(2);
    EXPECT_FALSE(humvee->pause_humvee);
    EXPECT_FLOAT_EQ(humvee->speed, 5);
}

TEST_F(SceneTriggersTest, TheShipGoesUpInThreeBlastsWhenTheCompanionReachesIt) {
    Hub();
    auto* ship = Volume<Level6ShipDestroyTrigger>({0, 0, 0});
    auto* animator = Object("Ship", {0, 0, 20})->AddComponent<Animator>();
    // Switched off by hand, so that the trigger enabling it can be seen.
    animator->SetEnabled(false);
    ship->shipAnimator = animator;
    auto hidden = [&](const char* name) {
        SceneObject* o = Object(name, {0, 0, 30});
        o->SetActive(false);
        // A list of one hidden object, since the trigger's fields hold several; shown() below
        // reads that one entry.
        return std::vector<Ref<SceneObject>>{o};
    };
    ship->explosionEffect1 = hidden("Blast1");
    ship->explosionEffect2 = hidden("Blast2");
    ship->explosionEffect3 = hidden("Blast3");
    ship->Enableobjectafterdistruction = hidden("WayOn");
    Visitor("kiesha", -1.6f);  // reaches the volume within a frame or two
    auto shown = [](const std::vector<Ref<SceneObject>>& v) { return v[0]->activeSelf(); };
    // The times are measured from the start, and the touch falls almost at zero. Each check sits
    // between two steps of the sequence, so a step may shift a little without failing, but not
    // change its order.
    RunUntil(0.5);
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(shown(ship->explosionEffect1));
    EXPECT_FALSE(animator->enabled());
    // The ship's animation starts between the first and the second blast.
    RunUntil(1.25);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(shown(ship->explosionEffect3));
    RunUntil(1.75);
    EXPECT_EQ(explosions, 2);
    // The second blast shows explosionEffect3 and the third shows explosionEffect2; the field
    // numbers do not follow the order in time.
    EXPECT_TRUE(shown(ship->explosionEffect3));
    EXPECT_FALSE(shown(ship->explosionEffect2));
    RunUntil(2.75);
    EXPECT_EQ(explosions, 3);
    EXPECT_TRUE(shown(ship->explosionEffect2));
    EXPECT_FALSE(shown(ship->Enableobjectafterdistruction));
    RunUntil(4.75);
    // The way on opens only after the last blast, between 2.75 and 4.75 s, and adds no explosion
    // of its own.
    EXPECT_TRUE(shown(ship->Enableobjectafterdistruction));
    EXPECT_EQ(explosions, 3);
}

TEST_F(SceneTriggersTest, TheShipWaitsForTheCompanionOnly) {
    Hub();
    auto* ship = Volume<Level6ShipDestroyTrigger>({0, 0, 0});
    (void)ship;
    Visitor("Player");
    // The visitor touches the volume at about 0.7 s, so more than five seconds remain, longer than
    // the whole sequence would take.
    Seconds(6);
    EXPECT_EQ(explosions, 0);
}
}  // namespace
