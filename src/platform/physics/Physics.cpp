/*
 * Answers ray, sweep and overlap queries through Bullet, and keeps the settings that decide which
 * colliders touch. A query checks its input, syncs the world with moved Transforms, then hands one
 * callback to the stepping world and to the query-only world, so a result can come from either.
 * The callbacks ask a shared filter twice: cheaply per broadphase proxy, then exactly per collider
 * part, and accepted records become hits in engine terms. The layer matrix and gravity are static
 * and can be set before a world exists; a live world is told to refilter after the matrix changes.
 */
#include "platform/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Rays longer than this lose precision in Bullet and gain nothing in a level.
constexpr float kMaxRay = 1e5f;

// Who a query may report: layer bit in the mask, triggers as asked, live objects only.
struct QueryFilter {
    PhysicsWorld& world;
    std::uint32_t mask;
    bool hitTriggers;

    // Finds the collider behind a Bullet object, or null if the query must not report it. `child`
    // picks the part of a compound; -1 means the object has no parts to choose from.
    ColliderRec* Accept(const btCollisionObject* o, int child) const {
        ColliderRec* r = world.RecOf(o, child);
        if (!r || !r->owner) return nullptr;
        int layer = r->owner->gameObject().layer;
        // The range test comes first because shifting a 32-bit mask by a negative amount or by 32
        // and more is undefined. With mask 0b101, layer 2 passes and layer 1 is refused.
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return nullptr;
        if (r->trigger && !hitTriggers) return nullptr;
        return r;
    }
    // Broadphase test: compounds are checked part by part later.
    bool MayHit(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body's parts can differ in layer and trigger flag, so there is no single answer here.
        // Letting it through costs only a narrow test, as addSingleResult asks Accept again for
        // the part that was hit.
        if (world.BodyOfObject(o)) return true;
        return Accept(o, -1) != nullptr;
    }
};

bool HitTriggers(QueryTriggerInteraction q) {
    // The global flag is read when the query runs, so a change to it applies from the next query.
    return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// For a compound, Bullet passes the child's index in m_triangleIndex. A plain convex shape comes
// without shape info, which gives -1, the value Accept takes for "no part".
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Turns a record and Bullet's numbers into a RaycastHit. The record must have an owner, which
// Accept has already made sure of.
RaycastHit MakeHit(const PhysicsWorld& w, ColliderRec& r, const glm::vec3& point, const glm::vec3& normal,
                   float distance) {
    RaycastHit h;
    h.point = point;
    // A zero normal is passed on as it is, since normalizing it would divide by zero and fill the
    // hit with NaN.
    h.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
    h.distance = distance;
    h.collider = r.owner;
    // A bodyId of 0 marks a collider without a Rigidbody; its hit then carries a null rigidbody
    // and the collider's own transform.
    BodyRec* b = r.bodyId ? w.FindBody(r.bodyId) : nullptr;
    h.rigidbody = b ? b->owner : nullptr;
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &r.owner->transform();
    return h;
}

// Gathers the accepted hits of a ray in the order Bullet finds them, which is not by distance;
// RaycastAll sorts them and drops repeats.
struct AllRay : btCollisionWorld::RayResultCallback {
    AllRay(const btVector3& from, const btVector3& to, QueryFilter f) : from_(from), to_(to), filter(f) {
        // Makes rays pass through mesh triangles that face away from them, so a ray starting
        // inside a mesh does not hit its walls from behind.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderRec* rec = filter.Accept(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!rec) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet may give the normal in the object's local space. Only the rotation is applied,
        // because a direction must not be moved by the object's position.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({rec, r.m_hitFraction, from_.lerp(to_, r.m_hitFraction), n});
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
    struct Entry {
        ColliderRec* rec;
        float fraction;
        btVector3 point, normal;
    };
    btVector3 from_, to_;
    QueryFilter filter;
    std::vector<Entry> hits;
};

// Ray and sweep results name their object field differently; these two overloads let Closest treat
// both alike.
const btCollisionObject* HitObject(const btCollisionWorld::LocalRayResult& r) { return r.m_collisionObject; }
const btCollisionObject* HitObject(const btCollisionWorld::LocalConvexResult& r) { return r.m_hitCollisionObject; }

// The nearest hit that the filter accepts, for rays and sweeps alike: Bullet's closest-result
// callback keeps the nearest of what it is handed, so the refused are never handed on.
template <class Base, class Result>
struct Closest : Base {
    Closest(const btVector3& from, const btVector3& to, QueryFilter f) : Base(from, to), filter(f) {
        // Only ray callbacks have m_flags, so without `if constexpr` the sweep version would not
        // compile.
        if constexpr (std::is_base_of_v<btCollisionWorld::RayResultCallback, Base>)
            this->m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
    btScalar addSingleResult(Result& r, bool normalInWorld) override {
        ColliderRec* rec = filter.Accept(HitObject(r), ChildOf(r.m_localShapeInfo));
        // Returning the fraction unchanged leaves the search as long as before, so a refused
        // collider cannot hide an accepted one behind it.
        if (!rec) return this->m_closestHitFraction;
        // Bullet hands over only hits that are no farther than the closest so far, so the last
        // record stored belongs to the same hit as the point and normal the base class keeps.
        hit = rec;
        return Base::addSingleResult(r, normalInWorld);
    }
    QueryFilter filter;
    ColliderRec* hit = nullptr;
};
using ClosestRay = Closest<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepClosest = Closest<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

// Collects the colliders that touch a probe object. Bullet reports contact points, not objects, so
// one collider can arrive many times and is kept once.
struct OverlapCollect : btCollisionWorld::ContactResultCallback {
    OverlapCollect(const btCollisionObject* probe, QueryFilter f) : probe_(probe), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap. Bullet also reports points that are merely close, so
        // anything more than 1e-4 apart is dropped.
        if (cp.getDistance() > 1e-4f) return 0;
        // Bullet may put the probe on either side of the contact, so the other side has to be
        // picked by comparison.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe_ ? w1 : w0;
        ColliderRec* rec = filter.Accept(other->getCollisionObject(), other->m_index);
        if (rec && std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
        return 0;
    }
    const btCollisionObject* probe_;
    QueryFilter filter;
    std::vector<ColliderRec*> found;
};

// Queries get the world through here so that Transforms moved since the last sync are pushed in
// before anything is tested.
PhysicsWorld& Ready() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    return w;
}

// Turns origin, direction and distance into segment ends. `length` is the distance really used,
// which callers multiply by the hit fraction. Direction (0,0,2) with distance 10 ends 10 units
// along z, not 20, and an infinite distance becomes 1e5.
bool RayEnds(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too. A near-zero direction would
    // otherwise be divided by its own length below.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, kMaxRay);
    from = ToBt(origin);
    to = ToBt(origin + direction / len * length);
    return true;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    btVector3 from, to;
    float length;
    if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
    PhysicsWorld& w = Ready();
    ClosestRay cb(from, to, QueryFilter{w, layerMask, HitTriggers(triggers)});
    w.world().rayTest(from, to, cb);
    // The same callback goes on with the closest fraction of the first world, so this test can
    // only replace that hit with a nearer one. A hit at 0.3 of a 10-unit ray gives distance 3.
    w.queryWorld().rayTest(from, to, cb);
    // On a miss `hit` keeps what the caller had in it.
    if (!cb.hasHit() || !cb.hit) return false;
    hit = MakeHit(w, *cb.hit, ToGlm(cb.m_hitPointWorld), ToGlm(cb.m_hitNormalWorld), cb.m_closestHitFraction * length);
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    btVector3 from, to;
    float length;
    if (!RayEnds(origin, direction, maxDistance, from, to, length)) return out;
    PhysicsWorld& w = Ready();
    AllRay cb(from, to, QueryFilter{w, layerMask, HitTriggers(triggers)});
    w.world().rayTest(from, to, cb);
    w.queryWorld().rayTest(from, to, cb);
    // Fractions from both worlds refer to the same segment, so they compare directly. Sorting must
    // precede the duplicate check below: a collider crossed at 0.2 and 0.6 then keeps the 0.2
    // entry.
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<ColliderRec*> seen;
    for (auto& e : cb.hits) {
        if (std::find(seen.begin(), seen.end(), e.rec) != seen.end()) continue;
        seen.push_back(e.rec);
        out.push_back(MakeHit(w, *e.rec, ToGlm(e.point), ToGlm(e.normal), e.fraction * length));
    }
    return out;
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // The unnormalized difference is fine as a direction because RayEnds normalizes it. Equal
    // start and end give a zero direction and so no hit.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    btVector3 from, to;
    float length;
    if (!(radius > 0) || !RayEnds(origin, direction, maxDistance, from, to, length)) return false;
    PhysicsWorld& w = Ready();
    btSphereShape sphere(radius);
    // Both ends share the identity rotation, so the sphere only slides. The hit fraction times
    // `length` is therefore the centre's travel, not the distance to the contact point.
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    SweepClosest cb(from, to, QueryFilter{w, layerMask, HitTriggers(triggers)});
    w.world().convexSweepTest(&sphere, a, b, cb);
    w.queryWorld().convexSweepTest(&sphere, a, b, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    hit = MakeHit(w, *cb.hit, ToGlm(cb.m_hitPointWorld), ToGlm(cb.m_hitNormalWorld), cb.m_closestHitFraction * length);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Zero is allowed and acts as a point test, with the radius raised to 1e-4 below; negative and
    // NaN radii return an empty list.
    if (!(radius >= 0)) return out;
    PhysicsWorld& w = Ready();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to a world. contactTest takes it directly, so it can live on the
    // stack with its shape and leaves nothing to remove.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollect cb(&probe, QueryFilter{w, layerMask, HitTriggers(triggers)});
    w.world().contactTest(&probe, cb);
    w.queryWorld().contactTest(&probe, cb);
    for (ColliderRec* r : cb.found) out.push_back(r->owner);
    return out;
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // The mask is passed on explicitly because the defaults differ: CheckSphere leaves out layer
    // 2, while OverlapSphere takes all layers.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

// ---- filtering settings -------------------------------------------------------------------------------------
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Layers outside 0-31 are ignored silently; they would index past the matrix and make the
    // shift undefined.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    auto& m = PhysicsWorld::layerCollides;
    // Writes one half of the symmetric matrix, so it is called for both orders. Ignoring layers 3
    // and 5 clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int a, int b) {
        std::uint32_t bit = 1u << b;
        auto& row = m[static_cast<std::size_t>(a)];
        row = ignore ? row & ~bit : row | bit;
    };
    // Holds whether the pair was ignored before the change, so that setting the same state again
    // skips refiltering the whole world.
    bool before = !PhysicsWorld::LayersCollide(layer1, layer2);
    set(layer1, layer2);
    set(layer2, layer1);
    if (before != ignore)
        if (PhysicsWorld* w = PhysicsWorld::IfAlive()) w->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !PhysicsWorld::LayersCollide(layer1, layer2); }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    // The pair is stored under the colliders' keys rather than their pointers.
    PhysicsWorld::Get().SetIgnore(KeyOf(*a), KeyOf(*b), ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    // Asking does not need a live world: without one, no pair counts as ignored.
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    return a && b && w && w->Ignored(KeyOf(*a), KeyOf(*b));
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(true); }

std::size_t Physics::ObjectCount() {
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    return w ? w->ObjectCount() : 0;
}

// ---- project settings ---------------------------------------------------------------------------------------
bool Physics::LoadProjectSettings(std::string& error) {
    auto j = Assets::ReadJson("project", error);
    if (!j) return false;
    std::string file = Assets::FullPath("project");
    // The new matrix and gravity are built in locals and stored only at the end, so an error
    // return leaves the current settings untouched.
    std::array<std::uint32_t, 32> matrix;
    matrix.fill(0xFFFFFFFFu);
    // Gravity starts from its current value, so a file without it changes nothing there, whereas a
    // file without `ignore` resets the matrix to all colliding.
    glm::vec3 g = gravity;
    if (j->contains("physics")) {
        const JsonValue& p = (*j)["physics"];
        if (!p.is_object()) {
            error = file + ": physics: expected an object";
            return false;
        }
        if (p.contains("ignore")) {
            const JsonValue& list = p["ignore"];
            if (!list.is_array()) {
                error = file + ": physics.ignore: expected a list of layer-name pairs";
                return false;
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                const JsonValue& pair = list[i];
                std::string where = file + ": physics.ignore[" + std::to_string(i) + "]: ";
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    error = where + "expected two layer names";
                    return false;
                }
                // Names resolve against the layers known at this moment, so the project's layers
                // must be loaded first or valid names are reported as unknown.
                int a = Layers::NameToLayer(pair[0].get<std::string>());
                int b = Layers::NameToLayer(pair[1].get<std::string>());
                if (a < 0 || b < 0) {
                    error = where + "unknown layer " + (a < 0 ? pair[0] : pair[1]).get<std::string>();
                    return false;
                }
                // Both rows are cleared to keep the matrix symmetric; a pair naming the same layer
                // twice stops that layer from colliding with itself.
                matrix[static_cast<std::size_t>(a)] &= ~(1u << b);
                matrix[static_cast<std::size_t>(b)] &= ~(1u << a);
            }
        }
        if (p.contains("gravity")) {
            const JsonValue& v = p["gravity"];
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
                error = file + ": physics.gravity: expected [x, y, z]";
                return false;
            }
            g = glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        }
    }
    PhysicsWorld::layerCollides = matrix;
    gravity = g;
    // Pairs already in a live world were filtered by the old matrix, so they have to be judged
    // again after the new one is stored.
    if (PhysicsWorld* w = PhysicsWorld::IfAlive()) w->RefilterAll();
    return true;
}
