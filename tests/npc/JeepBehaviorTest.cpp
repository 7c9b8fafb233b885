// The enemy jeep and the player's humvee on their routes: driving point to point, the skid at the end,
// the riders let go and the driver out; the jeep's hits, its blast and its wreck.
#include <glm/gtx/vector_angle.hpp>

#include "VehicleYard.h"
#include "npc/EnemyBehavior.h"
#include "npc/JeepBehavior.h"
#include "npc/Playerhumveebehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

// Stands in this source file and not in VehicleYard.h, because the gun post's test includes that
// header too and the type should be registered once.
NF_REGISTER(RiderProbe)

namespace {
using State = RouteVehicle::State;

// Heading in degrees: 0 along +z, 90 along +x, negative towards -x. It wraps at 180, so plain
// differences hold only for headings well away from -z, as on these routes.
float Yaw(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

class JeepBehaviorTest : public VehicleYard {
protected:
    // The authored jeep at `at` facing +z on `route`, shown at once.
    JeepBehavior* Jeep(glm::vec3 at, Transform* route, bool active = true) {
        // Loaded switched off so the route is set before the jeep first runs. With `active` false
        // it stays off, for a wave to show once its soldiers are seated.
        SceneObject* o = Load("templates/Jeep", at, 0, false);
        auto* jeep = o->GetComponent<JeepBehavior>();
        jeep->waypoint = route;
        o->SetActive(active);
        return jeep;
    }
    // Hangs the probe under a seat of the authored jeep. Add it before running a frame, so it is
    // already aboard when the jeep tells its riders to ride.
    RiderProbe* Probe(JeepBehavior* jeep, const char* seat) {
        SceneObject* r = scene->CreateObject(seat, jeep->transform().Find(std::string("Seats/") + seat));
        r->transform().SetLocalPosition({0, 0, 0});
        return r->AddComponent<RiderProbe>();
    }
    // Frames until the jeep brakes at the end of its route; where it stood and how it faced as it did.
    static void UntilArrived(RouteVehicle* v, float limit, glm::vec3& stop, float& yaw) {
        // The pose is read before each frame, so when the pause shows up `stop` and `yaw` still
        // hold the last pose before the skid moved the jeep. On a timeout they hold the latest
        // pose and nothing fails here, so callers assert the state themselves.
        const float start = Time::time();
        do {
            stop = v->transform().position();
            yaw = Yaw(v->transform());
            Frames(1);
        } while (v->state != State::Pause && Time::time() - start < limit);
    }
    // Seconds until the jeep is within reach of `point`.
    float Reach(JeepBehavior* jeep, Transform* point, float limit) {
        // Running out of time only returns about `limit`; callers that care check the distance
        // afterwards.
        return Until([&] { return glm::distance(jeep->transform().position(), point->position()) <= RouteVehicle::kReach; }, limit);
    }
};

TEST_F(JeepBehaviorTest, DrivesItsRouteInTurnThenSkidsAndLetsItsRidersAndDriverOff) {
    // A straight, a slant to the right and a straight again, so the jeep has to turn both ways and
    // comes in on its last point heading roughly along +z.
    Transform* route = Route({{0, 0, 20}, {12, 0, 36}, {12, 0, 56}});
    JeepBehavior* jeep = Jeep({0, 0, 0}, route);
    RiderProbe* rider = Probe(jeep, "SeatBackLeft");
    SceneObject* driver = scene->CreateObject("Driver", &jeep->transform());
    // The driver on foot starts hidden and the seated model visible; getting out swaps the two.
    driver->SetActive(false);
    SceneObject* seated = scene->CreateObject("Seated", &jeep->transform());
    SceneObject* door = scene->CreateObject("Door", &jeep->transform());
    door->transform().SetLocalPosition({-2, 0, 0});
    jeep->driverObj = &driver->transform();
    jeep->driverModel = &seated->transform();
    jeep->driverPoint = &door->transform();
    Frames(2);
    ASSERT_EQ(rider->told.size(), 1u);
    EXPECT_EQ(rider->told[0].state, "Ride");
    EXPECT_EQ(rider->told[0].radius, 5);
    // Together with the two frames above this is still short of the one-second wait.
    Run(0.9f);
    EXPECT_EQ(jeep->state, State::Idle) << "waits a second before it drives";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Reach(jeep, route->GetChild(i), 20);
        // Reach stops on the first frame within range, when the index still names the point just
        // reached.
        EXPECT_EQ(jeep->currentWaypointIndex, i) << "the points in order";
        EXPECT_LE(glm::distance(jeep->transform().position(), route->GetChild(i)->position()), RouteVehicle::kReach);
    }
    glm::vec3 stop;
    float yaw = 0;
    // Taken before the skid begins, since the skid turns the jeep while it slides along this
    // direction.
    const glm::vec3 ahead = jeep->transform().forward();
    UntilArrived(jeep, 1, stop, yaw);
    ASSERT_EQ(jeep->state, State::Pause);
    // UntilArrived has already run the frame in which the jeep braked, so that frame is taken off
    // to date the stop.
    const float arrived = Time::time() - Engine::kHeadlessFrame;
    // Long enough for the skid to finish, yet before the riders are let go at one second.
    Run(0.85f);
    // The dot product keeps only the part of the slide along the old heading. In the next check, a
    // jeep that arrived at yaw 0 should end near -35.
    EXPECT_NEAR(glm::dot(jeep->transform().position() - stop, ahead), RouteVehicle::kSkid, 0.1f) << "skids 6 forward";
    EXPECT_NEAR(Yaw(jeep->transform()), yaw - RouteVehicle::kSkidYaw, 0.5f) << "turning 35 to the left";
    Until([&] { return rider->told.size() == 2; }, 2);
    ASSERT_EQ(rider->told.size(), 2u);
    EXPECT_EQ(rider->told[1].state, "Active");
    EXPECT_EQ(rider->told[1].radius, 50);
    EXPECT_NEAR(rider->told[1].at - arrived, 1, 0.05f);
    EXPECT_FALSE(rider->transform().IsChildOf(&jeep->transform())) << "jumped down";
    EXPECT_NEAR(rider->transform().position().y, jeep->transform().position().y, 0.01f);
    // The riders are already off at one second, but the driver must still be waiting for his own
    // second.
    EXPECT_FALSE(driver->activeSelf());
    Until([&] { return driver->activeSelf(); }, 2);
    EXPECT_NEAR(Time::time() - arrived, 2, 0.05f) << "the driver a second after the riders";
    EXPECT_FALSE(seated->activeSelf());
}

TEST_F(JeepBehaviorTest, AShortOrEmptyRouteEndsWhereItRunsOut) {
    struct Case {
        std::vector<glm::vec3> points;
        float skidFrom;  // z where the skid starts
    };
    // With a single point at z 12 the skid starts at 8, where the point comes within reach, 4
    // short of it. With no points there is nothing to drive to, so it starts at 0 where the jeep
    // stands.
    for (const Case& c : {Case{{{0, 0, 12}}, 8}, Case{{}, 0}}) {
        SCOPED_TRACE(c.points.size());
        JeepBehavior* jeep = Jeep({0, 0, 0}, Route(c.points));
        RiderProbe* rider = Probe(jeep, "SeatBackRight");
        glm::vec3 stop;
        float yaw = 0;
        UntilArrived(jeep, 10, stop, yaw);
        ASSERT_EQ(jeep->state, State::Pause);
        EXPECT_NEAR(stop.z, c.skidFrom, 0.3f);
        Run(1.1f);
        ASSERT_EQ(rider->told.size(), 2u);
        EXPECT_EQ(rider->told[1].state, "Active");
        Destroy(&jeep->gameObject());
        Frames(1);
    }
}

TEST_F(JeepBehaviorTest, SteersItsAnimatorTheOtherWayRoundFromTheHumvee) {
    struct Case {
        float targetX;  // the point 20 ahead, this far to the side
        bool jeep;
        bool left, right;
    };
    // A point 8 to the side and 20 ahead is about 22 degrees off. The same point sets opposite
    // flags on the two vehicles, and a point straight ahead sets neither.
    const Case cases[] = {{-8, true, true, false}, {8, true, false, true}, {0, true, false, false},
                          {-8, false, false, true}, {8, false, true, false}, {0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetX) + (c.jeep ? " jeep" : " humvee"));
        Transform* route = Route({{c.targetX, 0, 20}});
        SceneObject* o = Load("templates/Jeep", {0, 0, 0}, 0, false);
        RouteVehicle* v = o->GetComponent<JeepBehavior>();
        if (!c.jeep) {
            // Disabled as well as destroyed, so the jeep's behaviour cannot drive the same object
            // or set the same flags beside the humvee's.
            v->SetEnabled(false);
            Destroy(v);
            auto* humvee = o->AddComponent<Playerhumveebehaviour>();
            humvee->animator = o->GetComponent<Animator>();
            v = humvee;
        }
        v->waypoint = route;
        o->SetActive(true);
        Until([&] { return v->state == State::Move; }, 2);
        Frames(1);  // its first turn towards the point
        ASSERT_EQ(v->state, State::Move);
        // Only the size of the angle is checked against the dead zone; the side is judged by the
        // animator flags below.
        EXPECT_EQ(std::abs(v->angle) > RouteVehicle::kSteerDead, c.targetX != 0) << v->angle;
        Animator* a = o->GetComponent<Animator>();
        EXPECT_EQ(a->GetBool("left"), c.left);
        EXPECT_EQ(a->GetBool("right"), c.right);
        Destroy(o);
        Frames(1);
    }
}

TEST_F(JeepBehaviorTest, TheHumveeWaitsAtAPointWhilePausedThenDrivesOn) {
    Transform* route = Route({{0, 0, 12}, {0, 0, 30}});
    // A bare object without a model or an animator, so this also covers a humvee that has nothing
    // to steer visually.
    SceneObject* o = scene->CreateObject("Humvee");
    auto* humvee = o->AddComponent<Playerhumveebehaviour>();
    humvee->waypoint = route;
    humvee->pause_humvee = true;
    EXPECT_EQ(Playerhumveebehaviour::instance, humvee);
    Until([&] { return glm::distance(o->transform().position(), route->GetChild(0)->position()) <= RouteVehicle::kReach; }, 10);
    const glm::vec3 held = o->transform().position();
    Run(3);
    // Compared exactly: while paused it may not creep at all, and the index must stay on the point
    // it holds at.
    EXPECT_EQ(o->transform().position(), held) << "holds at the point";
    EXPECT_EQ(humvee->currentWaypointIndex, 0);
    humvee->pause_humvee = false;
    Until([&] { return humvee->state == State::Pause; }, 10);
    EXPECT_EQ(humvee->currentWaypointIndex, 1) << "drove on to the end";
}

TEST_F(JeepBehaviorTest, BlowsUpOnTheHitThatWouldTakeItToZeroHurtingTheSoldiersClose) {
    JeepBehavior* jeep = Jeep({0, 0, 0}, Route({{0, 0, 60}}));
    jeep->health = 200;
    // A body on the given layer whose hits on the collider are passed to its own health. 1000
    // health lets it survive the blast, so the damage can be read off exactly.
    auto body = [this](const char* layer, glm::vec3 at) {
        CharacterDamage* d = Character(layer, 1000, at);
        d->gameObject().layer = Layers::NameToLayer(layer);
        d->gameObject().AddComponent<CapsuleCollider>();
        d->gameObject().AddComponent<CharacterBodyPartDamage>()->characterDamageComponent = d;
        return d;
    };
    CharacterDamage* near = body("Enemy", {4, 0.9f, 0});
    CharacterDamage* far = body("Enemy", {jeep->destroyRadius + 3, 0.9f, 0});
    // Nearer than the soldier who gets hurt, so his untouched health is down to his layer and not
    // to distance.
    CharacterDamage* player = body("Player", {-3, 0.9f, 0});
    Frames(2);
    jeep->OnHit(50);  // no hit point: not a hit the jeep takes
    EXPECT_EQ(jeep->health, 200);
    jeep->OnHit(150, jeep->transform().position(), {0, 1, 0}, nullptr);
    EXPECT_EQ(jeep->health, 50);
    EXPECT_EQ(explosions, 0);
    // Copied now because the jeep is gone by the time the wreck's place is compared.
    const glm::vec3 at = jeep->transform().position();
    // 200 less 150 left 50, so 60 more would go below zero: the jeep blows up at once and its
    // health stays at 50.
    jeep->OnHit(60, at, {0, 1, 0}, nullptr);
    EXPECT_TRUE(jeep->exploded());
    EXPECT_EQ(jeep->health, 50) << "the last hit is not taken off";
    EXPECT_EQ(explosions, 2) << "the blast, then its effects";
    EXPECT_EQ(near->health, 1000 - JeepBehavior::kBlastDamage);
    EXPECT_EQ(far->health, 1000);
    EXPECT_EQ(player->health, 1000) << "the blast is for the soldiers about it";
    Frames(2);
    SceneObject* wreck = nullptr;
    for (const auto& o : scene->objects())
        if (o->name == "JeepWreck") wreck = o.get();
    ASSERT_NE(wreck, nullptr) << "left its wreck";
    EXPECT_LT(glm::distance(wreck->transform().position(), at), 0.5f);
    EXPECT_EQ(scene->FindPath("/Jeep"), nullptr) << "the jeep itself is gone";
}

TEST_F(JeepBehaviorTest, ASquadFromAWaveRidesAboardAndJumpsDownToFight) {
    // Kept off until the wave has seated the squad, so the soldiers are aboard when the jeep
    // starts.
    JeepBehavior* jeep = Jeep({0, 0, -20}, Route({{0, 0, 0}, {0, 0, 10}}), false);
    std::vector<Transform*> seats;
    for (const char* s : {"DriverSeat", "SeatBackLeft", "SeatBackRight"}) seats.push_back(jeep->transform().Find(std::string("Seats/") + s));
    Crew(seats, &jeep->gameObject());
    PlayerStandIn({0, 0, 40});
    Frames(2);
    // The pointers are kept from here on, because Aboard no longer finds the soldiers once they
    // have jumped down.
    std::vector<CharacterDamage*> squad = Aboard(jeep->gameObject());
    ASSERT_EQ(squad.size(), 3u);
    // One second of waiting and about one and a half of driving, so the squad is checked on the
    // move.
    Run(2.5f);
    for (CharacterDamage* s : squad) {
        // On the ground a soldier's origin sits at the agent's base offset, so anything clearly
        // above that means he is held up by his seat.
        EXPECT_GT(s->transform().position().y, s->GetComponent<NavMeshAgent>()->baseOffset + 0.3f) << "riding, above the road";
        EXPECT_LT(glm::distance(s->transform().position(), jeep->transform().position()), 2.5f) << "carried along";
    }
    Until([&] { return jeep->state == State::Pause; }, 15);
    // Just past the second between braking and letting the riders go.
    Run(1.2f);
    EXPECT_TRUE(Aboard(jeep->gameObject()).empty()) << "all got off";
    for (CharacterDamage* s : squad) {
        auto* soldier = s->GetComponent<EnemyBehavior>();
        EXPECT_NEAR(s->transform().position().y, s->GetComponent<NavMeshAgent>()->baseOffset, 0.2f) << "on the ground";
        EXPECT_TRUE(s->GetComponent<NavMeshAgent>()->enabled()) << "walking the mesh again";
        // The same radius the probe is given with "Active", here seen to reach a real soldier.
        EXPECT_EQ(soldier->searchRadius, 50);
    }
}

TEST_F(JeepBehaviorTest, BlownUpWithItsSquadStillAboardTheRidersFallWithItAndTheWaveEnds) {
    JeepBehavior* jeep = Jeep({0, 0, -20}, Route({{0, 0, 30}}), false);
    std::vector<Transform*> seats;
    for (const char* s : {"DriverSeat", "SeatBackLeft", "SeatBackMiddle"}) seats.push_back(jeep->transform().Find(std::string("Seats/") + s));
    Crew(seats, &jeep->gameObject());
    // Past the one-second wait and well short of the point 50 ahead, so the jeep is hit while
    // driving with everyone seated.
    Run(3);
    ASSERT_EQ(jeep->state, State::Move);
    ASSERT_EQ(Aboard(jeep->gameObject()).size(), 3u);
    jeep->OnHit(10000, jeep->transform().position(), {0, 1, 0}, nullptr);
    Run(2);
    EXPECT_EQ(wavesDone, 1) << "every rider counted dead";
    EXPECT_TRUE(npcs->npcIDList.empty());
    int corpses = 0;
    // Either kind of body counts. Only root objects are searched, so a body still hanging under
    // the jeep would be missed and the count would fall short of 3.
    for (SceneObject* o : scene->RootObjects()) corpses += o->name == "SoldierCorpse" || o->name == "SoldierRagdoll";
    EXPECT_EQ(corpses, 3) << "each left a body where it sat, not taken away with the jeep";
}
}  // namespace
