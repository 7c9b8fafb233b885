#pragma once
// The scene graph: a Scene owns SceneObjects; each object has a name, tag, layer, active flag, a
// Transform and Components. The frame loop (Engine.h) calls the component lifecycle:
//   Awake (once, when the object is first active) -> OnEnable -> Start (before the first Update)
//   -> FixedUpdate / Update / LateUpdate ... -> OnDisable -> OnDestroy.
// Destroy takes effect at the end of the frame, so raw pointers stay valid for the rest of a call;
// hold Ref<T> across frames. Components find each other with GetComponent / InChildren / InParent,
// which accept concrete types and interfaces alike.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Collider;
struct Collision;
class Scene;
class SceneObject;
class Transform;
struct TypeInfo;
template <class T>
class TypeBuilder;

// The per-frame and message callbacks a component type overrides. The engine calls a component only
// for those (a phase walks only the components that override it, contacts reach only listeners).
struct Callbacks {
    static constexpr std::uint32_t FixedUpdate = 1u << 0;
    static constexpr std::uint32_t Update = 1u << 1;
    static constexpr std::uint32_t LateUpdate = 1u << 2;
    static constexpr std::uint32_t TriggerEnter = 1u << 3;
    static constexpr std::uint32_t TriggerStay = 1u << 4;
    static constexpr std::uint32_t TriggerExit = 1u << 5;
    static constexpr std::uint32_t CollisionEnter = 1u << 6;
    static constexpr std::uint32_t CollisionStay = 1u << 7;
    static constexpr std::uint32_t CollisionExit = 1u << 8;
    static constexpr std::uint32_t Trigger = TriggerEnter | TriggerStay | TriggerExit;
    static constexpr std::uint32_t Collision = CollisionEnter | CollisionStay | CollisionExit;
    static constexpr std::uint32_t All = ~0u;  // what a type of unknown origin is taken to override
    // Worked out from the declarations of T and its bases.
    template <class T>
    static std::uint32_t Of();
};

namespace component_detail {
// A small dense number per concrete component type, for cheap type tests.
std::uint32_t TypeIndexOf(const std::type_info& type);
// Per target type T, indexed by the concrete type's number: how to get from a Component* to a T*.
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kUnrelated = PTRDIFF_MAX;
template <class T>
inline std::vector<std::ptrdiff_t> castOffsets;
}  // namespace component_detail

class Component : public Object {
    friend class Scene;
public:
    NF_REGISTRY_BASE(Component)
    ~Component() override;
    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Moves on with every SetEnabled that changes a flag.
    static std::uint64_t enableChanges() { return enableChanges_; }
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Registry entry of the concrete type; null for types that were never registered.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // This component as a T (a concrete type or an interface), or null: dynamic_cast's answer, worked
    // out once per concrete type and then a table look-up.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }
    // Whether the concrete type overrides any of the given Callbacks.
    bool Overrides(std::uint32_t callbacks) const { return (callbacks_ & callbacks) != 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    RoutineHandle StartRoutine(Routine r) { return RoutineScheduler::Start(this, std::move(r)); }
    void StopRoutine(RoutineHandle h) { RoutineScheduler::Stop(h); }
    void StopAllRoutines() { RoutineScheduler::StopAll(this); }
    // Delayed calls of this component's registered operations by name.
    void Invoke(const std::string& op, float delay);
    void InvokeRepeating(const std::string& op, float delay, float rate);
    void CancelInvoke(const std::string& op = {});
    bool IsInvoking(const std::string& op = {}) const;
    // Calls a registered no-argument operation now; false (and an error in the log) if there is none.
    bool CallOperation(const std::string& op);

    static void Describe(TypeBuilder<Component>& t);

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    Routine InvokeRoutine(std::string op, float delay, float rate);
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    std::size_t liveIndex_ = 0;
    std::size_t phaseIndex_[3] = {0, 0, 0};  // in SceneManager's per-phase lists
    std::uint32_t typeIndex_ = kNoTypeIndex;  // set when attached
    static constexpr std::uint32_t kNoTypeIndex = ~0u;
    std::uint32_t callbacks_ = Callbacks::All;
    static inline std::uint64_t enableChanges_ = 0;
};

// Euler angles in degrees, applied z, then x, then y; read back within [0, 360).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like re-parenting in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    Transform* Find(std::string_view relativePath) const;  // "a/b" below this transform
    Transform* root();
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform* other) const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; Touch(); }
    void SetLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); Touch(); }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; Touch(); }
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Bumped on every change anywhere; lets physics skip re-syncing poses that did not move.
    static std::uint64_t changeCount() { return changes_; }
    // The changeCount() of this transform's own last change (0 if none). A world pose is as it was
    // at count N when neither the transform nor any ancestor has a stamp above N; re-parenting
    // stamps the moved transform, so this also covers changes of the chain itself.
    std::uint64_t changeStamp() const { return stamp_; }
    // Hands over the transforms changed since the last call, each once, so physics re-syncs only
    // what moved instead of every collider. Entries of transforms destroyed since read null. False
    // when the list overflowed (nobody took it for long): then use the stamps to find what changed.
    static bool TakeChanged(std::vector<Ref<Transform>>& out);

private:
    friend class SceneObject;
    friend class SceneManager;
    void Touch() {
        if (stamp_ <= listedUpTo_) List();
        stamp_ = ++changes_;
    }
    void List();
    void Detach();
    void RefreshWorld() const;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    std::uint64_t stamp_ = 0;
    // The world pose, kept until this transform or an ancestor changes: renderers, physics and game
    // code ask for it many times a frame, and deep bone chains made every ask a walk to the root.
    mutable glm::mat4 world_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1};  // lossyScale
    mutable std::uint64_t worldCheckedAt_ = 0;  // changeCount() when last found current
    mutable std::uint64_t worldChangedAt_ = 0;  // changeCount() when last recomputed
    mutable bool worldValid_ = false;
    static inline std::uint64_t changes_ = 0;
    static inline std::uint64_t listedUpTo_ = 0;  // changes before this were handed over already
    static std::vector<Ref<Transform>> changed_;
    static bool changedOverflow_;
};

class SceneObject final : public Object {
public:
    ~SceneObject() override;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // "/Root/Child" from the root of its scene.
    std::string path() const;
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto* c = new T(std::forward<A>(args)...);
        Attach(std::unique_ptr<Component>(c), Callbacks::Of<T>());
        return c;
    }
    // `callbacks` are those the concrete type overrides; without them they come from the registry
    // (or are taken to be all of them for a type it does not know).
    Component* Attach(std::unique_ptr<Component> c);
    Component* Attach(std::unique_ptr<Component> c, std::uint32_t callbacks);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Callbacks overridden by any of the components (those being destroyed included).
    std::uint32_t callbacks() const { return callbacks_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* p = c->As<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* p) { out.push_back(p); });
        return out;
    }
    // Calls fn(T*) for each component that is a T, in order, without gathering them first. The list
    // must not change during the visit.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* p = c->As<T>()) fn(p);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    static void Describe(TypeBuilder<SceneObject>& t);
    // Engine-side: the flag stays but no lifecycle calls happen (used while a file is being built).
    void SetActiveSilently(bool active) {
        activeSelf_ = active;
        ++activationEpoch_;
    }
    // Moves on whenever any object's own active flag or any parent link changes.
    static std::uint64_t activationChanges() { return activationEpoch_; }
    // Moves on whenever any object starts or stops having a component that hears trigger calls.
    static std::uint64_t triggerHearingChanges() { return triggerHearingEpoch_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    void PropagateActivation(bool nowActive);
    void RecountCallbacks();
    Scene* scene_ = nullptr;
    std::uint32_t callbacks_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Every phase of every frame asks each component; the answer is kept until any object's own flag
    // or any parent link changes (the epoch moves on).
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeCheckedAt_ = 0;
    static inline std::uint64_t activationEpoch_ = 1;
    static inline std::uint64_t triggerHearingEpoch_ = 1;
    void NoteCallbacks(std::uint32_t before) {
        if ((before ^ callbacks_) & Callbacks::Trigger) ++triggerHearingEpoch_;
    }
    bool destroyPending_ = false;
    bool batched_ = false;  // taken into a batch of SceneManager::DestroyTrees
    bool erasing_ = false;  // set just before SceneManager drops it from its scene
};

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex = -1;
    // New objects are active; under `parent` when given (which must be in this scene).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    SceneObject* FindPath(std::string_view path) const;  // "/Root/Child"
    // Whether lifecycle calls run yet: a scene being loaded stays dormant until it is activated.
    bool activated() const { return activated_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool activated_ = true;
};

// Destroys at the end of this frame, or after `delay` seconds of game time.
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(SceneObject* object);

// ---- template bodies ----
template <class T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else {
        using namespace component_detail;
        if (typeIndex_ == kNoTypeIndex) return dynamic_cast<T*>(this);
        auto& offsets = castOffsets<T>;
        if (typeIndex_ >= offsets.size()) offsets.resize(typeIndex_ + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[typeIndex_];
        // Every object of one concrete type has the same layout, so the answer holds for all of them.
        if (offset == kUnknown) {
            T* p = dynamic_cast<T*>(this);
            offset = p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(this) : kUnrelated;
        }
        return offset == kUnrelated ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
    }
}

// A callback counts as overridden unless T's name for it is still Component's own member. (A name
// that cannot be taken, such as one made protected, was declared by T or a base: overridden.)
#define NF_OVERRIDES(T, fn, ptr)                                                             \
    [] {                                                                                     \
        if constexpr (requires { &T::fn; }) return !std::is_same_v<decltype(&T::fn), ptr>;    \
        else return true;                                                                    \
    }()
template <class T>
std::uint32_t Callbacks::Of() {
    using Step = void (Component::*)();
    using OnTrigger = void (Component::*)(Collider&);
    using OnCollision = void (Component::*)(const ::Collision&);
    std::uint32_t c = 0;
    if (NF_OVERRIDES(T, FixedUpdate, Step)) c |= FixedUpdate;
    if (NF_OVERRIDES(T, Update, Step)) c |= Update;
    if (NF_OVERRIDES(T, LateUpdate, Step)) c |= LateUpdate;
    if (NF_OVERRIDES(T, OnTriggerEnter, OnTrigger)) c |= TriggerEnter;
    if (NF_OVERRIDES(T, OnTriggerStay, OnTrigger)) c |= TriggerStay;
    if (NF_OVERRIDES(T, OnTriggerExit, OnTrigger)) c |= TriggerExit;
    if (NF_OVERRIDES(T, OnCollisionEnter, OnCollision)) c |= CollisionEnter;
    if (NF_OVERRIDES(T, OnCollisionStay, OnCollision)) c |= CollisionStay;
    if (NF_OVERRIDES(T, OnCollisionExit, OnCollision)) c |= CollisionExit;
    return c;
}
#undef NF_OVERRIDES
template <class T>
std::uint32_t ComponentCallbacksOf() {
    return Callbacks::Of<T>();
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* child : transform_->children())
        if (auto* p = child->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}
namespace component_detail {
template <class T>
void CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    o.ForEachComponent<T>([&out](T* p) { out.push_back(p); });
    for (Transform* child : o.transform().children()) CollectInChildren(child->gameObject(), includeInactive, out);
}
}  // namespace component_detail

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    component_detail::CollectInChildren(*this, includeInactive, out);
    return out;
}
template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<T>()) return p;
    return nullptr;
}
