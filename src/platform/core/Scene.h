#pragma once
// The scene graph: a Scene owns SceneObjects; each object has a name, tag, layer, active flag, a
// Transform and Components. The frame loop (Engine.h) calls the component lifecycle:
//   Awake (once, when the object is first active) -> OnEnable -> Start (before the first Update)
//   -> FixedUpdate / Update / LateUpdate ... -> OnDisable -> OnDestroy.
// Destroy takes effect at the end of the frame, so raw pointers stay valid for the rest of a call;
// hold Ref<T> across frames. Components find each other with GetComponent / InChildren / InParent,
// which accept concrete types and interfaces alike.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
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

class Component : public Object {
    friend class Scene;
public:
    NF_REGISTRY_BASE(Component)
    ~Component() override;
    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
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
        Attach(std::unique_ptr<Component>(c));
        return c;
    }
    Component* Attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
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

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    void PropagateActivation(bool nowActive);
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Every phase of every frame asks each component; the answer is kept until any object's own flag
    // or any parent link changes (the epoch moves on).
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeCheckedAt_ = 0;
    static inline std::uint64_t activationEpoch_ = 1;
    bool destroyPending_ = false;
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
template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* p : GetComponents<T>()) out.push_back(p);
    for (Transform* child : transform_->children())
        for (T* p : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
    return out;
}
template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<T>()) return p;
    return nullptr;
}
