#pragma once
// The loaded scenes: the active scene, a persistent scene for objects kept across loads, finding
// objects, and the end-of-frame destroy queue. Loading scene files by name or build position lives in
// SceneLoader.cpp but is reached from here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

// Progress of a background load; the scene switches over once progress reaches 1 and activation is allowed.
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

class SceneManager {
public:
    static Scene& CreateScene(std::string name);
    // A scene that gets no lifecycle calls until ActivateScene (loading, validation).
    static Scene& CreateDormantScene(std::string name);
    static Scene* ActiveScene() { return active_; }
    static void SetActiveScene(Scene* s) { active_ = s; }
    static Scene& PersistentScene();
    static std::vector<Scene*> LoadedScenes();
    static void UnloadScene(Scene* s);
    // Moves the object's whole tree into the persistent scene.
    static void KeepAcrossLoads(SceneObject* o);

    // Active objects only, by name or by "/Root/Child" path.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindPath(std::string_view path);  // inactive ones too
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : live_)
            if (c && !c->destroyPending_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* p = c->As<T>()) return p;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : live_)
            if (c && !c->destroyPending_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* p = c->As<T>()) out.push_back(p);
        return out;
    }

    // Scene files (SceneLoader.cpp). The switch happens at the end of the current frame.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    // Hooks the loader installs; the engine calls it at the end of each frame.
    static inline std::function<void()> pendingLoadStep;

    // Objects created inside a batch are woken together when it ends (after their fields are filled).
    static void BeginBatch() { ++batchDepth_; }
    static void EndBatch();
    static bool batching() { return batchDepth_ > 0; }
    // Runs Awake/OnEnable for every object of a dormant scene.
    static void ActivateScene(Scene& s);

    // Engine side.
    static const std::vector<Component*>& LiveComponents() { return live_; }
    // The live components whose type overrides one per-frame callback (Callbacks::FixedUpdate,
    // Update or LateUpdate), in the order of LiveComponents; entries of destroyed ones read null
    // until the end of the frame.
    static const std::vector<Component*>& ComponentsCalledFor(std::uint32_t phase);
    static void RunPendingStarts();
    static void EndOfFrame();
    static void DestroyImmediate(SceneObject* o);
    // Several trees at once, in time linear in the objects destroyed and the scenes they lie in
    // (unloading a scene of many roots would otherwise search its list once per object).
    static void DestroyTrees(const std::vector<SceneObject*>& roots);
    static void DestroyImmediate(Component* c);
    static void QueueDestroy(Object* o, float delay);
    static void Reset();  // destroys every scene (tests and shutdown)

    // Called when a scene is about to be unloaded (statics bound to it are cleared by OnDestroy).
    static inline std::vector<std::function<void(Scene&)>> onSceneUnloaded;
    static inline std::vector<std::function<void(Scene&)>> onSceneLoaded;

private:
    friend class SceneObject;
    friend class Component;
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void Wake(Component* c);
    static constexpr std::uint32_t kPhases[3] = {Callbacks::FixedUpdate, Callbacks::Update, Callbacks::LateUpdate};
    static inline std::vector<Component*> phased_[3];
    static inline std::vector<std::unique_ptr<Scene>> scenes_;
    static inline Scene* active_ = nullptr;
    static inline Scene* persistent_ = nullptr;
    static inline std::vector<Component*> live_;
    static inline std::vector<Ref<Component>> pendingStart_;
    static inline std::vector<Ref<Component>> batch_;
    static inline int batchDepth_ = 0;
    struct Delayed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    static inline std::vector<Delayed> delayed_;
    static inline std::vector<Ref<SceneObject>> doomedObjects_;
    static inline std::vector<Ref<Component>> doomedComponents_;
};
