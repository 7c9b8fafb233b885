// Contact reporting: which collider pairs touch after a step, and the Enter/Stay/Exit calls.
#include <algorithm>
#include <map>

#include "platform/physics/PhysicsWorld.h"

namespace {
// Shapes closer than this count as touching (Bullet keeps points up to a small gap).
constexpr float kContactOffset = 0.01f;

enum class Phase { Enter, Stay, Exit };

struct Gathered {
    ColliderRec* a = nullptr;  // lower id
    ColliderRec* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals toward a
    glm::vec3 impulse{0};              // toward a
};

// One call to one side of a pair, with everything it needs held by reference-safe handles.
struct Call {
    Phase phase;
    bool trigger;
    Ref<Collider> self, other;
    Ref<Rigidbody> selfBody, otherBody;
    std::vector<ContactPoint> points;  // normals toward self
    glm::vec3 relativeVelocity{0};
    glm::vec3 impulse{0};
};

bool IsDynamicPart(const PhysicsWorld& w, const ColliderRec& r) {
    if (r.child < 0) return false;
    BodyRec* b = w.FindBody(r.bodyId);
    return b && !b->kinematic;
}

glm::vec3 VelocityOf(const PhysicsWorld& w, const ColliderRec& r) {
    BodyRec* b = r.bodyId ? w.FindBody(r.bodyId) : nullptr;
    return b ? b->preStepVelocity : glm::vec3(0);
}

Rigidbody* OwnerBody(const PhysicsWorld& w, const ColliderRec& r) {
    BodyRec* b = r.bodyId ? w.FindBody(r.bodyId) : nullptr;
    return b ? b->owner : nullptr;
}

// The receivers: the collider's object, and the body's object when that is another one.
std::vector<Ref<Component>> Receivers(Collider& self, Rigidbody* body) {
    std::vector<Ref<Component>> out;
    auto add = [&out](SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        for (Component* c : o.GetComponents<Component>()) out.emplace_back(c);
    };
    add(self.gameObject());
    if (body && &body->gameObject() != &self.gameObject()) add(body->gameObject());
    return out;
}

void Deliver(const Call& call) {
    Collider* self = call.self.get();
    Collider* other = call.other.get();
    if (!self || !other) return;
    std::vector<Ref<Component>> receivers = Receivers(*self, call.selfBody.get());
    if (call.trigger) {
        for (auto& r : receivers)
            if (Component* c = r.get()) {
                if (call.phase == Phase::Enter) c->OnTriggerEnter(*other);
                else if (call.phase == Phase::Stay) c->OnTriggerStay(*other);
                else c->OnTriggerExit(*other);
            }
        return;
    }
    Collision col;
    col.collider = other;
    col.rigidbody = call.otherBody.get();
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other->gameObject();
    col.transform = &col.gameObject->transform();
    col.contacts = call.points;
    for (ContactPoint& p : col.contacts) {
        p.thisCollider = self;
        p.otherCollider = other;
    }
    col.relativeVelocity = call.relativeVelocity;
    col.impulse = call.impulse;
    for (auto& r : receivers)
        if (Component* c = r.get()) {
            if (call.phase == Phase::Enter) c->OnCollisionEnter(col);
            else if (call.phase == Phase::Stay) c->OnCollisionStay(col);
            else c->OnCollisionExit(col);
        }
}

// Both sides of a pair hear of it, unless a collider was switched off by an earlier call of this
// step (a spent bullet must not hit a second target).
void DeliverPair(const Call& a, const Call& b) {
    Collider* ca = a.self.get();
    Collider* cb = b.self.get();
    if (!ca || !cb || !ca->isActiveAndEnabled() || !cb->isActiveAndEnabled()) return;
    Deliver(a);
    Deliver(b);
}

void AddCalls(std::vector<Call>& calls, Phase phase, const PhysicsWorld& w, const Gathered& g) {
    Call ca{phase, g.trigger, g.a->owner, g.b->owner, OwnerBody(w, *g.a), OwnerBody(w, *g.b), g.points,
            VelocityOf(w, *g.b) - VelocityOf(w, *g.a), g.impulse};
    Call cb{phase, g.trigger, g.b->owner, g.a->owner, OwnerBody(w, *g.b), OwnerBody(w, *g.a), g.points,
            -ca.relativeVelocity, -g.impulse};
    for (ContactPoint& p : cb.points) p.normal = -p.normal;
    calls.push_back(std::move(ca));
    calls.push_back(std::move(cb));
}
}  // namespace

void PhysicsWorld::Contacts() {
    std::map<std::pair<std::uint64_t, std::uint64_t>, Gathered> now;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactOffset) continue;
            ColliderRec* r0 = RecOf(m->getBody0(), pt.m_index0);
            ColliderRec* r1 = RecOf(m->getBody1(), pt.m_index1);
            if (!r0 || !r1 || r0 == r1 || !PairAllowed(*r0, *r1)) continue;
            bool trigger = r0->trigger || r1->trigger;
            if (!trigger && !IsDynamicPart(*this, *r0) && !IsDynamicPart(*this, *r1)) continue;
            Gathered& g = now[std::minmax(r0->id, r1->id)];
            if (!g.a) {
                g.a = r0->id < r1->id ? r0 : r1;
                g.b = g.a == r0 ? r1 : r0;
                g.trigger = trigger;
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            if (g.a != r0) normal = -normal;
            glm::vec3 point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            g.points.push_back({point, normal, pt.getDistance(), nullptr, nullptr});
            g.impulse += normal * pt.getAppliedImpulse();
        }
    }
    // Touches a fast trigger made on its way come first, in the order it made them, before those of
    // where it ended up: a bullet is spent on the first thing it flew into.
    std::vector<std::pair<ColliderRec*, ColliderRec*>> swept;
    SweptTouches(swept);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sweptKeys;
    for (auto [r0, r1] : swept) {
        auto key = std::minmax(r0->id, r1->id);
        Gathered& g = now[key];
        if (g.a) continue;
        g.a = r0->id < r1->id ? r0 : r1;
        g.b = g.a == r0 ? r1 : r0;
        g.trigger = true;
        sweptKeys.push_back(key);
    }
    std::vector<Call> calls;
    for (auto& key : sweptKeys) AddCalls(calls, touching_.count(key) ? Phase::Stay : Phase::Enter, *this, now[key]);
    for (auto& [key, g] : now)
        if (std::find(sweptKeys.begin(), sweptKeys.end(), key) == sweptKeys.end()) AddCalls(calls, touching_.count(key) ? Phase::Stay : Phase::Enter, *this, g);
    for (auto& [key, t] : touching_) {
        if (now.count(key)) continue;
        ColliderRec* a = FindCollider(key.first);
        ColliderRec* b = FindCollider(key.second);
        if (!a || !b) continue;
        Gathered g;
        g.a = a;
        g.b = b;
        g.trigger = t.trigger;
        AddCalls(calls, Phase::Exit, *this, g);
    }
    touching_.clear();
    for (auto& [key, g] : now) touching_[key] = Touch{g.a->owner, g.b->owner, g.trigger};
    // Calls may add, remove and move anything; they only see handles.
    for (std::size_t i = 0; i + 1 < calls.size(); i += 2) DeliverPair(calls[i], calls[i + 1]);
}
