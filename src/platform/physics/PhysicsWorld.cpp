#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace {
PhysicsWorld* g_world = nullptr;

// What a Bullet object's user pointer is.
enum : int { kOwnObject = 1, kBodyObject = 2 };

constexpr float kPoseEpsilon = 1e-5f;

// Relative to the distance from the origin: far from it floats are coarser.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    glm::vec3 m = glm::abs(a);
    float eps = kPoseEpsilon * std::max(1.f, std::max({m.x, m.y, m.z}));
    return d.x <= eps && d.y <= eps && d.z <= eps;
}
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) >= 1 - 1e-7f; }

// Child shapes of compounds carry their record, so the pair filter also works part by part.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ra = a ? static_cast<ColliderRec*>(a->getUserPointer()) : nullptr;
    auto* rb = b ? static_cast<ColliderRec*>(b->getUserPointer()) : nullptr;
    if (!ra || !rb || !g_world) return true;
    return g_world->PairAllowed(*ra, *rb);
}

struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!g_world) return true;
        return g_world->BroadphaseAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                          static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (g_world && !g_world->NarrowphaseAllowed(a, b)) {
        // Old points would otherwise linger as contacts.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    // Old points of a pair handled without them would linger just the same.
    if (g_world && dispatcher.needsCollision(a, b) && g_world->TouchTriggers(a, b)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::vector<const Transform*> ChainOf(const Transform& t) {
    std::vector<const Transform*> out;
    for (const Transform* p = &t; p; p = p->parent()) out.push_back(p);
    return out;
}

// Whether t's world pose (or its chain of parents) may differ from what it was at change count `since`.
bool MovedSince(const Transform& t, std::uint64_t since) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p->changeStamp() > since) return true;
    return false;
}

bool ChainMatches(const std::vector<const Transform*>& chain, const Transform& t) {
    std::size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i)
        if (i >= chain.size() || chain[i] != p) return false;
    return i == chain.size();
}

// Editor-style drag (velocity loss per second) as Bullet's per-second damping factor.
float DampingFor(float drag) {
    if (drag <= 0) return 0;
    double dt = Time::kFixedStep;
    double keep = std::max(0.0, 1.0 - drag * dt);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

struct Pose {
    glm::vec3 pos;
    glm::quat rot;
    glm::vec3 scale;
};

// Where `local` (a point in t's space) is, t's world rotation and its lossy scale, from the world
// pose the Transform keeps: bones share their parents' work instead of each walking to the root.
Pose PoseOf(const Transform& t, const glm::vec3& local = glm::vec3(0)) {
    return {local == glm::vec3(0) ? t.position() : t.TransformPoint(local), t.rotation(), t.lossyScale()};
}

void WorldPoseOf(const Collider& c, glm::vec3& p, glm::quat& q) {
    Pose pose = PoseOf(c.transform(), c.center);
    p = pose.pos;
    q = pose.rot;
}
}  // namespace

// ---- lifetime ------------------------------------------------------------------------------------------
PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* instance = [] {
        static PhysicsWorld w;
        Engine::AddSystem(&w);
        return &w;
    }();
    return *instance;
}

PhysicsWorld* PhysicsWorld::IfAlive() { return g_world; }

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<OverlapFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    queryBroadphase_ = std::make_unique<btDbvtBroadphase>();
    queryBroadphase_->m_deferedcollide = true;  // pairs are only looked for by collide(), never called
    queryWorld_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), queryBroadphase_.get(), config_.get());
    queryWorld_->setForceUpdateAllAabbs(false);
    // Every pose we push updates its own box (updateSingleAabb), so a step need not redo the boxes
    // of hundreds of resting statics; active objects are still updated by Bullet.
    world_->setForceUpdateAllAabbs(false);
    appliedGravity_ = Physics::gravity;
    world_->setGravity(ToBt(appliedGravity_));
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    // At exit: components may outlive us, so they find the world gone and leave Bullet alone.
    g_world = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    for (btCollisionWorld* w : {static_cast<btCollisionWorld*>(world_.get()), queryWorld_.get()})
        for (int i = w->getNumCollisionObjects() - 1; i >= 0; --i)
            w->removeCollisionObject(w->getCollisionObjectArray()[i]);
    for (auto& [id, b] : bodies_) {
        b->body.reset();
        b->compound.reset();
    }
    colliders_.clear();
    bodies_.clear();
}

// ---- records ---------------------------------------------------------------------------------------------
std::uint64_t PhysicsWorld::AddCollider(Collider* c) {
    auto r = std::make_unique<ColliderRec>();
    r->id = nextId_++;
    r->owner = c;
    r->key = KeyOf(*c);
    std::uint64_t id = r->id;
    Queue(*r);
    colliders_.Add(id, std::move(r));
    structureDirty_ = true;
    return id;
}

void PhysicsWorld::RemoveCollider(std::uint64_t id) {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return;
    Detach(*it->second);
    Unwatch(id, it->second->chain);
    if (it->second->queued) std::erase(queue_, it->second.get());
    std::erase_if(touching_, [id](const Touch& t) { return t.key.first == id || t.key.second == id; });
    colliders_.erase(it);
}

std::uint64_t PhysicsWorld::AddBody(Rigidbody* rb) {
    auto b = std::make_unique<BodyRec>();
    b->id = nextId_++;
    b->owner = rb;
    b->compound = std::make_unique<btCompoundShape>(true);
    const Transform& t = rb->transform();
    b->pose = t.position();
    b->poseRot = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = ToBt(b->pose, b->poseRot);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyObject);
    b->body->setSleepingThresholds(0.1f, 0.1f);
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    std::uint64_t id = b->id;
    BodyRec& ref = *b;
    bodies_.Add(id, std::move(b));
    ApplySettings(ref);
    Queue(ref);
    // Colliders already simulated below it join it at the next sync.
    for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>(true))
        if (ColliderRec* r = c->handle_ ? FindCollider(c->handle_) : nullptr) {
            r->attached = false;
            Queue(*r);
        }
    structureDirty_ = true;
    return id;
}

void PhysicsWorld::RemoveBody(std::uint64_t id) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    for (auto& [cid, r] : colliders_)
        if (r->bodyId == id) {
            Detach(*r);  // they become static at the next sync
            Queue(*r);
        }
    BodyRec& b = *it->second;
    Unwatch(id, b.chain);
    if (b.queued) {
        std::erase(bodyQueue_, &b);
        std::erase(deferred_, &b);
    }
    if (b.inWorld) RemoveFromWorld(b);
    b.body.reset();
    b.compound.reset();
    bodies_.erase(it);
    structureDirty_ = true;
}

ColliderRec* PhysicsWorld::FindCollider(std::uint64_t id) const { return colliders_.Find(id); }

BodyRec* PhysicsWorld::FindBody(std::uint64_t id) const { return bodies_.Find(id); }

Rigidbody* PhysicsWorld::NearestBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = comp->As<Rigidbody>(); rb && rb->handle_ && FindBody(rb->handle_))
                return rb;
    return nullptr;
}

ColliderRec* PhysicsWorld::RecOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kOwnObject) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    if (b->dirty) return nullptr;  // compound order is stale until the rebuild
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
        return FindCollider(b->children[static_cast<std::size_t>(childIndex)]);
    if (b->children.size() == 1) return FindCollider(b->children[0]);
    return nullptr;
}

BodyRec* PhysicsWorld::BodyOfObject(const btCollisionObject* o) const {
    return o && o->getUserIndex() == kBodyObject ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}

btCollisionObject* PhysicsWorld::ObjectOf(const ColliderRec& r) const {
    if (r.object) return r.object.get();
    if (r.child >= 0)
        if (BodyRec* b = FindBody(r.bodyId)) return b->body.get();
    return nullptr;
}

// ---- attaching colliders -----------------------------------------------------------------------------------
void PhysicsWorld::Attach(ColliderRec& r) {
    Rigidbody* rb = NearestBody(*r.owner);
    BodyRec* b = rb ? FindBody(rb->handle_) : nullptr;
    bool concave = r.desc.kind == ColliderShape::Mesh && !r.desc.convex;
    if (!ChainMatches(r.chain, r.owner->transform())) {
        Unwatch(r.id, r.chain);
        r.chain = ChainOf(r.owner->transform());
        Watch(r);
    }
    r.attached = true;
    r.bodyObject = b ? &b->owner->gameObject() : nullptr;
    if (b && !r.trigger && !concave) {
        r.bodyId = b->id;
        r.child = static_cast<int>(b->children.size());
        b->children.push_back(r.id);
        MarkDirty(*b);
        structureDirty_ = true;
        UpdatePose(r);
        return;
    }
    r.bodyId = b ? b->id : 0;
    CreateOwnObject(r);
}

// Touches no component: it runs from destructors too.
void PhysicsWorld::Detach(ColliderRec& r) {
    if (r.object) DestroyOwnObject(r);
    if (r.child >= 0)
        if (BodyRec* b = FindBody(r.bodyId)) RemoveChild(*b, r);
    r.bodyId = 0;
    r.bodyObject = nullptr;
    r.child = -1;
    r.attached = false;
    structureDirty_ = true;
}

void PhysicsWorld::RemoveChild(BodyRec& b, ColliderRec& r) {
    // The shape goes with the record, so the body lets go of it now; the rebuild tidies up.
    if (b.body->getCollisionShape() == r.shape.get()) {
        bool was = b.inWorld;
        if (was) RemoveFromWorld(b);
        b.body->setCollisionShape(b.compound.get());
        if (was) AddToWorld(b);
    } else if (r.shape) {
        b.compound->removeChildShape(r.shape.get());
    }
    auto it = std::find(b.children.begin(), b.children.end(), r.id);
    if (it != b.children.end()) b.children.erase(it);
    for (std::size_t i = 0; i < b.children.size(); ++i)
        if (ColliderRec* c = FindCollider(b.children[i])) c->child = static_cast<int>(i);
    MarkDirty(b);
    if (b.inWorld) {
        WakeTouching(b.body.get());
        DropContacts(b.body.get());
    }
}

void PhysicsWorld::CreateOwnObject(ColliderRec& r) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setUserPointer(&r);
    o->setUserIndex(kOwnObject);
    // Triggers stay awake so resting bodies inside them keep being seen.
    o->forceActivationState(r.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    WorldPoseOf(*r.owner, r.pos, r.rot);
    o->setWorldTransform(ToBt(r.pos, r.rot));
    r.object = std::move(o);
    AddOwnObject(r, QueryOnly(r));
}

// Into the world that fits it; its box gets the contact margin the stepping world's boxes get.
void PhysicsWorld::AddOwnObject(ColliderRec& r, bool queryOnly) {
    r.queryOnly = queryOnly;
    WorldOf(r).addCollisionObject(r.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (queryOnly) queryWorld_->updateSingleAabb(r.object.get());
}

void PhysicsWorld::DestroyOwnObject(ColliderRec& r) {
    if (!r.queryOnly) WakeTouching(r.object.get());
    WorldOf(r).removeCollisionObject(r.object.get());
    r.object.reset();
}

// Convex only: a listener's touch with it is then worked out without Bullet's pair machinery.
bool PhysicsWorld::QueryOnly(const ColliderRec& r) const {
    return r.trigger && r.shape && r.shape->isConvex() && !(HeardBy(r) & Callbacks::Trigger);
}

// Someone started or stopped hearing trigger calls: triggers move to the world that now fits them.
void PhysicsWorld::RehomeTriggers() {
    const std::uint64_t now = SceneObject::triggerHearingChanges();
    if (now == hearingSeen_) return;
    hearingSeen_ = now;
    for (auto& [id, r] : colliders_) {
        if (!r->object || !r->trigger) continue;
        const bool queryOnly = QueryOnly(*r);
        if (queryOnly == r->queryOnly) continue;
        WorldOf(*r).removeCollisionObject(r->object.get());
        AddOwnObject(*r, queryOnly);
    }
}

void PhysicsWorld::UpdatePose(ColliderRec& r) {
    glm::vec3 p;
    glm::quat q;
    WorldPoseOf(*r.owner, p, q);
    UpdatePose(r, p, q);
}

void PhysicsWorld::UpdatePose(ColliderRec& r, const glm::vec3& p, const glm::quat& q) {
    if (r.object) {
        if (Near(p, r.pos) && Near(q, r.rot)) return;
        r.pos = p;
        r.rot = q;
        r.object->setWorldTransform(ToBt(p, q));
        WorldOf(r).updateSingleAabb(r.object.get());
        if (!r.trigger) movedStatics_.push_back(r.object.get());
        return;
    }
    BodyRec* b = FindBody(r.bodyId);
    if (!b || r.child < 0) return;
    glm::quat inv = glm::inverse(b->frameRot);
    glm::vec3 lp = inv * (p - b->framePos);
    glm::quat lq = inv * q;
    if (Near(lp, r.pos) && Near(lq, r.rot)) return;
    r.pos = lp;
    r.rot = lq;
    if (b->dirty) return;
    if (b->body->getCollisionShape() != b->compound.get()) {
        MarkDirty(*b);  // a lone shape moved off the body's origin: it needs the compound now
    } else if (r.child < b->compound->getNumChildShapes()) {
        b->compound->updateChildTransform(r.child, ToBt(lp, lq), true);
        if (b->inWorld) world_->updateSingleAabb(b->body.get());
    }
}

// ---- sync ---------------------------------------------------------------------------------------------------
void PhysicsWorld::Sync(bool force) {
    const std::uint64_t now = Transform::changeCount();
    if (!force && !structureDirty_ && now == syncedChanges_) return;
    SyncGravity();
    RehomeTriggers();
    if (force)
        for (auto& [id, b] : bodies_) Queue(*b);
    QueueMoved();
    if (force) QueueEdited();
    // In id order, as a pass over every record would go: compound children keep their order.
    const auto byId = [](const auto* a, const auto* b) { return a->id < b->id; };
    std::sort(bodyQueue_.begin(), bodyQueue_.end(), byId);
    for (BodyRec* b : bodyQueue_) FrameBody(*b, now);
    std::sort(queue_.begin(), queue_.end(), byId);
    for (ColliderRec* r : queue_) {
        r->queued = false;
        SyncCollider(*r);
    }
    queue_.clear();
    WakeTouchingMoved();
    // Syncing colliders may have queued more bodies (a shape to rebuild). A query only meets what is
    // in the world: bodies kept out of it (hit-box bodies, all of whose colliders are triggers with
    // their own objects) are left queued for the step.
    deferred_.clear();
    if (!force)
        std::erase_if(bodyQueue_, [&](BodyRec* b) {
            const bool wait = !b->inWorld && b->kinematic && b->children.empty() && !b->dirty && b->settingsApplied;
            if (wait) deferred_.push_back(b);
            return wait;
        });
    std::sort(bodyQueue_.begin(), bodyQueue_.end(), byId);
    bodyQueue_.erase(std::unique(bodyQueue_.begin(), bodyQueue_.end()), bodyQueue_.end());
    for (BodyRec* b : bodyQueue_) {
        b->queued = false;
        SyncBody(*b);
    }
    bodyQueue_.swap(deferred_);  // still queued
    structureDirty_ = false;
    syncedChanges_ = now;
}

// Where the body's Transform is as this sync starts: its colliders' poses are taken relative to it.
void PhysicsWorld::FrameBody(BodyRec& b, std::uint64_t now) {
    const Transform& t = b.owner->transform();
    if (!ChainMatches(b.chain, t)) {
        Unwatch(b.id, b.chain);
        b.chain = ChainOf(t);
        Watch(b);
    }
    if (b.framed && !MovedSince(t, b.framedAt)) return;
    Pose pose = PoseOf(t);
    b.framePos = pose.pos;
    b.frameRot = pose.rot;
    b.framed = true;
    b.framedAt = now;
}

void PhysicsWorld::SyncGravity() {
    if (Physics::gravity == appliedGravity_) return;
    appliedGravity_ = Physics::gravity;
    world_->setGravity(ToBt(appliedGravity_));
    for (auto& [id, b] : bodies_)
        if (!b->kinematic) b->body->activate(true);
}

void PhysicsWorld::Queue(ColliderRec& r) {
    if (r.queued) return;
    r.queued = true;
    queue_.push_back(&r);
}

void PhysicsWorld::Queue(BodyRec& b) {
    if (b.queued) return;
    b.queued = true;
    bodyQueue_.push_back(&b);
}

void PhysicsWorld::MarkDirty(BodyRec& b) {
    b.dirty = true;
    Queue(b);
    structureDirty_ = true;
}

// The colliders and bodies below every Transform changed since the last sync.
void PhysicsWorld::QueueMoved() {
    if (!Transform::TakeChanged(changed_)) {
        // Too much changed to be listed: the stamps tell.
        for (auto& [id, r] : colliders_)
            if (!r->queued && MovedSince(r->owner->transform(), r->syncedAt)) Queue(*r);
        for (auto& [id, b] : bodies_) Queue(*b);
    }
    for (const Ref<Transform>& ref : changed_) {
        Transform* t = ref.get();
        auto it = t ? watchers_.find(t) : watchers_.end();
        if (it == watchers_.end()) continue;
        for (const Watcher& w : it->second) {
            if (w.collider)
                Queue(*w.collider);
            else
                Queue(*w.body);
        }
    }
    changed_.clear();
}

// A collider's own fields carry no stamp, so they are compared.
bool PhysicsWorld::FieldsEdited(const ColliderRec& r) const {
    const Collider& c = *r.owner;
    return c.isTrigger != r.trigger || c.gameObject().layer != r.layer || c.center != r.center || c.shape() != r.desc;
}

void PhysicsWorld::QueueEdited() {
    for (auto& [id, r] : colliders_)
        if (!r->queued && FieldsEdited(*r)) Queue(*r);
}

void PhysicsWorld::Watch(ColliderRec& r) {
    for (const Transform* t : r.chain) watchers_[t].push_back({&r, nullptr});
}

void PhysicsWorld::Watch(BodyRec& b) {
    for (const Transform* t : b.chain) watchers_[t].push_back({nullptr, &b});
}

// Keys only: a Transform in an old chain may be gone by now.
void PhysicsWorld::Unwatch(std::uint64_t id, std::vector<const Transform*>& chain) {
    for (const Transform* t : chain) {
        auto it = watchers_.find(t);
        if (it == watchers_.end()) continue;
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [id](const Watcher& w) { return w.id() == id; });
        if (found != list.end()) {
            *found = list.back();
            list.pop_back();
        }
        if (list.empty()) watchers_.erase(it);
    }
    chain.clear();
}

void PhysicsWorld::SyncCollider(ColliderRec& r) {
    Collider& c = *r.owner;
    const Transform& t = c.transform();
    r.syncedAt = Transform::changeCount();
    r.center = c.center;
    ColliderShape desc = c.shape();
    Pose pose = PoseOf(t, c.center);
    glm::vec3 scale = glm::abs(pose.scale);
    bool reshape = !r.shape || desc != r.desc || scale != r.scale;
    bool move = !r.attached || reshape || c.isTrigger != r.trigger || !ChainMatches(r.chain, t);
    bool relayer = c.gameObject().layer != r.layer;
    r.layer = c.gameObject().layer;
    if (move) {
        Detach(r);
        if (reshape) BuildShape(r, desc, scale);
        r.trigger = c.isTrigger;
        Attach(r);
    } else if (relayer) {
        if (btCollisionObject* o = ObjectOf(r)) Refilter(o);
    }
    UpdatePose(r, pose.pos, pose.rot);
}

BodyRec* PhysicsWorld::ReadyBody(std::uint64_t id) {
    BodyRec* b = FindBody(id);
    if (b) SyncBody(*b);
    return b;
}

void PhysicsWorld::SyncBody(BodyRec& b) {
    ApplySettings(b);
    if (b.dirty) Rebuild(b);
    const Transform& t = b.owner->transform();
    if (b.posed && !MovedSince(t, b.posedAt)) return;
    b.posed = true;
    b.posedAt = Transform::changeCount();
    // Framed since the last change (in this sync): that is where the Transform is now.
    const bool framedNow = b.framed && b.framedAt == b.posedAt;
    const Pose now = framedNow ? Pose{b.framePos, b.frameRot, glm::vec3(1)} : PoseOf(t);
    const glm::vec3 p = now.pos;
    const glm::quat q = now.rot;
    if (Near(p, b.pose) && Near(q, b.poseRot)) return;
    // Someone moved the Transform: kinematic bodies follow (and get the velocity of the move when
    // the step runs), dynamic ones are teleported.
    b.pose = p;
    b.poseRot = q;
    btTransform to = ToBt(p, q);
    b.body->setWorldTransform(to);
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(to);
        b.body->activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

// ---- bodies -------------------------------------------------------------------------------------------------
void PhysicsWorld::ApplySettings(BodyRec& b) {
    const Rigidbody& rb = *b.owner;
    int constraints = static_cast<int>(rb.constraints);
    if (b.settingsApplied && rb.mass == b.mass && rb.drag == b.drag && rb.angularDrag == b.angularDrag &&
        rb.useGravity == b.useGravity && rb.isKinematic == b.kinematic && constraints == b.constraints)
        return;
    bool modeChange = !b.settingsApplied || rb.isKinematic != b.kinematic;
    bool released = b.settingsApplied && b.kinematic && !rb.isKinematic;
    if (modeChange && b.inWorld) RemoveFromWorld(b);
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    b.kinematic = rb.isKinematic;
    b.constraints = constraints;
    b.settingsApplied = true;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.updateInertiaTensor();  // else contacts still turn it with its old inertia
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        ApplyMass(b);
        body.setCollisionFlags(flags);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        if (released) {
            // A released body starts at rest, not with the speed of its last scripted move.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(body.getWorldTransform());
        }
    }
    bool gravity = b.useGravity && !b.kinematic;
    body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity ? world_->getGravity() : btVector3(0, 0, 0));
    body.setDamping(DampingFor(b.drag), DampingFor(b.angularDrag));
    auto axis = [&](RigidbodyConstraints f) { return HasConstraint(rb.constraints, f) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    if (!b.inWorld) AddToWorld(b);
}

void PhysicsWorld::ApplyMass(BodyRec& b) {
    if (b.kinematic) return;
    float mass = std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = b.body->getCollisionShape();
    if (shape != b.compound.get() || b.compound->getNumChildShapes() > 0) shape->calculateLocalInertia(mass, inertia);
    // A body without shapes (or a flat one) still needs to turn.
    float fallback = 0.1f * mass;
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-6f)) inertia[i] = fallback;
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
}

void PhysicsWorld::Rebuild(BodyRec& b) {
    if (b.inWorld) RemoveFromWorld(b);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec* r = FindCollider(b.children[i]);
        r->child = static_cast<int>(i);
        compound->addChildShape(ToBt(r->pos, r->rot), r->shape.get());
    }
    // A single convex shape at the body's origin is used as it is: cheaper, and Bullet only sweeps
    // convex bodies, so only those are kept from tunnelling through thin walls when fast.
    btCollisionShape* lone = nullptr;
    if (b.children.size() == 1) {
        ColliderRec* r = FindCollider(b.children[0]);
        if (r->shape->isConvex() && Near(r->pos, glm::vec3(0)) && Near(r->rot, glm::quat(1, 0, 0, 0)))
            lone = r->shape.get();
    }
    b.body->setCollisionShape(lone ? lone : compound.get());
    b.compound = std::move(compound);
    b.dirty = false;
    ApplyMass(b);
    btVector3 mn, mx;
    b.body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 ext = (mx - mn) * 0.5f;
    float smallest = std::min({ext.x(), ext.y(), ext.z()});
    if (lone && smallest > 0) {
        b.body->setCcdMotionThreshold(smallest);
        b.body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        b.body->setCcdMotionThreshold(0);
    }
    AddToWorld(b);
}

// A kinematic body with no shape of its own (its colliders are all triggers, as on hit boxes) has
// nothing to touch: kept out of the broadphase, it costs no pair search when it moves.
void PhysicsWorld::AddToWorld(BodyRec& b) {
    if (b.inWorld || (b.kinematic && b.children.empty())) return;
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(BodyRec& b) {
    WakeTouching(b.body.get());
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// ---- filtering ------------------------------------------------------------------------------------------------
bool PhysicsWorld::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerCollides[static_cast<std::size_t>(a)] >> b) & 1u;
}

bool PhysicsWorld::PairAllowed(const ColliderRec& a, const ColliderRec& b) const {
    if (a.bodyId && a.bodyId == b.bodyId) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    return ignored_.empty() || !Ignored(a.key, b.key);
}

bool PhysicsWorld::PartsAllowed(const BodyRec& body, const ColliderRec& other) const {
    for (std::uint64_t id : body.children)
        if (ColliderRec* c = FindCollider(id); c && PairAllowed(*c, other)) return true;
    return false;
}

bool PhysicsWorld::LayersAllow(const btCollisionObject* a, const btCollisionObject* b) const {
    ColliderRec* ra = a->getUserIndex() == kOwnObject ? static_cast<ColliderRec*>(a->getUserPointer()) : nullptr;
    ColliderRec* rb = b->getUserIndex() == kOwnObject ? static_cast<ColliderRec*>(b->getUserPointer()) : nullptr;
    BodyRec* ba = BodyOfObject(a);
    BodyRec* bb = BodyOfObject(b);
    if (ra && rb) return PairAllowed(*ra, *rb);
    // Parts of compounds are also filtered one by one (ChildPairAllowed); here the pair goes on when
    // any two parts may touch.
    if (ba && bb) {
        for (std::uint64_t id : ba->children)
            if (ColliderRec* c = FindCollider(id); c && PartsAllowed(*bb, *c)) return true;
        return false;
    }
    ColliderRec* own = ra ? ra : rb;
    BodyRec* body = ba ? ba : bb;
    return own && body && PartsAllowed(*body, *own);
}

// Also asked by Bullet's sweep of fast bodies, so it holds the layer rules as well.
bool PhysicsWorld::BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    auto bodyOf = [](const btCollisionObject* o) -> std::uint64_t {
        if (o->getUserIndex() == kOwnObject) return static_cast<ColliderRec*>(o->getUserPointer())->bodyId;
        if (o->getUserIndex() == kBodyObject) return static_cast<BodyRec*>(o->getUserPointer())->id;
        return ~0ull;
    };
    std::uint64_t ba = bodyOf(a), bb = bodyOf(b);
    if (ba == ~0ull || bb == ~0ull) return true;  // not ours (a query object)
    if (ba == 0 && bb == 0) return false;        // two static colliders never interact
    if (ba == bb) return false;                  // nor do the parts of one body
    return LayersAllow(a, b);
}

bool PhysicsWorld::NarrowphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!LayersAllow(a, b)) return false;
    ColliderRec* ra = a->getUserIndex() == kOwnObject ? static_cast<ColliderRec*>(a->getUserPointer()) : nullptr;
    ColliderRec* rb = b->getUserIndex() == kOwnObject ? static_cast<ColliderRec*>(b->getUserPointer()) : nullptr;
    BodyRec* ba = BodyOfObject(a);
    BodyRec* bb = BodyOfObject(b);
    // Without a trigger, something must be dynamic for the contact to matter. A trigger has no
    // effect but its calls, so a pair that nobody on either side listens for is not worked out.
    if (ra && rb) return (ra->trigger || rb->trigger) && ((HeardBy(*ra) | HeardBy(*rb)) & Callbacks::Trigger);
    if (ba && bb) return !(ba->kinematic && bb->kinematic);
    ColliderRec* own = ra ? ra : rb;
    BodyRec* body = ba ? ba : bb;
    if (!own || !body || own->bodyId == body->id) return false;
    if (!own->trigger) return !body->kinematic;
    return ((HeardBy(*own) | HeardBy(*body)) & Callbacks::Trigger) != 0;
}

std::uint32_t PhysicsWorld::HeardBy(const ColliderRec& r) const {
    return r.owner->gameObject().callbacks() | (r.bodyObject ? r.bodyObject->callbacks() : 0);
}

std::uint32_t PhysicsWorld::HeardBy(const BodyRec& b) const {
    std::uint32_t heard = b.owner->gameObject().callbacks();
    for (std::uint64_t id : b.children)
        if (ColliderRec* c = FindCollider(id)) heard |= c->owner->gameObject().callbacks();
    return heard;
}

void PhysicsWorld::SetIgnore(std::uint64_t keyA, std::uint64_t keyB, bool ignore) {
    auto k = std::minmax(keyA, keyB);
    if (ignore)
        ignored_.insert(k);
    else
        ignored_.erase(k);
    for (auto& [id, r] : colliders_)
        if (r->key == keyA || r->key == keyB)
            if (btCollisionObject* o = ObjectOf(*r)) Refilter(o);
}

bool PhysicsWorld::Ignored(std::uint64_t keyA, std::uint64_t keyB) const {
    return ignored_.count(std::minmax(keyA, keyB)) > 0;
}

void PhysicsWorld::ForgetIgnores(std::uint64_t key) {
    std::erase_if(ignored_, [key](auto& p) { return p.first == key || p.second == key; });
}

void PhysicsWorld::Refilter(btCollisionObject* o) {
    if (!o->getBroadphaseHandle()) return;
    if (const ColliderRec* r = o->getUserIndex() == kOwnObject ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
        r && r->queryOnly)
        return;  // it has no pairs to filter
    WakeTouching(o);
    // A new proxy makes the broadphase ask the filter again about everything it overlaps.
    world_->refreshBroadphaseProxy(o);
    if (!o->isStaticOrKinematicObject()) o->activate(true);
}

void PhysicsWorld::DropContacts(btCollisionObject* o) {
    if (o->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsWorld::RefilterAll() {
    auto& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(objects[i]);
}

// Bodies resting on a collider that moved must notice; one pass over the contacts for all of them.
void PhysicsWorld::WakeTouchingMoved() {
    if (movedStatics_.empty()) return;
    std::sort(movedStatics_.begin(), movedStatics_.end());
    auto moved = [this](const btCollisionObject* o) {
        return std::binary_search(movedStatics_.begin(), movedStatics_.end(), o);
    };
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (moved(a) && !b->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(b)->activate(true);
        if (moved(b) && !a->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(a)->activate(true);
    }
    movedStatics_.clear();
}

void PhysicsWorld::WakeTouching(const btCollisionObject* o) {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// ---- stepping -----------------------------------------------------------------------------------------------
void PhysicsWorld::FixedStep() {
    if (colliders_.empty() && bodies_.empty()) return;
    Sync(true);
    ApplyMoves();
    for (auto& [id, b] : bodies_) {
        // The step works out the velocity of moved kinematic bodies in the world; these as well.
        if (b->kinematic && !b->inWorld) b->body->saveKinematicState(static_cast<btScalar>(Time::kFixedStep));
        b->preStepVelocity = ToGlm(b->body->getLinearVelocity());
    }
    MarkSweeps();
    triggerTouches_.clear();
    QueryOnlyTouches();  // at the poses the step's own collision pass sees
    world_->stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0);
    WriteBack();
    Contacts();
}

void PhysicsWorld::ApplyMoves() {
    for (auto& [id, b] : bodies_) {
        if (!b->hasMovePos && !b->hasMoveRot) continue;
        btTransform to = b->body->getWorldTransform();
        if (b->hasMovePos) to.setOrigin(ToBt(b->movePos));
        if (b->hasMoveRot) to.setRotation(ToBt(b->moveRot));
        b->hasMovePos = b->hasMoveRot = false;
        b->body->setWorldTransform(to);
        if (!b->kinematic) {
            b->body->setInterpolationWorldTransform(to);
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& [id, b] : bodies_) {
        if (b->kinematic) b->preStepVelocity = ToGlm(b->body->getLinearVelocity());
        const btTransform& w = b->body->getWorldTransform();
        glm::vec3 p = ToGlm(w.getOrigin());
        glm::quat q = glm::normalize(ToGlm(w.getRotation()));
        if (Near(p, b->pose) && Near(q, b->poseRot)) continue;
        b->owner->transform().SetPositionAndRotation(p, q);
        b->pose = b->owner->transform().position();
        b->poseRot = b->owner->transform().rotation();
    }
}
