/*
 * Implements the scene graph: component enabling and delayed calls, cached transform poses, object
 * activation and attachment. Two global counters date the caches: Transform::changes_ for world
 * poses and SceneObject::activationEpoch_ for activeInHierarchy. Code that alters a pose must
 * therefore end in Touch, and code that alters an active flag or parent link must move the epoch
 * on, or readers keep stale answers. Lifecycle callbacks wait until the scene is activated, and
 * SceneManager is handed the waking, registering and destroying. The counters and lists are shared
 * without locks, so use them from one thread.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

NF_REGISTER(Component)
NF_REGISTER(Transform)
NF_REGISTER(SceneObject)

void Component::Describe(TypeBuilder<Component>& t) { t.Op("SetEnabled", &Component::SetEnabled); }
void SceneObject::Describe(TypeBuilder<SceneObject>& t) { t.Op("SetActive", &SceneObject::SetActive); }

// ---- Component --------------------------------------------------------------------------------------
std::uint32_t component_detail::TypeIndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    // The size is read before the insertion, so the first type gets 0, the next 1, and so on; a
    // known type keeps its number. Dense numbers keep the castOffsets tables short.
    auto [it, fresh] = indices.try_emplace(std::type_index(type), static_cast<std::uint32_t>(indices.size()));
    return it->second;
}

// Derived members are already gone here, so destructors of locals in the frames freed by this call
// must not touch them.
Component::~Component() { RoutineScheduler::StopAll(this); }

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

const TypeInfo* Component::typeInfo() const { return Registry::Find(typeid(*this)); }

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name : typeid(*this).name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++enableChanges_;
    // The flag is recorded, but no callback runs while the object is inactive, the scene dormant
    // or Awake still to come.
    if (!object_->activeInHierarchy() || !object_->scene().activated() || !awoken_) return;
    if (enabled && !enableCalled_) {
        // Set before the callback, so that a SetEnabled(false) made inside OnEnable finds it set
        // and calls the matching OnDisable.
        enableCalled_ = true;
        OnEnable();
        if (!started_) SceneManager::pendingStart_.push_back(this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

// op is taken by value because the coroutine frame keeps its own copy; a reference would dangle
// once Invoke has returned.
Routine Component::InvokeRoutine(std::string op, float delay, float rate) {
    co_await WaitForSeconds(delay);
    for (;;) {
        CallOperation(op);
        if (rate <= 0) co_return;
        // Counted from the moment of resuming, so lateness adds up: at a rate of 0.1, a call made
        // at 0.116 puts the next one at 0.216, not 0.2.
        co_await WaitForSeconds(rate);
    }
}

// On an inactive object the scheduler refuses the routine and the call is dropped, not postponed.
void Component::Invoke(const std::string& op, float delay) {
    RoutineScheduler::Start(this, InvokeRoutine(op, delay, 0), "invoke:" + op);
}

void Component::InvokeRepeating(const std::string& op, float delay, float rate) {
    // InvokeRoutine takes a rate of 0 or less as "once", so such rates become a tiny positive one,
    // which in effect repeats about once a frame.
    RoutineScheduler::Start(this, InvokeRoutine(op, delay, rate > 0 ? rate : 0.0001f), "invoke:" + op);
}

void Component::CancelInvoke(const std::string& op) {
    RoutineScheduler::StopTagged(this, op.empty() ? std::string() : "invoke:" + op);
}

bool Component::IsInvoking(const std::string& op) const {
    return RoutineScheduler::HasTagged(this, op.empty() ? std::string() : "invoke:" + op);
}

bool Component::CallOperation(const std::string& op) {
    const TypeInfo* t = typeInfo();
    void* self = t ? t->fromComponent(this) : nullptr;
    const OpInfo* info = t ? t->FindOp(op, &self) : nullptr;
    // The call below passes no arguments, so an operation that takes some is reported just like a
    // missing one.
    if (!info || info->arity != 0) {
        Log::Error(typeName() + " has no operation " + op);
        return false;
    }
    info->call(self, {});
    return true;
}

// ---- Transform ----------------------------------------------------------------------------------------
glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Rotation order: z, then x, then y (yaw outermost), angles in degrees within [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    // glm stores columns first; this reads the matrix by row and column as in the usual notation.
    auto R = [&](int r, int c) { return m[c][r]; };
    float sx = -R(1, 2);
    float x, y, z;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same axis and
    // cannot be told apart. The whole turn goes into y: (90, 30, 10) reads back as (90, 20, 0),
    // the same orientation.
    if (std::abs(sx) > 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sx);
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0;
    } else {
        x = std::asin(sx);
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    }
    // Brings an angle into range: -90 becomes 270. Values a hair below a full turn, such as
    // 359.9999 from a rounding error around zero, become 0.
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        d = std::fmod(d, 360.f);
        if (d < 0) d += 360.f;
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat QuatFromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // The rightmost factor acts first. EulerFromQuat takes its matrix terms from this same
    // product, so the two must change together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from below this transform would close a loop, and the walks up the parent chain
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose must be read before Detach, because these getters go through parent_.
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossyScale();
    Detach();
    parent_ = parent;
    ++SceneObject::activationEpoch_;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1);
        // Undoes the parent's scale per axis, sign included: world 6 under a parent of -2 gives
        // -3, and -3 * -2 is 6 again. A zero parent scale gives 0 instead of a division by zero.
        localScale_ = s / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    // Needed even if the local pose is untouched: the new parent's pose may be older than this
    // transform's last check, and only a fresh stamp makes RefreshWorld recompute.
    Touch();
}

std::vector<Ref<Transform>> Transform::changed_;
bool Transform::changedOverflow_ = false;

// Touch calls this only for a stamp not above listedUpTo_, which lists each transform once per
// hand-over. After a hand-over at count 40, a transform stamped 35 is listed and stamped 41; its
// next change finds 41 above 40 and skips the list.
void Transform::List() {
    // Bounded, so a scene without physics does not grow it for ever.
    constexpr std::size_t kMaxListed = 8192;
    if (changed_.size() < kMaxListed)
        changed_.emplace_back(this);
    else
        changedOverflow_ = true;
}

bool Transform::TakeChanged(std::vector<Ref<Transform>>& out) {
    out.clear();
    // The caller's emptied buffer becomes the next list, so passing the same vector every time
    // reuses its memory.
    out.swap(changed_);
    bool complete = !changedOverflow_;
    changedOverflow_ = false;
    listedUpTo_ = changes_;
    return complete;
}

// Keeps the order of the remaining siblings. It does not stamp the transform; SetParent does that
// afterwards.
void Transform::Detach() {
    if (!parent_) return;
    ++SceneObject::activationEpoch_;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

// An empty path gives this transform itself. Only the first child of a matching name is followed,
// with no way back: if two children are called "a", "a/b" looks in the first alone.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Starts at this transform, so it counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEuler(d)); }
glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

// Current when nothing changed anywhere since the last check; otherwise recomputed only when this
// transform changed since then or its parent's pose was recomputed since then.
void Transform::RefreshWorld() const {
    if (worldValid_ && worldCheckedAt_ == changes_) return;
    bool stale = !worldValid_ || stamp_ > worldCheckedAt_;
    if (parent_) {
        parent_->RefreshWorld();
        // Compares with the parent's last recompute, not its last check. If the parent moves at
        // count 11 and this was checked at 10, it recomputes; if an unrelated transform then moves
        // at 12, the parent is merely checked, its mark stays 11, and this matrix is kept.
        stale = stale || parent_->worldChangedAt_ > worldCheckedAt_;
    }
    if (stale) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        world_ = parent_ ? parent_->world_ * local : local;
        worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
        // A plain product per axis, so it leaves out the skew that a rotated child gets under an
        // uneven scale; world_ does contain it.
        worldScale_ = parent_ ? parent_->worldScale_ * localScale_ : localScale_;
        worldChangedAt_ = changes_;
    }
    worldCheckedAt_ = changes_;
    worldValid_ = true;
}

glm::mat4 Transform::localToWorldMatrix() const {
    RefreshWorld();
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // A root's local pose is its world pose, so no cache is needed.
    if (!parent_) return localPosition_;
    RefreshWorld();
    return glm::vec3(world_[3]);
}
glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    RefreshWorld();
    return worldRotation_;
}
glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    RefreshWorld();
    return worldScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    // Inverts the parent's matrix, so no ancestor may have a zero scale.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}
void Transform::SetRotation(const glm::quat& r) {
    // Normalizing each time stops rounding errors from building up over many small rotations.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    Touch();
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
// The 0 in w drops the translation but keeps rotation and scale; TransformPoint uses 1 to include
// it.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

void Transform::Translate(const glm::vec3& d, bool worldSpace) {
    // A local step is turned but not scaled, so its length is in world units.
    SetPosition(position() + (worldSpace ? d : rotation() * d));
}
void Transform::Rotate(const glm::vec3& e, bool worldSpace) {
    glm::quat q = QuatFromEuler(e);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to the view the cross product vanishes, so the z axis stands in. Looking
    // straight up with the default up gives r = (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // The columns are the images of the x, y and z axes, in line with right(), up() and forward().
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// ---- SceneObject ------------------------------------------------------------------------------------------
SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    // The epoch starts at 1 and activeCheckedAt_ at 0, so the first ask computes. The recursion
    // brings the ancestors' answers up to date as well.
    if (activeCheckedAt_ != activationEpoch_) {
        const Transform* parent = transform_->parent();
        activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
        activeCheckedAt_ = activationEpoch_;
    }
    return activeInHierarchy_;
}

std::string SceneObject::path() const {
    std::string p;
    for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name + p;
    return p;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag changes. Under an inactive parent both answers are false, so
    // only the flag changes and no callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    ++activationEpoch_;
    bool now = activeInHierarchy();
    if (was != now && scene_->activated()) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool nowActive) {
    for (auto& uc : components_) {
        Component* c = uc.get();
        if (c->destroyPending_) continue;
        if (nowActive) {
            SceneManager::Wake(c);
        } else {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            // Done for disabled components too, as routines depend on the object being active and
            // not on the enabled flag.
            RoutineScheduler::StopAll(c);
        }
        // The nested SetActive has walked the tree with the newer state; going on would overwrite
        // it with the old one.
        if (activeInHierarchy() != nowActive) return;  // a callback flipped us again
    }
    // Copy: callbacks may re-parent children.
    std::vector<Transform*> kids = transform_->children();
    // A child whose own flag is off was inactive before and stays so, along with everything below
    // it.
    for (Transform* child : kids)
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActivation(nowActive);
}

// Rebuilt from scratch, since a bit cannot simply be cleared when another component may share it.
void SceneObject::RecountCallbacks() {
    const std::uint32_t before = callbacks_;
    callbacks_ = 0;
    for (auto& c : components_) callbacks_ |= c->callbacks_;
    NoteCallbacks(before);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    const Component& ref = *c;
    const TypeInfo* t = Registry::Find(typeid(ref));
    // For an unregistered type, All makes sure no override is missed, at the cost of calls to
    // empty callbacks.
    return Attach(std::move(c), t ? t->callbacks : Callbacks::All);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c, std::uint32_t callbacks) {
    Component* raw = c.get();
    raw->object_ = this;
    // Set here because typeid names the concrete type only after construction is finished; until
    // then As falls back to dynamic_cast.
    raw->typeIndex_ = component_detail::TypeIndexOf(typeid(*raw));
    raw->callbacks_ = callbacks;
    const std::uint32_t before = callbacks_;
    callbacks_ |= callbacks;
    NoteCallbacks(before);
    components_.push_back(std::move(c));
    SceneManager::Register(raw);
    if (!scene_->activated()) return raw;
    if (SceneManager::batching()) {
        SceneManager::batch_.push_back(raw);
        return raw;
    }
    // On an inactive object the component stays asleep until PropagateActivation wakes it.
    if (activeInHierarchy()) SceneManager::Wake(raw);
    return raw;
}

// ---- Scene --------------------------------------------------------------------------------------------------
Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto o = std::make_unique<SceneObject>();
    SceneObject* raw = o.get();
    raw->name = std::move(name);
    raw->scene_ = this;
    objects_.push_back(std::move(o));
    // The Transform skips Attach, so its fields are filled in by hand: it is not registered here,
    // adds no callbacks, and counts as already awoken and started, which keeps SetEnabled from
    // queueing it for Start.
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->object_ = raw;
    t->typeIndex_ = component_detail::TypeIndexOf(typeid(Transform));
    t->callbacks_ = 0;
    t->awoken_ = true;
    t->started_ = true;
    raw->components_.push_back(std::move(t));
    // Without keeping the world pose, the new object sits at the parent's origin with an identity
    // local pose.
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

// "/A/B/C" splits into root "A" and rest "B/C"; for "/A" the rest is empty and Find returns the
// root itself. If several roots share the name, each is tried until one contains the rest.
SceneObject* Scene::FindPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& o : objects_)
        if (!o->transform().parent() && o->name == rootName && !o->destroyPending_) {
            Transform* t = o->transform().Find(rest);
            if (t) return &t->gameObject();
        }
    return nullptr;
}

void Destroy(SceneObject* object, float delay) {
    if (object) SceneManager::QueueDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) SceneManager::QueueDestroy(component, delay);
}

void DontDestroyOnLoad(SceneObject* object) { SceneManager::KeepAcrossLoads(object); }
