// Continuous triggers. A trigger moves with its body from one step's pose to the next, so a small
// fast one (a bullet) skips a wall or a hit box that lies between two poses; sweeping its shape from
// where the last step left it to where this step starts finds those crossings.
#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace {
struct SweepAll : btCollisionWorld::ConvexResultCallback {
    SweepAll(const PhysicsWorld& w, const ColliderRec& self) : world(w), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != self.object.get();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world.RecOf(r.m_hitCollisionObject, child);
        if (!rec || rec == &self || (rec->bodyId && rec->bodyId == self.bodyId)) return m_closestHitFraction;
        if (!world.PairAllowed(self, *rec)) return m_closestHitFraction;
        for (auto& f : found)
            if (f.first == rec) {
                f.second = std::min(f.second, r.m_hitFraction);
                return m_closestHitFraction;
            }
        found.emplace_back(rec, r.m_hitFraction);
        return m_closestHitFraction;  // keep going: every crossing counts
    }
    const PhysicsWorld& world;
    const ColliderRec& self;
    std::vector<std::pair<ColliderRec*, float>> found;  // with where along the sweep it was met
};

bool Continuous(const BodyRec* b) {
    return b && b->inWorld && !b->kinematic && b->owner &&
           b->owner->collisionDetectionMode != CollisionDetectionMode::Discrete;
}
}  // namespace

void PhysicsWorld::MarkSweeps() {
    sweptPairs_.clear();
    for (auto& [id, r] : colliders_) {
        const bool sweep = r->object && r->trigger && r->bodyId && r->attached && r->owner &&
                           Continuous(FindBody(r->bodyId)) && r->owner->isActiveAndEnabled() &&
                           r->object->getCollisionShape()->isConvex();
        if (!sweep) {
            r->swept = false;
            continue;
        }
        const btTransform now = r->object->getWorldTransform();
        const bool moved = r->swept && (now.getOrigin() - r->sweptTo.getOrigin()).length2() > 1e-8f;
        if (moved) {
            SweepAll hits(*this, *r);
            const auto* shape = static_cast<const btConvexShape*>(r->object->getCollisionShape());
            world_->convexSweepTest(shape, r->sweptTo, now, hits);
            queryWorld_->convexSweepTest(shape, r->sweptTo, now, hits);
            std::sort(hits.found.begin(), hits.found.end(),
                      [](const auto& a, const auto& b) { return a.second < b.second; });
            for (auto& [other, at] : hits.found) sweptPairs_.emplace_back(r->id, other->id);
        }
        r->swept = true;
        r->sweptTo = now;
    }
}

void PhysicsWorld::SweptTouches(std::vector<std::pair<ColliderRec*, ColliderRec*>>& out) {
    for (auto [a, b] : sweptPairs_) {
        ColliderRec* ra = FindCollider(a);
        ColliderRec* rb = FindCollider(b);
        if (ra && rb) out.emplace_back(ra, rb);
    }
    sweptPairs_.clear();
}
