#pragma once
// The Bullet side of Physics.h; only the physics sources include this. Components register records
// here (by id) from OnEnable and drop them from OnDisable or their destructor. Dropping touches no
// component, so it is safe while a scene is being torn down. Everything else that reads components
// (attaching colliders to bodies, following transforms, rebuilding shapes) happens in Sync.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }
// Scene-object handle as one number (index and generation), stable for the object's life.
inline std::uint64_t KeyOf(const Object& o) {
    return (static_cast<std::uint64_t>(o.handleIndex()) << 32) | o.handleGeneration();
}

// Records by id, in id (creation) order: a sorted vector rather than a map, since ids only grow. Looks
// up by binary search over contiguous memory; iterates as `for (auto& [id, rec] : table)`.
template <class Rec>
class IdTable {
public:
    using Entry = std::pair<std::uint64_t, std::unique_ptr<Rec>>;
    using iterator = typename std::vector<Entry>::iterator;
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    // `id` must be above every id already in the table.
    void Add(std::uint64_t id, std::unique_ptr<Rec> rec) { items_.emplace_back(id, std::move(rec)); }
    iterator find(std::uint64_t id) {
        auto it = std::lower_bound(items_.begin(), items_.end(), id, [](const Entry& e, std::uint64_t k) { return e.first < k; });
        return it != items_.end() && it->first == id ? it : items_.end();
    }
    Rec* Find(std::uint64_t id) const {
        auto it = std::lower_bound(items_.begin(), items_.end(), id, [](const Entry& e, std::uint64_t k) { return e.first < k; });
        return it != items_.end() && it->first == id ? it->second.get() : nullptr;
    }
    void erase(iterator it) { items_.erase(it); }

private:
    std::vector<Entry> items_;
};

// Bullet's world, letting go of the contacts a step predicted for fast bodies once the step's
// touches are read. Those belong to no pair, so taking an object out of the world leaves them naming
// it; kept until the next step, they would point at freed bodies whenever several go in one frame.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void ReleasePredictedContacts() { releasePredictiveContacts(); }
};

struct ColliderRec {
    std::uint64_t id = 0;
    Collider* owner = nullptr;  // valid as long as the record exists
    std::uint64_t key = 0;      // the owner's object handle, for the ignore list
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btVector3> meshVerts;
    std::vector<int> meshTris;
    std::unique_ptr<btCollisionObject> object;  // own object: static, trigger, or concave mesh on a body
    std::uint64_t bodyId = 0;                   // the body it belongs to, 0 when static
    const SceneObject* bodyObject = nullptr;    // that body's object, while attached to it
    int child = -1;                             // index in the body's compound
    bool attached = false;                      // false until Sync places it
    // As last applied, to notice edits.
    int layer = 0;
    bool trigger = false;
    ColliderShape desc;
    glm::vec3 scale{1};
    glm::vec3 pos{0};  // world pose of an own object, or pose in the body for a compound child
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 center{0};
    // The object and its ancestors when attached; compared and used as keys, never dereferenced.
    std::vector<const Transform*> chain;
    std::uint64_t syncedAt = 0;           // Transform::changeCount() when the pose was last read
    bool queued = false;                  // waiting in the world's list for the next sync
    // Its own object lives in the query world (a trigger nobody on its side hears; see queryWorld_).
    bool queryOnly = false;
    // A trigger of a continuous body: where its last step's sweep ended.
    bool swept = false;
    btTransform sweptTo = btTransform::getIdentity();
};

struct BodyRec {
    std::uint64_t id = 0;
    Rigidbody* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::uint64_t> children;  // collider ids, in compound order
    bool dirty = true;                    // compound must be rebuilt
    bool inWorld = false;
    // Settings as last applied.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, kinematic = false;
    int constraints = -1;
    bool settingsApplied = false;
    glm::vec3 pose{0};  // pose last taken from or written to the Transform
    glm::quat poseRot{1, 0, 0, 0};
    glm::vec3 framePos{0};  // the Transform's world pose as read at the start of the current sync
    glm::quat frameRot{1, 0, 0, 0};
    // Change counts at which framePos and pose were last read from the Transform; unset until then.
    std::uint64_t framedAt = 0, posedAt = 0;
    bool framed = false, posed = false;
    glm::vec3 preStepVelocity{0};
    bool hasMovePos = false, hasMoveRot = false;
    glm::vec3 movePos{0};
    glm::quat moveRot{1, 0, 0, 0};
    // The body's object and its ancestors, watched like a collider's chain: a change there queues it.
    std::vector<const Transform*> chain;
    bool queued = false;  // waiting in the world's list for the next sync
};

class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Get();
    // Null before first use and after teardown at exit.
    static PhysicsWorld* IfAlive();
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep() override;

    std::uint64_t AddCollider(Collider* c);
    void RemoveCollider(std::uint64_t id);
    std::uint64_t AddBody(Rigidbody* rb);
    void RemoveBody(std::uint64_t id);

    // Brings Bullet up to date; without `force` it returns at once when no transform moved and
    // nothing was added or removed. Only colliders and bodies whose Transform or an ancestor changed
    // since their last sync (and bodies whose shape must be rebuilt) are looked at; edits of their
    // own fields (shape, center, isTrigger, layer, a body's settings) are looked for in every one
    // only when forced (each step, SyncTransforms).
    void Sync(bool force = false);
    // One body brought up to date (fields, pose, shape); calls on a Rigidbody go through this.
    BodyRec* ReadyBody(std::uint64_t id);
    ColliderRec* FindCollider(std::uint64_t id) const;
    BodyRec* FindBody(std::uint64_t id) const;
    // The record simulating `rb`, null while it is not simulated.
    BodyRec* RecordOf(const Rigidbody& rb) const { return rb.handle_ ? FindBody(rb.handle_) : nullptr; }
    // The nearest simulated Rigidbody on the collider's object or above it.
    Rigidbody* NearestBody(const Collider& c) const;
    bool ColliderBounds(const ColliderRec& r, btVector3& mn, btVector3& mx) const;

    // Maps a Bullet object (and child index for compounds) back to its collider record.
    ColliderRec* RecOf(const btCollisionObject* o, int childIndex) const;
    BodyRec* BodyOfObject(const btCollisionObject* o) const;
    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionWorld& queryWorld() { return *queryWorld_; }
    std::size_t ObjectCount() const {
        return static_cast<std::size_t>(world_->getNumCollisionObjects() + queryWorld_->getNumCollisionObjects());
    }

    // Filtering.
    static inline std::array<std::uint32_t, 32> layerCollides = [] {
        std::array<std::uint32_t, 32> a;
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    static bool LayersCollide(int a, int b);
    bool PairAllowed(const ColliderRec& a, const ColliderRec& b) const;
    bool PartsAllowed(const BodyRec& body, const ColliderRec& other) const;
    bool LayersAllow(const btCollisionObject* a, const btCollisionObject* b) const;
    bool BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool NarrowphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // PhysicsContacts.cpp, from the step's narrowphase: a pair with a trigger whose shapes are all
    // convex is only asked whether it touches (no contact points, no penetration depth); true when
    // it was handled so, its touching collider pairs kept for Contacts.
    bool TouchTriggers(const btCollisionObject* a, const btCollisionObject* b);
    // The Callbacks overridden on the objects that hear of this collider's contacts (its own, and
    // its body's when that is another), or of any part of a body's.
    std::uint32_t HeardBy(const ColliderRec& r) const;
    std::uint32_t HeardBy(const BodyRec& b) const;
    void SetIgnore(std::uint64_t keyA, std::uint64_t keyB, bool ignore);
    bool Ignored(std::uint64_t keyA, std::uint64_t keyB) const;
    void ForgetIgnores(std::uint64_t key);
    // Drops cached contact state so changed filters take effect, and wakes what touched.
    void RefilterAll();

private:
    void Queue(ColliderRec& r);
    void Queue(BodyRec& b);
    void MarkDirty(BodyRec& b);
    void QueueMoved();
    void QueueEdited();
    bool FieldsEdited(const ColliderRec& r) const;
    // The record hears of changes to the Transforms in its chain (colliders and bodies share one id space).
    void Watch(ColliderRec& r);
    void Watch(BodyRec& b);
    void Unwatch(std::uint64_t id, std::vector<const Transform*>& chain);
    void FrameBody(BodyRec& b, std::uint64_t now);
    void SyncCollider(ColliderRec& r);
    void SyncBody(BodyRec& b);
    void SyncGravity();
    void Attach(ColliderRec& r);
    void Detach(ColliderRec& r);
    void RemoveChild(BodyRec& b, ColliderRec& r);
    void CreateOwnObject(ColliderRec& r);
    btCollisionWorld& WorldOf(const ColliderRec& r) { return r.queryOnly ? *queryWorld_ : *world_; }
    bool QueryOnly(const ColliderRec& r) const;
    void AddOwnObject(ColliderRec& r, bool queryOnly);
    void RehomeTriggers();
    void QueryOnlyTouches();
    std::uint32_t HeardByObject(const btCollisionObject* o) const;
    void DestroyOwnObject(ColliderRec& r);
    void BuildShape(ColliderRec& r, const ColliderShape& desc, const glm::vec3& scale);
    void UpdatePose(ColliderRec& r);
    void UpdatePose(ColliderRec& r, const glm::vec3& p, const glm::quat& q);
    void Rebuild(BodyRec& b);
    void ApplySettings(BodyRec& b);
    void ApplyMass(BodyRec& b);
    void AddToWorld(BodyRec& b);
    void RemoveFromWorld(BodyRec& b);
    void Refilter(btCollisionObject* o);
    void DropContacts(btCollisionObject* o);
    void WakeTouching(const btCollisionObject* o);
    void WakeTouchingMoved();
    btCollisionObject* ObjectOf(const ColliderRec& r) const;
    void ApplyMoves();
    void WriteBack();
    // PhysicsContacts.cpp: compares this step's touching pairs with the last and sends the calls.
    void Contacts();
    // PhysicsSweeps.cpp: the touches that triggers of continuous bodies made between two steps'
    // poses (found before the step, reported with its contacts).
    void MarkSweeps();
    void SweptTouches(std::vector<std::pair<ColliderRec*, ColliderRec*>>& out);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sweptPairs_;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<StepWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    // Triggers that nobody on their side hears (a soldier's hit boxes) touch nothing by themselves:
    // they only matter to queries and to triggers or bodies that listen. They live in a world of
    // their own whose broadphase never looks for pairs, so moving them every frame costs no pair
    // search; queries look in both worlds, and each step the listeners look for them.
    std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
    std::unique_ptr<btCollisionWorld> queryWorld_;
    std::uint64_t hearingSeen_ = 0;  // SceneObject::triggerHearingChanges() at the last rehoming

    IdTable<ColliderRec> colliders_;
    IdTable<BodyRec> bodies_;
    std::uint64_t nextId_ = 1;
    bool structureDirty_ = true;
    std::uint64_t syncedChanges_ = ~0ull;
    glm::vec3 appliedGravity_{0};
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;
    std::vector<const btCollisionObject*> movedStatics_;  // during a sync
    // Records by pointer: a record leaves these lists when it is removed (a sync meets every queued
    // record, and looking each up by id cost more than the rest of the sync once the world grew).
    std::vector<ColliderRec*> queue_;  // colliders the next sync looks at
    std::vector<BodyRec*> bodyQueue_;  // and bodies
    std::vector<BodyRec*> deferred_;   // bodies a query's sync leaves for the step
    // For each Transform in some collider's or body's chain, those records: a change there moves them.
    struct Watcher {
        ColliderRec* collider;  // or
        BodyRec* body;
        std::uint64_t id() const { return collider ? collider->id : body->id; }
    };
    std::unordered_map<const Transform*, std::vector<Watcher>> watchers_;
    std::vector<Ref<Transform>> changed_;  // reused buffer

    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // record ids, lower first
    struct Touch {
        PairKey key;
        bool trigger = false;
    };
    // Touching collider pairs of the last step, by key.
    std::vector<Touch> touching_;
    // This step's trigger pairs found touching by TouchTriggers.
    std::vector<std::pair<ColliderRec*, ColliderRec*>> triggerTouches_;
};
