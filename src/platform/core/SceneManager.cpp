/*
 * Keeps the scenes and runs component lifecycle on static state that all these methods share. A
 * component enters the live and per-phase lists through Register, is woken by Wake, which queues
 * it for RunPendingStarts, and leaves through Unregister when it is destroyed. QueueDestroy only
 * marks and queues; EndOfFrame does the destroying and then closes the gaps. The lists hold raw
 * pointers whose slots are nulled, so stored indexes stay valid during a frame. The queues hold
 * Refs tested before use, because game callbacks can destroy what is still waiting.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <functional>

#include "platform/core/Time.h"

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* s = scenes_.back().get();
    // The first ordinary scene becomes active by itself. The persistent scene is left out by name,
    // so creating it first still leaves the slot for the next real scene.
    if (!active_ && s->name() != "DontDestroyOnLoad") active_ = s;
    return *s;
}

Scene& SceneManager::CreateDormantScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    // LoadedScenes skips a scene that is neither activated nor active, so the Find methods do not
    // see its objects before ActivateScene.
    scenes_.back()->activated_ = false;
    return *scenes_.back();
}

Scene& SceneManager::PersistentScene() {
    if (!persistent_) persistent_ = &CreateScene("DontDestroyOnLoad");
    return *persistent_;
}

// The active scene comes first and the rest follow in creation order, so a name present in several
// scenes resolves to the active one.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_);
    for (auto& s : scenes_)
        if (s.get() != active_ && s->activated()) out.push_back(s.get());
    return out;
}

void SceneManager::UnloadScene(Scene* s) {
    if (!s) return;
    // Callbacks run first, while the scene's objects still exist.
    for (auto& cb : onSceneUnloaded) cb(*s);
    DestroyTrees(s->RootObjects());
    // Both pointers are non-owning and must be cleared before the erase below frees the scene. No
    // other scene is promoted; the next CreateScene or SetActiveScene fills the slot.
    if (active_ == s) active_ = nullptr;
    if (persistent_ == s) persistent_ = nullptr;
    std::erase_if(scenes_, [s](auto& p) { return p.get() == s; });
}

void SceneManager::KeepAcrossLoads(SceneObject* object) {
    if (!object) return;
    // Works from the root, so keeping a child also moves its parents and siblings, and a tree
    // never spans two scenes.
    Transform* root = object->transform().root();
    Scene& from = root->gameObject().scene();
    Scene& to = PersistentScene();
    if (&from == &to) return;
    std::vector<SceneObject*> tree;
    std::function<void(Transform*)> collect = [&](Transform* t) {
        tree.push_back(&t->gameObject());
        for (Transform* c : t->children()) collect(c);
    };
    collect(root);
    for (SceneObject* o : tree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        // Only the owning unique_ptr moves. The object keeps its address, so pointers to it stay
        // good and just scene_ has to follow.
        to.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = &to;
    }
}

SceneObject* SceneManager::FindPath(std::string_view path) {
    for (Scene* s : LoadedScenes())
        if (SceneObject* o = s->FindPath(path)) return o;
    return nullptr;
}

SceneObject* SceneManager::Find(std::string_view nameOrPath) {
    if (!nameOrPath.empty() && nameOrPath[0] == '/') {
        SceneObject* o = FindPath(nameOrPath);
        // FindPath also returns inactive objects, so the active-only rule is applied here.
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    // Objects marked by QueueDestroy are skipped at once, although they exist until the end of the
    // frame.
    for (Scene* s : LoadedScenes())
        for (auto& o : s->objects())
            if (o->name == nameOrPath && !o->destroyPending() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) {
    for (Scene* s : LoadedScenes())
        for (auto& o : s->objects())
            if (o->tag == tag && !o->destroyPending() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : LoadedScenes())
        for (auto& o : s->objects())
            if (o->tag == tag && !o->destroyPending() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void SceneManager::Register(Component* c) {
    // The stored position lets Unregister clear the slot without a search. A component overriding
    // both Update and LateUpdate gets one live slot and two phase slots.
    c->liveIndex_ = live_.size();
    live_.push_back(c);
    for (std::size_t p = 0; p < 3; ++p)
        if (c->Overrides(kPhases[p])) {
            c->phaseIndex_[p] = phased_[p].size();
            phased_[p].push_back(c);
        }
}

void SceneManager::Unregister(Component* c) {
    // The slot must still hold this component, since a stored index may be unset or out of date.
    // Nulling instead of erasing keeps the other indexes right and does not disturb a loop over
    // the list.
    if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) live_[c->liveIndex_] = nullptr;
    for (std::size_t p = 0; p < 3; ++p) {
        auto& list = phased_[p];
        if (c->phaseIndex_[p] < list.size() && list[c->phaseIndex_[p]] == c) list[c->phaseIndex_[p]] = nullptr;
    }
}

const std::vector<Component*>& SceneManager::ComponentsCalledFor(std::uint32_t phase) {
    for (std::size_t p = 0; p < 3; ++p)
        if (kPhases[p] == phase) return phased_[p];
    // Static, so the returned reference outlives the call for a phase that has no list.
    static const std::vector<Component*> none;
    return none;
}

void SceneManager::Wake(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so a nested Wake from inside Awake cannot run it twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have destroyed or deactivated its own object.
    if (c->destroyPending_ || !c->object_->activeInHierarchy()) return;
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
        // A component enabled twice before its Start is queued twice; RunPendingStarts skips the
        // second entry through started_.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void SceneManager::EndBatch() {
    // Only the outermost batch wakes anything: at depth 2 the inner end leaves 1 and returns, the
    // outer one reaches 0.
    if (--batchDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    // Swapped out so that an Awake opening its own batch does not change the vector being walked.
    batch.swap(batch_);
    for (auto& r : batch)
        if (Component* c = r.get())
            if (c->object_->activeInHierarchy()) Wake(c);
}

void SceneManager::ActivateScene(Scene& s) {
    s.activated_ = true;
    // A snapshot of Refs, because Awake may add or destroy objects and components while the
    // scene's own vectors would be under iteration.
    std::vector<Ref<Component>> all;
    for (auto& o : s.objects_)
        for (auto& c : o->components_) all.push_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get())
            if (c->object_->activeInHierarchy()) Wake(c);
    for (auto& cb : onSceneLoaded) cb(s);
}

void SceneManager::RunPendingStarts() {
    // Start can wake components that append here. Indexing with a fresh size survives reallocation
    // and starts them in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // A component disabled by now is dropped, but started_ stays false, so Wake queues it
        // again at its next OnEnable.
        if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void SceneManager::QueueDestroy(Object* o, float delay) {
    auto* obj = dynamic_cast<SceneObject*>(o);
    auto* comp = dynamic_cast<Component*>(o);
    if (comp && dynamic_cast<Transform*>(comp)) return;  // a transform goes with its object
    if (delay > 0) {
        // Nothing is marked yet: until the due time the object stays findable and keeps running.
        delayed_.push_back({obj, comp, Time::timeAsDouble() + delay});
        return;
    }
    if (obj) {
        // The whole subtree is marked, but only its top is queued, since DestroyTrees walks the
        // children itself.
        std::function<void(SceneObject*)> mark = [&](SceneObject* x) {
            x->destroyPending_ = true;
            for (Transform* c : x->transform().children()) mark(&c->gameObject());
        };
        mark(obj);
        doomedObjects_.push_back(obj);
    } else if (comp) {
        comp->destroyPending_ = true;
        doomedComponents_.push_back(comp);
    }
}

void SceneManager::DestroyImmediate(Component* c) {
    if (!c || dynamic_cast<Transform*>(c)) return;
    c->destroyPending_ = true;
    // OnDisable pairs with an earlier OnEnable, and OnDestroy with an earlier Awake; a component
    // that never woke gets neither.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // Routines and list slots must let go before the erase below frees the component.
    RoutineScheduler::StopAll(c);
    Unregister(c);
    SceneObject* o = c->object_;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    o->RecountCallbacks();
}

void SceneManager::DestroyImmediate(SceneObject* o) {
    if (o) DestroyTrees({o});
}

// Works in passes over all trees: collect, OnDisable everywhere, OnDestroy everywhere, detach,
// free. No object gets OnDestroy while another in the batch still awaits its OnDisable.
void SceneManager::DestroyTrees(const std::vector<SceneObject*>& roots) {
    std::vector<Ref<SceneObject>> refs;
    std::vector<SceneObject*> stack;
    for (SceneObject* root : roots) {
        if (!root) continue;
        // Top-down without recursion. An object already in a batch (listed under another root, or
        // being destroyed by a call that is still running) is left to that batch.
        stack.push_back(root);
        while (!stack.empty()) {
            SceneObject* x = stack.back();
            stack.pop_back();
            if (x->batched_) continue;
            x->batched_ = true;
            refs.emplace_back(x);
            x->destroyPending_ = true;
            const auto& children = x->transform().children();
            // Pushed in reverse so they pop in order: children A, B go on as B, A and A is visited
            // first. Parents therefore precede their children in refs.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
    for (auto& r : refs) {
        SceneObject* x = r.get();
        if (!x) continue;
        // The size is read again each round because OnDisable may add or remove components.
        for (std::size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            c->destroyPending_ = true;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (auto& r : refs) {
        SceneObject* x = r.get();
        if (!x) continue;
        for (std::size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) c->OnDestroy();
        }
    }
    // The tops of the trees leave their parents (their own children go with them), one pass over
    // each parent's list however many of its children go.
    std::vector<Transform*> parents;
    for (auto& r : refs)
        if (SceneObject* x = r.get()) {
            Transform* parent = x->transform().parent_;
            // A parent in a batch is going too, so only links to surviving parents are cut.
            if (!parent || parent->gameObject().batched_) continue;
            x->transform().parent_ = nullptr;
            if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
        }
    for (Transform* parent : parents) {
        // The null parent_ set above marks the leavers, so a parent losing 2 of 5 children is
        // filtered once.
        std::erase_if(parent->children_, [](Transform* c) { return c->parent_ == nullptr; });
        ++SceneObject::activationEpoch_;
    }
    // Children first, and each object's components in reverse so the transform goes last. No call
    // reaches game code from here on, so the objects can then leave their scenes in one pass each.
    std::vector<Scene*> scenes;
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        SceneObject* x = it->get();
        if (!x || x->erasing_) continue;
        for (auto& c : x->components_) {
            RoutineScheduler::StopAll(c.get());
            Unregister(c.get());
        }
        while (!x->components_.empty()) x->components_.pop_back();
        // Flags the object for the single sweep of its scene's list below, which frees it.
        x->erasing_ = true;
        if (std::find(scenes.begin(), scenes.end(), x->scene_) == scenes.end()) scenes.push_back(x->scene_);
    }
    refs.clear();
    for (Scene* scene : scenes) std::erase_if(scene->objects_, [](const auto& p) { return p->erasing_; });
}

namespace {
// Drops the null entries, keeping the order, and tells each component its new place.
template <class IndexOf>
void Compact(std::vector<Component*>& list, IndexOf indexOf) {
    std::size_t n = 0;
    for (Component* c : list)
        if (c) {
            // The write position never passes the read position, so this works in place: A, null,
            // B becomes A, B with indexes 0 and 1.
            indexOf(c) = n;
            list[n++] = c;
        }
    list.resize(n);
}
}  // namespace

void SceneManager::EndOfFrame() {
    double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < delayed_.size();) {
        // The small tolerance absorbs rounding: due 2.0 counts as reached at 1.9999995.
        if (delayed_[i].due <= now + 1e-6) {
            // Copied because the erase removes the entry. The next one slides into place i, so i
            // does not advance.
            Delayed d = delayed_[i];
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            if (SceneObject* o = d.object.get()) QueueDestroy(o, 0);
            if (Component* c = d.component.get()) QueueDestroy(c, 0);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        // Taken into locals so that callbacks can queue more without touching the vectors being
        // walked; the next round picks those up.
        auto comps = std::move(doomedComponents_);
        auto objs = std::move(doomedObjects_);
        doomedComponents_.clear();
        doomedObjects_.clear();
        for (auto& r : comps) DestroyImmediate(r.get());
        std::vector<SceneObject*> trees;
        for (auto& r : objs)
            if (SceneObject* o = r.get()) trees.push_back(o);
        DestroyTrees(trees);
    }
    // Runs once the queues are drained, so slots nulled by this frame's destruction go now and the
    // stored indexes match again.
    Compact(live_, [](Component* c) -> std::size_t& { return c->liveIndex_; });
    for (std::size_t p = 0; p < 3; ++p) Compact(phased_[p], [p](Component* c) -> std::size_t& { return c->phaseIndex_[p]; });
}

// Scenes are unloaded last to first before the lists are cleared, because their callbacks and
// Unregister still use them. The onSceneLoaded and onSceneUnloaded subscribers are kept.
void SceneManager::Reset() {
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    live_.clear();
    for (auto& list : phased_) list.clear();
    pendingStart_.clear();
    batch_.clear();
    batchDepth_ = 0;
    delayed_.clear();
    doomedObjects_.clear();
    doomedComponents_.clear();
    active_ = nullptr;
    persistent_ = nullptr;
    pendingLoadStep = nullptr;
    RoutineScheduler::Clear();
}
