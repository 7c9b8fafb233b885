#include "platform/physics/Joint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

NF_REGISTER(Joint)

struct Joint::State {
    std::unique_ptr<btConeTwistConstraint> constraint;
    std::uint64_t builtA = 0, builtB = 0;  // body records the constraint was built between
    bool added = false;
};

namespace {
// The rotation that turns +x onto `v` (unit length).
glm::quat FromXTo(const glm::vec3& v) {
    const glm::vec3 x(1, 0, 0);
    float d = glm::dot(x, v);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.99999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    glm::vec3 c = glm::cross(x, v);
    return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}
}  // namespace

// Adds every joint that has work to the world at the start of a physics step and takes them out again
// at its end, so no constraint is in the world while game code can switch a body off.
struct JointSteps {
    static std::vector<Joint*>& All() {
        static std::vector<Joint*> joints;
        return joints;
    }

    static void Hook(PhysicsWorld& w) {
        w.world().setInternalTickCallback(&Begin, nullptr, true);
        w.world().setInternalTickCallback(&End, nullptr, false);
    }

    static void Begin(btDynamicsWorld* world, btScalar) {
        PhysicsWorld* pw = PhysicsWorld::IfAlive();
        for (Joint* j : All()) {
            j->joined_ = false;
            btTypedConstraint* c = pw ? Prepare(*pw, *j) : nullptr;
            if (!c) continue;
            world->addConstraint(c, true);
            j->state_->added = true;
            j->joined_ = true;
        }
    }

    static void End(btDynamicsWorld* world, btScalar) {
        for (Joint* j : All()) {
            Joint::State& s = *j->state_;
            if (!s.added) continue;
            world->removeConstraint(s.constraint.get());
            s.added = false;
        }
    }

    static btTypedConstraint* Prepare(PhysicsWorld& pw, Joint& j) {
        Joint::State& s = *j.state_;
        Rigidbody* own = j.GetComponent<Rigidbody>();
        Rigidbody* other = j.ConnectedBody();
        // Two kinematic bodies (a living soldier's limbs) have nothing to join; their records wait.
        if (own && other && own->isKinematic && other->isKinematic) return nullptr;
        BodyRec* a = own && own != other ? pw.RecordOf(*own) : nullptr;
        BodyRec* b = other && a ? pw.RecordOf(*other) : nullptr;
        if (!a || !b) {
            s.constraint.reset();
            return nullptr;
        }
        if (s.constraint && (s.builtA != a->id || s.builtB != b->id)) s.constraint.reset();
        if (a->body->isStaticOrKinematicObject() && b->body->isStaticOrKinematicObject()) return nullptr;
        if (!s.constraint) Build(j, *a, *b);
        return s.constraint.get();
    }

    static void Build(Joint& j, BodyRec& a, BodyRec& b) {
        const Transform& t = j.transform();
        glm::vec3 pivot = t.TransformPoint(j.anchor);
        glm::vec3 axis = t.TransformDirection(j.axis);
        axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : t.up();
        btTransform frame(ToBt(FromXTo(axis)), ToBt(pivot));
        btTransform inA = a.body->getWorldTransform().inverse() * frame;
        btTransform inB = b.body->getWorldTransform().inverse() * frame;
        auto c = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, inA, inB);
        float swing = glm::radians(std::clamp(j.swingLimit, 0.f, 180.f));
        float twist = glm::radians(std::clamp(j.twistLimit, 0.f, 180.f));
        c->setLimit(swing, swing, twist);
        // The world's default lets a swinging limb drift centimetres off its pivot; limbs should not.
        c->setParam(BT_CONSTRAINT_ERP, 0.8f, 0);
        Joint::State& s = *j.state_;
        s.constraint = std::move(c);
        s.builtA = a.id;
        s.builtB = b.id;
    }

    static void Leave(Joint* j) {
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), j), all.end());
        j->joined_ = false;
    }
};

void Joint::Describe(TypeBuilder<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("swingLimit", &Joint::swingLimit)
        .Field("twistLimit", &Joint::twistLimit);
}

Joint::Joint() : state_(std::make_unique<State>()) {}

Joint::~Joint() { JointSteps::Leave(this); }

void Joint::OnEnable() {
    JointSteps::Hook(PhysicsWorld::Get());
    auto& all = JointSteps::All();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

// The constraint is out of the world between steps, so dropping it here touches no body.
void Joint::OnDisable() {
    JointSteps::Leave(this);
    state_->constraint.reset();
    state_->added = false;
}

Rigidbody* Joint::ConnectedBody() const {
    if (Rigidbody* rb = connectedBody.get()) return rb;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* rb = p->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}
