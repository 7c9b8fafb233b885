// Contact reporting: which collider pairs touch after a step, and the Enter/Stay/Exit calls.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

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

// What a phase calls on receivers.
std::uint32_t CallbackOf(Phase phase, bool trigger) {
    if (trigger)
        return phase == Phase::Enter ? Callbacks::TriggerEnter : phase == Phase::Stay ? Callbacks::TriggerStay : Callbacks::TriggerExit;
    return phase == Phase::Enter ? Callbacks::CollisionEnter : phase == Phase::Stay ? Callbacks::CollisionStay : Callbacks::CollisionExit;
}

// The receivers: the components of the collider's object, and of the body's object when that is
// another one, that override the callback.
std::vector<Ref<Component>> Receivers(Collider& self, Rigidbody* body, std::uint32_t callback) {
    std::vector<Ref<Component>> out;
    auto add = [&out, callback](SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending() || !(o.callbacks() & callback)) return;
        o.ForEachComponent<Component>([&out, callback](Component* c) {
            if (c->Overrides(callback)) out.emplace_back(c);
        });
    };
    add(self.gameObject());
    if (body && &body->gameObject() != &self.gameObject()) add(body->gameObject());
    return out;
}

void Deliver(const Call& call) {
    Collider* self = call.self.get();
    Collider* other = call.other.get();
    if (!self || !other) return;
    std::vector<Ref<Component>> receivers = Receivers(*self, call.selfBody.get(), CallbackOf(call.phase, call.trigger));
    if (receivers.empty()) return;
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

// Whether two convex shapes come within the contact offset of each other, margins included. Only
// their cores are compared, so shapes deep inside one another cost no penetration search.
bool ConvexTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.status == btGjkEpaSolver2::sResults::Penetrating;
    return r.distance - a.getMargin() - b.getMargin() <= kContactOffset;
}

// A collision object's parts: its record, shape and world pose each, as Contacts names them.
struct Part {
    ColliderRec* rec;
    const btConvexShape* shape;
    btTransform pose;
};

bool PartsOf(const PhysicsWorld& w, const btCollisionObject* o, std::vector<Part>& out) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape->isCompound()) {
        ColliderRec* r = w.RecOf(o, -1);
        if (!r || !shape->isConvex()) return false;
        out.push_back({r, static_cast<const btConvexShape*>(shape), o->getWorldTransform()});
        return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        ColliderRec* r = w.RecOf(o, i);
        if (!r || !child->isConvex()) return false;
        out.push_back({r, static_cast<const btConvexShape*>(child), o->getWorldTransform() * compound->getChildTransform(i)});
    }
    return true;
}

bool KeyLess(const Gathered& x, const Gathered& y) { return std::make_pair(x.a->id, x.b->id) < std::make_pair(y.a->id, y.b->id); }
}  // namespace

bool PhysicsWorld::TouchTriggers(const btCollisionObject* a, const btCollisionObject* b) {
    auto trigger = [this](const btCollisionObject* o) {
        const ColliderRec* r = BodyOfObject(o) ? nullptr : RecOf(o, -1);
        return r && r->trigger;
    };
    if (!trigger(a) && !trigger(b)) return false;
    static std::vector<Part> pa, pb;  // reused: this runs for every trigger pair of every step
    pa.clear();
    pb.clear();
    if (!PartsOf(*this, a, pa) || !PartsOf(*this, b, pb)) return false;
    for (const Part& x : pa)
        for (const Part& y : pb)
            if (x.rec != y.rec && PairAllowed(*x.rec, *y.rec) && ConvexTouch(*x.shape, x.pose, *y.shape, y.pose))
                triggerTouches_.emplace_back(x.rec, y.rec);
    return true;
}

std::uint32_t PhysicsWorld::HeardByObject(const btCollisionObject* o) const {
    if (const BodyRec* b = BodyOfObject(o)) return HeardBy(*b);
    const ColliderRec* r = RecOf(o, -1);
    return r ? HeardBy(*r) : 0;
}

namespace {
struct Candidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* p) override {
        found.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> found;
};

// For shapes the touch test cannot take (a concave mesh): Bullet's own contact points, once.
struct AnyTouch : btCollisionWorld::ContactResultCallback {
    AnyTouch(const PhysicsWorld& w, std::vector<std::pair<ColliderRec*, ColliderRec*>>& out) : world(w), out(out) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kContactOffset) return 0;
        ColliderRec* a = world.RecOf(w0->getCollisionObject(), w0->m_index);
        ColliderRec* b = world.RecOf(w1->getCollisionObject(), w1->m_index);
        if (a && b && a != b && world.PairAllowed(*a, *b) &&
            std::find(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), std::make_pair(a, b)) == out.end())
            out.emplace_back(a, b);
        return 0;
    }
    const PhysicsWorld& world;
    std::vector<std::pair<ColliderRec*, ColliderRec*>>& out;
    std::size_t first = out.size();
};
}  // namespace

// Each object of the stepping world that hears trigger calls looks for query-only triggers in its
// box, as the broadphase would have paired them, and the pair goes through the same rules.
void PhysicsWorld::QueryOnlyTouches() {
    if (queryWorld_->getNumCollisionObjects() == 0) return;
    static Candidates near;  // reused: this runs every step
    const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const auto& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* l = objects[i];
        if (!(HeardByObject(l) & Callbacks::Trigger)) continue;
        btVector3 mn, mx;
        l->getCollisionShape()->getAabb(l->getWorldTransform(), mn, mx);
        near.found.clear();
        queryBroadphase_->aabbTest(mn - slack, mx + slack, near);
        for (const btCollisionObject* q : near.found) {
            if (!BroadphaseAllowed(l, q) || !NarrowphaseAllowed(l, q) || TouchTriggers(l, q)) continue;
            AnyTouch touch(*this, triggerTouches_);
            queryWorld_->contactPairTest(const_cast<btCollisionObject*>(l), const_cast<btCollisionObject*>(q), touch);
        }
    }
}

void PhysicsWorld::Contacts() {
    // This step's touching pairs, in key order (as the calls go out), one entry per pair.
    std::vector<Gathered> now;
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
            ColliderRec* a = r0->id < r1->id ? r0 : r1;
            ColliderRec* b = a == r0 ? r1 : r0;
            // The points of one manifold mostly belong to one pair.
            if (now.empty() || now.back().a != a || now.back().b != b) now.push_back({a, b, trigger, {}, glm::vec3(0)});
            Gathered& g = now.back();
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            if (g.a != r0) normal = -normal;
            glm::vec3 point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            g.points.push_back({point, normal, pt.getDistance(), nullptr, nullptr});
            g.impulse += normal * pt.getAppliedImpulse();
        }
    }
    for (auto [r0, r1] : triggerTouches_) {
        ColliderRec* a = r0->id < r1->id ? r0 : r1;
        now.push_back({a, a == r0 ? r1 : r0, true, {}, glm::vec3(0)});
    }
    triggerTouches_.clear();
    // One entry per pair, its points in the order the manifolds gave them.
    std::stable_sort(now.begin(), now.end(), KeyLess);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (kept > 0 && !KeyLess(now[kept - 1], now[i])) {
            Gathered& into = now[kept - 1];
            into.points.insert(into.points.end(), now[i].points.begin(), now[i].points.end());
            into.impulse += now[i].impulse;
            continue;
        }
        if (kept != i) now[kept] = std::move(now[i]);
        ++kept;
    }
    now.resize(kept);

    auto touchLess = [](const Touch& t, const PairKey& k) { return t.key < k; };
    auto wasTouching = [&](const PairKey& k) {
        auto it = std::lower_bound(touching_.begin(), touching_.end(), k, touchLess);
        return it != touching_.end() && it->key == k;
    };
    auto gatheredLess = [](const Gathered& g, const PairKey& key) { return PairKey(g.a->id, g.b->id) < key; };
    auto nowTouching = [&](const PairKey& k) {
        auto it = std::lower_bound(now.begin(), now.end(), k, gatheredLess);
        return it != now.end() && PairKey(it->a->id, it->b->id) == k;
    };
    // Touches a fast trigger made on its way come first, in the order it made them, before those of
    // where it ended up: a bullet is spent on the first thing it flew into.
    std::vector<std::pair<ColliderRec*, ColliderRec*>> swept;
    SweptTouches(swept);
    std::vector<PairKey> sweptKeys;
    for (auto [r0, r1] : swept) {
        ColliderRec* a = r0->id < r1->id ? r0 : r1;
        ColliderRec* b = a == r0 ? r1 : r0;
        PairKey key(a->id, b->id);
        if (nowTouching(key)) continue;
        now.insert(std::lower_bound(now.begin(), now.end(), key, gatheredLess), Gathered{a, b, true, {}, glm::vec3(0)});
        sweptKeys.push_back(key);
    }
    auto isSwept = [&](const PairKey& k) { return std::find(sweptKeys.begin(), sweptKeys.end(), k) != sweptKeys.end(); };
    // Only pairs that someone on either side listens for (now) get calls made up.
    auto heard = [this](const ColliderRec& a, const ColliderRec& b, bool trigger) {
        return ((HeardBy(a) | HeardBy(b)) & (trigger ? Callbacks::Trigger : Callbacks::Collision)) != 0;
    };
    std::vector<Call> calls;
    auto add = [&](const Gathered& g) {
        if (heard(*g.a, *g.b, g.trigger))
            AddCalls(calls, wasTouching({g.a->id, g.b->id}) ? Phase::Stay : Phase::Enter, *this, g);
    };
    for (const PairKey& k : sweptKeys) add(*std::lower_bound(now.begin(), now.end(), k, gatheredLess));
    for (const Gathered& g : now)
        if (!isSwept({g.a->id, g.b->id})) add(g);
    for (const Touch& t : touching_) {
        if (nowTouching(t.key)) continue;
        ColliderRec* a = FindCollider(t.key.first);
        ColliderRec* b = FindCollider(t.key.second);
        if (!a || !b || !heard(*a, *b, t.trigger)) continue;
        Gathered g;
        g.a = a;
        g.b = b;
        g.trigger = t.trigger;
        AddCalls(calls, Phase::Exit, *this, g);
    }
    touching_.clear();
    for (const Gathered& g : now) touching_.push_back({{g.a->id, g.b->id}, g.trigger});
    // Read: from here on anything may leave the world, so nothing may keep naming it.
    world_->ReleasePredictedContacts();
    // Calls may add, remove and move anything; they only see handles.
    for (std::size_t i = 0; i + 1 < calls.size(); i += 2) DeliverPair(calls[i], calls[i + 1]);
}
