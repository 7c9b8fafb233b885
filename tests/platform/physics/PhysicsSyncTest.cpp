// Queries see the current pose of whatever changed since the world last synced, however it changed:
// through a parent or grandparent, a re-parent, a scale, a script moving a kinematic body, the
// simulation, or the object coming back active somewhere else. Every case syncs first (a query), so
// a collider that is not picked up again would be found at its old place.
#include <algorithm>
#include <functional>

#include "platform/physics/PhysicsFixture.h"

namespace {
// Any query syncs the world.
void QueryNow() { Physics::CheckSphere({0, -100, 0}, 0.1f); }

class PhysicsSyncTest : public PhysicsFixture {
protected:
    // The first collider on a ray from `from` along `dir` (triggers included), or null.
    Collider* Hit(glm::vec3 from, glm::vec3 dir, float* distance = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast(from, dir, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Collide)) return nullptr;
        if (distance) *distance = hit.distance;
        return hit.collider;
    }
    // Straight down onto `at` from 10 m above it.
    Collider* HitFromAbove(glm::vec3 at, float* distance = nullptr) {
        return Hit(at + glm::vec3(0, 10, 0), {0, -1, 0}, distance);
    }
    bool Overlaps(glm::vec3 at, float radius, const Collider* c) {
        auto found = Physics::OverlapSphere(at, radius);
        return std::find(found.begin(), found.end(), c) != found.end();
    }
};

TEST_F(PhysicsSyncTest, HierarchyChangesMoveTheCollidersBelow) {
    // Root (origin) / Mid (z = 10) / Leaf (a unit box), and Other at x = 20 to re-parent to.
    struct Level {
        Transform *root, *mid, *leaf, *other;
    };
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        glm::vec3 center;  // where the box is afterwards
        float halfHeight;
    };
    const Case cases[] = {
        {"parent moves", [](Level& l) { l.mid->SetLocalPosition({0, 0, 20}); }, {0, 0, 20}, 0.5f},
        {"grandparent moves", [](Level& l) { l.root->SetPosition({5, 0, 0}); }, {5, 0, 10}, 0.5f},
        {"grandparent turns", [](Level& l) { l.root->SetRotation(QuatFromEuler({0, 90, 0})); }, {10, 0, 0}, 0.5f},
        {"parent scales", [](Level& l) { l.mid->SetLocalScale({1, 3, 1}); }, {0, 0, 10}, 1.5f},
        {"own scale", [](Level& l) { l.leaf->SetLocalScale({1, 2, 1}); }, {0, 0, 10}, 1.f},
        {"moved twice", [](Level& l) {
             l.mid->SetLocalPosition({0, 0, 20});
             l.mid->SetLocalPosition({0, 0, 25});
         }, {0, 0, 25}, 0.5f},
        {"re-parented in place", [](Level& l) { l.leaf->SetParent(l.other, false); }, {20, 0, 0}, 0.5f},
        {"new parent moves after a re-parent", [](Level& l) {
             l.leaf->SetParent(l.other);
             QueryNow();
             l.other->SetPosition({20, 0, 5});
         }, {0, 0, 15}, 0.5f},
        {"old parent moves after a re-parent", [](Level& l) {
             l.leaf->SetParent(l.other);
             QueryNow();
             l.mid->SetLocalPosition({0, 0, 30});
         }, {0, 0, 10}, 0.5f},
        {"grandparent of the new parent moves", [](Level& l) {
             l.other->SetParent(l.mid);
             l.leaf->SetParent(l.other, false);
             QueryNow();
             l.root->SetPosition({0, 4, 0});
         }, {20, 4, 0}, 0.5f},
    };
    const glm::vec3 start{0, 0, 10};
    for (const Case& c : cases) {
        Restart();
        Level l;
        l.root = &Object("Root", {0, 0, 0})->transform();
        l.mid = &Object("Mid", {0, 0, 10}, l.root)->transform();
        SceneObject* leaf = Object("Leaf", {0, 0, 10}, l.mid);
        l.leaf = &leaf->transform();
        l.other = &Object("Other", {20, 0, 0})->transform();
        Collider* box = leaf->AddComponent<BoxCollider>();
        ASSERT_EQ(HitFromAbove(start), box) << c.name;
        c.change(l);
        for (int pass = 0; pass < 2; ++pass) {  // at once, then after a physics step
            float d = 0;
            EXPECT_EQ(HitFromAbove(c.center, &d), box) << c.name << " pass " << pass;
            EXPECT_NEAR(d, 10 - c.halfHeight, 1e-3f) << c.name << " pass " << pass;
            if (glm::length(c.center - start) > 1.5f) {
                EXPECT_EQ(HitFromAbove(start), nullptr) << c.name;
            }
            Frames(2);
        }
    }
}

TEST_F(PhysicsSyncTest, EveryQueryInAFrameSeesTheMovesBeforeIt) {
    BoxCollider* door = StaticBox("Door", {0, 0, 0});
    BoxCollider* gate = StaticBox("Gate", {0, 0, 50});
    auto* lift = BoxBody("Lift", {0, 0, 100});
    lift->isKinematic = true;
    Collider* liftBox = lift->GetComponent<Collider>();
    Frames(2);
    for (int i = 1; i <= 8; ++i) {
        float x = 3.f * i;
        door->transform().SetPosition({x, 0, 0});
        EXPECT_EQ(HitFromAbove({x, 0, 0}), door) << i;
        EXPECT_EQ(HitFromAbove({x - 3, 0, 0}), nullptr) << i;
        // Several objects moved (one of them twice) before one query.
        gate->transform().SetPosition({x, 0, 40});
        gate->transform().SetPosition({x, 0, 50});
        lift->transform().SetPosition({x, 0, 100});
        EXPECT_EQ(HitFromAbove({x, 0, 50}), gate) << i;
        EXPECT_EQ(HitFromAbove({x, 0, 100}), liftBox) << i;
    }
    // Back where it started, which is also what Bullet had before the first move.
    door->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(HitFromAbove({0, 0, 0}), door);
    EXPECT_EQ(HitFromAbove({24, 0, 0}), nullptr);
}

TEST_F(PhysicsSyncTest, CollidersComeBackWhereTheyWereMovedWhileSwitchedOff) {
    enum Off { ObjectInactive, ParentInactive, ColliderDisabled, BodyObjectInactive };
    for (Off off : {ObjectInactive, ParentInactive, ColliderDisabled, BodyObjectInactive}) {
        Restart();
        SceneObject* parent = Object("Parent", {0, 0, 0});
        SceneObject* o = Object("Crate", {0, 0, 0}, &parent->transform());
        auto* box = o->AddComponent<BoxCollider>();
        if (off == BodyObjectInactive) o->AddComponent<Rigidbody>()->isKinematic = true;
        ASSERT_EQ(HitFromAbove({0, 0, 0}), box) << off;
        auto set = [&](bool on) {
            if (off == ParentInactive)
                parent->SetActive(on);
            else if (off == ColliderDisabled)
                box->SetEnabled(on);
            else
                o->SetActive(on);
        };
        set(false);
        EXPECT_EQ(HitFromAbove({0, 0, 0}), nullptr) << off;
        parent->transform().SetPosition({6, 0, 0});
        EXPECT_EQ(HitFromAbove({6, 0, 0}), nullptr) << off;
        set(true);
        EXPECT_EQ(HitFromAbove({6, 0, 0}), box) << off;
        EXPECT_EQ(HitFromAbove({0, 0, 0}), nullptr) << off;
        // And it keeps following once it is back.
        parent->transform().SetPosition({12, 0, 0});
        EXPECT_EQ(HitFromAbove({12, 0, 0}), box) << off;
    }
}

// Moves the kinematic body it sits on during Update and checks what an overlap sees right after.
struct ScriptedMover : Component {
    enum How { SetTransform, SetBodyPosition, MoveChildPart };
    How how = SetTransform;
    Collider* part = nullptr;  // a child part of the body
    Collider* probe = nullptr; // what the overlap must find
    int frames = 0;
    int seenAtNew = 0, seenAtOld = 0;
    void Update() override {
        ++frames;
        glm::vec3 old = probe->transform().position();
        glm::vec3 step{0, 0, 2};
        if (how == SetTransform) transform().SetPosition(transform().position() + step);
        if (how == SetBodyPosition) GetComponent<Rigidbody>()->SetPosition(transform().position() + step);
        if (how == MoveChildPart) part->transform().SetLocalPosition(part->transform().localPosition() + step);
        glm::vec3 now = probe->transform().position();
        auto found = Physics::OverlapSphere(now, 0.2f);
        seenAtNew += std::find(found.begin(), found.end(), probe) != found.end();
        seenAtOld += !Physics::OverlapSphere(old, 0.2f).empty();
    }
};

TEST_F(PhysicsSyncTest, KinematicBodyMovedByAScriptIsSeenByTheNextOverlap) {
    for (auto how : {ScriptedMover::SetTransform, ScriptedMover::SetBodyPosition, ScriptedMover::MoveChildPart}) {
        Restart();
        SceneObject* o = Object("Platform", {0, 0, 0});
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        auto* own = o->AddComponent<SphereCollider>();
        own->radius = 0.4f;
        SceneObject* child = Object("Part", {5, 0, 0}, &o->transform());
        auto* part = child->AddComponent<BoxCollider>();
        part->size = {0.5f, 0.5f, 0.5f};
        SceneObject* zoneObject = Object("Zone", {-5, 0, 0}, &o->transform());
        auto* zone = zoneObject->AddComponent<SphereCollider>();
        zone->radius = 0.4f;
        zone->isTrigger = true;  // its own object, carried by the body
        auto* mover = o->AddComponent<ScriptedMover>();
        mover->how = how;
        mover->part = part;
        mover->probe = how == ScriptedMover::MoveChildPart ? static_cast<Collider*>(part) : own;
        Frames(10);
        EXPECT_EQ(mover->seenAtNew, mover->frames) << how;
        EXPECT_EQ(mover->seenAtOld, 0) << how;
        // The parts the body carries are where it is now.
        glm::vec3 at = o->transform().position();
        EXPECT_TRUE(Overlaps(zoneObject->transform().position(), 0.2f, zone)) << how;
        EXPECT_TRUE(Overlaps(child->transform().position(), 0.2f, part)) << how;
        EXPECT_TRUE(Overlaps(at, 0.2f, own)) << how;
    }
}

TEST_F(PhysicsSyncTest, BodiesAreFoundWhereTheSimulationLeftThem) {
    Ground();
    // A crate of two parts side by side, dropped from 5 m.
    SceneObject* crate = Object("Crate", {0, 5, 0});
    for (float x : {-0.5f, 0.5f}) Object("Half", {x, 5, 0}, &crate->transform())->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Collider* right = crate->transform().GetChild(1)->gameObject().GetComponent<Collider>();
    float d = 0;
    ASSERT_EQ(HitFromAbove({0.5f, 5, 0}, &d), right);
    Seconds(2);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(HitFromAbove({0.5f, 0.5f, 0}, &d), right);
    EXPECT_NEAR(d, 9.5f, 0.03f);
    // A dynamic body put somewhere by a script is found there before any step.
    crate->transform().SetPosition({10, 0.5f, 0});
    EXPECT_EQ(HitFromAbove({10.5f, 0.5f, 0}), right);
}

TEST_F(PhysicsSyncTest, MoreChangesThanAreListedBetweenQueries) {
    BoxCollider* door = StaticBox("Door", {0, 0, 0});
    std::vector<Transform*> props;
    for (int i = 0; i < 9000; ++i) props.push_back(&scene->CreateObject("Prop")->transform());
    ASSERT_EQ(HitFromAbove({0, 0, 0}), door);
    for (Transform* t : props) t->SetPosition({1, 0, 0});
    door->transform().SetPosition({4, 0, 0});
    EXPECT_EQ(HitFromAbove({4, 0, 0}), door);
    EXPECT_EQ(HitFromAbove({0, 0, 0}), nullptr);
    // Tracking goes on as usual afterwards.
    door->transform().SetPosition({8, 0, 0});
    EXPECT_EQ(HitFromAbove({8, 0, 0}), door);
}

// Fields of a collider carry no change stamp: a physics step (or SyncTransforms) applies an edit,
// and so does any query once the collider's own Transform moved too.
TEST_F(PhysicsSyncTest, EditedColliderFieldsApplyByTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> edit;
        glm::vec3 probe;  // a ray down onto this point hits the box only after the edit
    };
    const Case cases[] = {
        {"size", [](BoxCollider& b) { b.size = {5, 1, 1}; }, {2, 0, 0}},
        {"center", [](BoxCollider& b) { b.center = {3, 0, 0}; }, {3, 0, 0}},
    };
    enum Apply { Step, SyncTransforms, OwnMove };
    for (const Case& c : cases)
        for (Apply apply : {Step, SyncTransforms, OwnMove}) {
            Restart();
            BoxCollider* box = StaticBox("Box", {0, 0, 0});
            ASSERT_EQ(HitFromAbove(c.probe), nullptr) << c.name;
            c.edit(*box);
            if (apply == Step) Frames(2);
            if (apply == SyncTransforms) Physics::SyncTransforms();
            if (apply == OwnMove) box->transform().SetPosition({0, 0.001f, 0});
            EXPECT_EQ(HitFromAbove(c.probe), box) << c.name << " " << apply;
        }
    // A collider turned into a trigger stops being solid for the next step's bodies.
    Restart();
    BoxCollider* floor = Ground();
    auto* rb = BoxBody("Crate", {0, 0.5f, 0});
    Seconds(1);
    floor->isTrigger = true;
    Seconds(1);
    EXPECT_LT(rb->transform().position().y, -1);
}
}  // namespace
