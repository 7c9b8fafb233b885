// Continuous trigger touches. A small fast body moves farther in one step than it is wide, so the
// discrete contacts of two poses miss a wall or a hit box it flew through; sweeping each of its convex
// shapes from the pose before the step to the pose after it finds those crossings.
#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace {
struct SweepAll : btCollisionWorld::ConvexResultCallback {
    SweepAll(const PhysicsWorld& w, const ColliderRec& self, const btCollisionObject* own)
        : world(w), self(self), own(own) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != own;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world.RecOf(r.m_hitCollisionObject, child);
        if (!rec || rec == &self || (rec->bodyId && rec->bodyId == self.bodyId)) return m_closestHitFraction;
        if (!self.trigger && !rec->trigger) return m_closestHitFraction;
        if (!world.PairAllowed(self, *rec)) return m_closestHitFraction;
        if (std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
        return m_closestHitFraction;  // keep going: every crossing counts
    }
    const PhysicsWorld& world;
    const ColliderRec& self;
    const btCollisionObject* own;
    std::vector<ColliderRec*> found;
};
}  // namespace

void PhysicsWorld::MarkSweeps() {
    for (auto& [id, b] : bodies_) {
        b->swept = b->inWorld && !b->kinematic && b->owner &&
                   b->owner->collisionDetectionMode != CollisionDetectionMode::Discrete;
        if (b->swept) b->preStepPose = b->body->getWorldTransform();
    }
}

void PhysicsWorld::SweptTouches(std::vector<std::pair<ColliderRec*, ColliderRec*>>& out) {
    for (auto& [id, b] : bodies_) {
        if (!b->swept || !b->compound) continue;
        const btTransform& after = b->body->getWorldTransform();
        if ((after.getOrigin() - b->preStepPose.getOrigin()).length2() < 1e-8f) continue;
        for (int i = 0; i < b->compound->getNumChildShapes(); ++i) {
            auto* shape = b->compound->getChildShape(i);
            if (!shape->isConvex()) continue;
            ColliderRec* self = RecOf(b->body.get(), i);
            if (!self || !self->owner || !self->owner->isActiveAndEnabled()) continue;
            const btTransform& local = b->compound->getChildTransform(i);
            SweepAll hits(*this, *self, b->body.get());
            world_->convexSweepTest(static_cast<const btConvexShape*>(shape), b->preStepPose * local, after * local,
                                    hits);
            for (ColliderRec* other : hits.found) out.emplace_back(self, other);
        }
    }
}
