/*
 * Turns JSON scene and template entries into objects, and writes live objects back out as JSON.
 * Loads meet in BuildTree, which opens a LoadSession, builds objects depth first, runs the
 * deferred work once the whole tree exists, and destroys the roots it made if something throws.
 * Loading a template builds it in a dormant scene as a check, so loads nest; the include chain,
 * object budget and depth counter are statics shared by the nested sessions. Scenes are built
 * dormant and woken by SwitchTo, while copies are built inside a batch.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// BuildObject fails on a key that is not listed here, so a misspelt key stops the load instead of
// being ignored. A new key has to be added here as well as to the code that reads it.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template", "set"};
// Building recurses per object and per included template; both are bounded far above any real asset.
constexpr int kMaxObjectDepth = 100;
constexpr std::size_t kMaxTemplateDepth = 16;
// Templates copied within templates multiply: sixteen levels of ten copies each would ask for 10^16
// objects. One load (its nested template checks included) builds at most this many.
constexpr std::size_t kMaxObjectsPerLoad = 1'000'000;

// Objects built by the outermost load under way, across the nested loads that check its templates.
struct LoadBudget {
    static inline int nesting = 0;
    static inline std::size_t objects = 0;
    LoadBudget() {
        // The outermost load alone starts from zero. If 40 objects have been counted when a
        // template is first loaded, and its check counts 5 more, the total goes on to 45.
        if (nesting++ == 0) objects = 0;
    }
    ~LoadBudget() { --nesting; }
    LoadBudget(const LoadBudget&) = delete;
    LoadBudget& operator=(const LoadBudget&) = delete;
};

// The templates being built right now, outermost first, across the nested loads that validate them.
std::vector<std::string>& Including() {
    // One chain for all sessions: checking a template opens a session inside the one that asked
    // for it, and a loop can run through both.
    static std::vector<std::string> chain;
    return chain;
}

// Keeps a path on the chain for the length of a block. The destructor pops it when an exception
// passes through as well. Scopes must nest, since it removes whatever is last.
struct IncludeScope {
    explicit IncludeScope(const std::string& path) { Including().push_back(path); }
    ~IncludeScope() { Including().pop_back(); }
    IncludeScope(const IncludeScope&) = delete;
    IncludeScope& operator=(const IncludeScope&) = delete;
};

bool IsIncluding(const std::string& path) {
    // Both sides go through FullPath, so files are compared rather than the spellings of their
    // paths.
    std::string file = Assets::FullPath(path);
    return std::any_of(Including().begin(), Including().end(),
                       [&](const std::string& p) { return Assets::FullPath(p) == file; });
}

// Formats the chain for an error message: with a and b being built and a asked for again, the text
// is "a -> b -> a".
std::string IncludeChain(const std::string& next) {
    std::string out;
    for (auto& p : Including()) out += p + " -> ";
    return out + next;
}

class LoadSession;

// What is known about one file while it is read: its name for messages, whether it is a template,
// and the root that relative paths start from. The scene, each part and each template copy get
// their own, so the same path can mean different objects in different files.
class LoadContext : public ReadContext {
public:
    LoadContext(LoadSession& s, std::string f, bool tmpl) : session(s), isTemplate(tmpl) {
        file = std::move(f);
        acceptsState = false;
    }
    void Defer(std::function<void()> fn) override;
    Object* ResolvePath(const std::string& path) override;
    bool ReferencesAllowed() const override { return true; }
    LoadSession& session;
    bool isTemplate;
    SceneObject* root = nullptr;  // a template's instance root (its first object); null in scene files
};

// The state of one BuildTree call. Building fills the scene and queues work in deferred; Resolve
// drains the queue afterwards, when the objects that paths may name exist.
class LoadSession {
public:
    explicit LoadSession(Scene& s) : scene(s) {}
    Scene& scene;
    // Held by pointer, so the reference from NewContext stays good when a nested template or part
    // adds another context and the vector grows.
    std::vector<std::unique_ptr<LoadContext>> contexts;
    std::deque<std::function<void()>> deferred;
    // Objects built without a parent, each entered once. BuildTree destroys them when the load
    // fails.
    std::vector<SceneObject*> roots;

    LoadContext& NewContext(const std::string& file, bool isTemplate) {
        contexts.push_back(std::make_unique<LoadContext>(*this, file, isTemplate));
        return *contexts.back();
    }
    void Resolve() {
        while (!deferred.empty()) {
            // Taken off the queue before it runs, because a deferred call may itself defer more;
            // the loop goes on until those are done too.
            auto fn = std::move(deferred.front());
            deferred.pop_front();
            fn();
        }
    }
    SceneObject* BuildObject(const JsonValue& entry, LoadContext& ctx, Transform* parent);
    // Scene::FindPath through an index of the scene's roots by name, made once the building is done:
    // looking through every object for each reference made loads with many references quadratic.
    SceneObject* FindPath(const std::string& path);

private:
    std::unordered_map<std::string, std::vector<SceneObject*>> rootsByName_;
    std::size_t indexedObjects_ = 0;
    bool indexed_ = false;
    SceneObject* BuildFromTemplate(const JsonValue& entry, LoadContext& ctx, Transform* parent);
    void ApplyHeader(SceneObject& o, const JsonValue& entry, LoadContext& ctx);
    void AddComponents(SceneObject& o, const JsonValue& list, LoadContext& ctx);
    void ReadComponent(Component& c, const JsonValue& entry, LoadContext& ctx);
    void AddChildren(SceneObject& o, const JsonValue& list, LoadContext& ctx);
    void ApplySets(SceneObject& o, const JsonValue& list, LoadContext& ctx);
    void ApplySets(const JsonValue& list, LoadContext& ctx, const std::function<Transform*(const std::string&)>& find);

public:
    void IncludePart(const JsonValue& entry, LoadContext& ctx);
};

// The queue belongs to the session, so work deferred while reading a template waits for the whole
// tree around it, not just for that template.
void LoadContext::Defer(std::function<void()> fn) { session.deferred.push_back(std::move(fn)); }

SceneObject* LoadSession::FindPath(const std::string& path) {
    const auto& objects = scene.objects();
    // The object count is the one sign that the index is stale, so names and parents must be
    // settled before the first look-up.
    if (!indexed_ || indexedObjects_ != objects.size()) {
        rootsByName_.clear();
        for (const auto& o : objects)
            if (!o->transform().parent() && !o->destroyPending()) rootsByName_[o->name].push_back(o.get());
        indexedObjects_ = objects.size();
        indexed_ = true;
    }
    // ResolvePath has checked that the path begins with '/'. For "/Rig/Arm/Hand" the roots named
    // "Rig" are looked up and "Arm/Hand" is searched below each; for "/Rig" the rest is empty.
    std::string_view rest(path);
    rest.remove_prefix(1);
    const auto slash = rest.find('/');
    auto roots = rootsByName_.find(std::string(rest.substr(0, slash)));
    if (roots == rootsByName_.end()) return nullptr;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // In scene order, as Scene::FindPath takes them: the first root under which the rest is found.
    for (SceneObject* root : roots->second)
        if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
    return nullptr;
}

// An absolute path is tried in the scene being built first, so a root of the same name elsewhere
// does not win over it. A relative path starts at the template's root. Null means not found, and
// is also the answer to a relative path in a scene file, which has no such root.
Object* LoadContext::ResolvePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        if (isTemplate) return nullptr;  // templates stay self-contained
        if (SceneObject* o = session.FindPath(path)) return o;
        return SceneManager::FindPath(path);
    }
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

template <class T>
void ReadValue(T& out, const JsonValue& entry, const char* key, LoadContext& ctx) {
    // An absent key leaves `out` as it was, so callers preset it with the value to keep.
    auto it = entry.find(key);
    if (it == entry.end()) return;
    FieldScope s(ctx, key);
    Codec<T>::Read(out, *it, ctx);
}

void LoadSession::ApplyHeader(SceneObject& o, const JsonValue& entry, LoadContext& ctx) {
    ReadValue(o.name, entry, "name", ctx);
    if (entry.contains("tag")) {
        std::string tag;
        ReadValue(tag, entry, "tag", ctx);
        if (!Layers::IsTag(tag)) {
            FieldScope s(ctx, "tag");
            ctx.Fail("unknown tag " + tag);
        }
        o.tag = tag;
    }
    if (entry.contains("layer")) {
        FieldScope s(ctx, "layer");
        if (!entry["layer"].is_string()) ctx.Fail("expected a layer name");
        // Objects store the layer as a number while files give its name. A negative result marks a
        // name that is not a layer.
        int layer = Layers::NameToLayer(entry["layer"].get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer " + entry["layer"].get<std::string>());
        o.layer = layer;
    }
    if (entry.contains("active")) {
        bool active = true;
        ReadValue(active, entry, "active", ctx);
        o.SetActiveSilently(active);
    }
    Transform& t = o.transform();
    // Starts from the object's present pose: on a template copy, an entry with just "position"
    // replaces that and keeps the template's rotation and scale.
    glm::vec3 p = t.localPosition(), s = t.localScale();
    glm::quat r = t.localRotation();
    ReadValue(p, entry, "position", ctx);
    ReadValue(r, entry, "rotation", ctx);
    ReadValue(s, entry, "scale", ctx);
    t.SetLocalPosition(p);
    t.SetLocalRotation(r);
    t.SetLocalScale(s);
}

// Serves new components and "set" overrides alike. Without "enabled" or "fields" the component
// keeps what its constructor or the template gave it.
void LoadSession::ReadComponent(Component& c, const JsonValue& entry, LoadContext& ctx) {
    const TypeInfo* type = c.typeInfo();
    if (entry.contains("enabled")) {
        bool enabled = true;
        ReadValue(enabled, entry, "enabled", ctx);
        c.SetEnabled(enabled);  // dormant or not yet awake: only the flag changes
    }
    if (entry.contains("fields")) {
        FieldScope s(ctx, "fields");
        type->Read(type->fromComponent(&c), entry["fields"], ctx, true);
    }
}

// Entries of "components" and "set" name a component type and may carry only the given keys.
const TypeInfo& EntryType(const JsonValue& entry, std::initializer_list<const char*> keys, LoadContext& ctx) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) ctx.Fail("an entry needs a \"type\"");
    for (const auto& item : entry.items()) {
        const std::string& k = item.key();
        // "type" is accepted in both lists and `keys` adds the rest: "path" is fine in a "set"
        // entry but an error under "components".
        if (k != "type" && std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
            ctx.Fail("unknown key " + k);
    }
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = Registry::Find(typeName);
    // This relies on Fail throwing, since the pointer is dereferenced right after.
    if (!type || !type->isComponent) ctx.Fail("unknown component type " + typeName);
    return *type;
}

void LoadSession::AddComponents(SceneObject& o, const JsonValue& list, LoadContext& ctx) {
    FieldScope s(ctx, "components");
    if (!list.is_array()) ctx.Fail("expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue& entry = list[i];
        // Scopes stack up to give an error its place, here the position in the list and then the
        // type name.
        FieldScope si(ctx, "[" + std::to_string(i) + "]");
        const TypeInfo& type = EntryType(entry, {"enabled", "fields"}, ctx);
        if (!type.createComponent) ctx.Fail(type.name + " cannot be created from data");
        FieldScope st(ctx, "(" + type.name + ")");
        // Attached before its fields are read, so Awake must not run in between. The dormant
        // scene, or the open batch in BuildCopy, is what holds it back.
        Component* c = o.Attach(std::unique_ptr<Component>(type.createComponent()));
        ReadComponent(*c, entry, ctx);
    }
}

void LoadSession::AddChildren(SceneObject& o, const JsonValue& list, LoadContext& ctx) {
    FieldScope s(ctx, "children");
    if (!list.is_array()) ctx.Fail("expected a list of objects");
    for (std::size_t i = 0; i < list.size(); ++i) {
        FieldScope si(ctx, "[" + std::to_string(i) + "]");
        // Each child is finished with all that is below it before the next is created, so siblings
        // appear in file order.
        BuildObject(list[i], ctx, &o.transform());
    }
}

void LoadSession::ApplySets(SceneObject& o, const JsonValue& list, LoadContext& ctx) {
    // An empty path, the default when "path" is left out, means the object that carries the "set";
    // other paths are searched below it.
    ApplySets(list, ctx, [&](const std::string& path) { return path.empty() ? &o.transform() : o.transform().Find(path); });
}

// `find` turns an entry's path into a transform, which is where template copies and parts differ.
// Entries are read with the including file's context, so errors name that file, and a relative
// path looked up through it starts at that file's root, not at the root of the copy being changed.
void LoadSession::ApplySets(const JsonValue& list, LoadContext& ctx,
                            const std::function<Transform*(const std::string&)>& find) {
    FieldScope s(ctx, "set");
    if (!list.is_array()) ctx.Fail("expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue& entry = list[i];
        FieldScope si(ctx, "[" + std::to_string(i) + "]");
        const TypeInfo* type = &EntryType(entry, {"path", "enabled", "fields", "add"}, ctx);
        std::string path = entry.value("path", std::string());
        Transform* t = find(path);
        if (!t) ctx.Fail("no object " + path + (ctx.isTemplate ? " in the template" : " in the part"));
        if (entry.contains("add")) {
            // "add": false acts like leaving the key out: the entry then changes a component that
            // is already there.
            if (!entry["add"].is_boolean()) ctx.Fail("\"add\" takes true or false");
            if (entry["add"].get<bool>()) {
                // A component the template's object lacks, attached to it here.
                if (!type->createComponent) ctx.Fail(type->name + " cannot be created from data");
                ReadComponent(*t->gameObject().Attach(std::unique_ptr<Component>(type->createComponent())), entry, ctx);
                continue;
            }
        }
        Component* target = nullptr;
        // The first component that passes IsA is taken. If an object carries two that match, an
        // entry of this type reaches the first of them.
        for (auto& c : t->gameObject().components())
            if (c->typeInfo() && c->typeInfo()->IsA(*type)) {
                target = c.get();
                break;
            }
        if (!target) ctx.Fail("the object " + path + " has no " + type->name);
        ReadComponent(*target, entry, ctx);
    }
}

// A scene part is a list of scene objects shared by several scenes (the mission rig). Its paths are
// absolute and resolve against the scene that includes it, so it is read only from scene files.
void LoadSession::IncludePart(const JsonValue& entry, LoadContext& ctx) {
    // An include entry stands for a list of objects, not for one, so object keys such as "name" or
    // "position" are errors on it.
    for (auto& [k, v] : entry.items())
        if (k != "include" && k != "set") {
            FieldScope s(ctx, k);
            ctx.Fail("unknown key");
        }
    std::string path, error;
    std::optional<JsonValue> part;
    {
        FieldScope s(ctx, "include");
        if (!entry["include"].is_string()) ctx.Fail("expected a part path");
        path = entry["include"].get<std::string>();
        part = Assets::ReadJson(path, error);
        if (!part) ctx.Fail(error);
    }
    // Not a template context: absolute paths are allowed in a part, relative ones have no root to
    // start from, and messages name the part's file instead of the scene's.
    LoadContext& inner = NewContext(Assets::FullPath(path), false);
    std::vector<SceneObject*> built;
    {
        FieldScope s(inner, "objects");
        if (!part->is_object() || !part->contains("objects") || !(*part)["objects"].is_array())
            inner.Fail("a part needs an \"objects\" list");
        for (std::size_t i = 0; i < (*part)["objects"].size(); ++i) {
            FieldScope si(inner, "[" + std::to_string(i) + "]");
            const JsonValue& o = (*part)["objects"][i];
            // BuildObject would refuse this as well, as "include" is not an object key, but with
            // no more than "unknown key" to say.
            if (o.is_object() && o.contains("include")) inner.Fail("a part cannot include another part");
            built.push_back(BuildObject(o, inner, nullptr));
        }
    }
    if (!entry.contains("set")) return;
    // "Root/Child" names a root object of the part, then a path below it.
    ApplySets(entry["set"], ctx, [&](const std::string& p) -> Transform* {
        // "Rig/Cam/Lens" splits into head "Rig" and rest "Cam/Lens"; plain "Rig" leaves the rest
        // empty and means the root itself. The first root with the head's name decides, even if
        // the rest is not found below it.
        std::string head = p.substr(0, p.find('/')), rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
        for (SceneObject* r : built)
            if (r->name == head) return rest.empty() ? &r->transform() : r->transform().Find(rest);
        return nullptr;
    });
}

SceneObject* LoadSession::BuildFromTemplate(const JsonValue& entry, LoadContext& ctx, Transform* parent) {
    std::string error;
    std::shared_ptr<Template> tmpl;
    {
        FieldScope s(ctx, "template");
        if (!entry["template"].is_string()) ctx.Fail("expected a template path");
        std::string path = entry["template"].get<std::string>();
        // Asked before loading, because LoadAsset hands back a template that is on the chain
        // without checking it. Without this stop a loop would run on until the depth limit below.
        if (IsIncluding(path)) ctx.Fail("a template includes itself: " + IncludeChain(path));
        if (Including().size() >= kMaxTemplateDepth)
            ctx.Fail("templates included more than " + std::to_string(kMaxTemplateDepth) + " deep: " +
                     IncludeChain(path));
        tmpl = Assets::Load<Template>(path, error);
        if (!tmpl) ctx.Fail(error);
    }
    // Has to come after the load: LoadAsset skips its check for a path that is already on the
    // chain, so pushing earlier would let a broken template through to the build.
    IncludeScope including(tmpl->path);
    LoadContext& inner = NewContext(Assets::FullPath(tmpl->path), true);
    // tmpl keeps the JSON alive while BuildObject reads it by reference. The caller then lays the
    // entry's own values over the object returned here.
    return BuildObject(tmpl->root, inner, parent);
}

// Builds one entry and everything below it. For a template entry the copy is made first, and the
// entry's header, components, children and sets are then applied to the copy's root, so the
// including file has the last word.
SceneObject* LoadSession::BuildObject(const JsonValue& entry, LoadContext& ctx, Transform* parent) {
    // Counted across the nested loads that validate included templates: they all share one stack.
    static int depth = 0;
    if (!entry.is_object()) ctx.Fail("expected an object");
    // depth is the number of levels already open, so 100 nested levels pass and the 101st fails.
    // An entry that copies a template takes two levels, one for itself and one for the template's
    // root.
    if (depth >= kMaxObjectDepth)
        ctx.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Entered after the check and left by the destructor, so the shared count is right again when
    // Fail throws out of any level.
    struct Enter {
        Enter() { ++depth; }
        ~Enter() { --depth; }
    } enter;
    // Counts calls, not finished objects: an entry that copies a plain three-object template adds
    // 4, one for itself and three for the template's objects.
    if (++LoadBudget::objects > kMaxObjectsPerLoad)
        ctx.Fail("more than " + std::to_string(kMaxObjectsPerLoad) +
                 " objects in one load (templates copied within templates multiply)");
    for (auto& [k, v] : entry.items())
        if (!kObjectKeys.count(k)) {
            FieldScope s(ctx, k);
            ctx.Fail("unknown key");
        }
    SceneObject* o;
    if (entry.contains("template")) {
        // Without a parent, the inner call that created the template's root has already put it in
        // roots, so it is not pushed a second time here.
        o = BuildFromTemplate(entry, ctx, parent);
        // A template whose root is another template's copy still names its own objects from that root.
        if (ctx.isTemplate && !ctx.root) ctx.root = o;
    } else {
        o = scene.CreateObject("Object", parent);
        if (!parent) roots.push_back(o);
        if (ctx.isTemplate && !ctx.root) ctx.root = o;
    }
    // Serves error messages only. If "name" is not a string, the object's present name stands in,
    // and ApplyHeader deals with the bad value.
    std::string label = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : o->name;
    FieldScope named(ctx, label);
    ApplyHeader(*o, entry, ctx);
    if (entry.contains("components")) AddComponents(*o, entry["components"], ctx);
    if (entry.contains("children")) AddChildren(*o, entry["children"], ctx);
    // Comes last, because its paths may name children and components that the steps above have
    // just made.
    if (entry.contains("set")) ApplySets(*o, entry["set"], ctx);
    return o;
}

// Builds one object entry (scene or template) into `scene` and resolves its references.
// Scene files: `entry` is the whole file and the result only tells success. Templates: one object tree.
bool BuildTree(Scene& scene, const JsonValue& entry, const std::string& file, bool isTemplate, std::string& error,
               Transform* parent = nullptr, SceneObject** built = nullptr, bool liveCopy = false) {
    // Spans the building and the deferred work, so templates loaded during either count towards
    // the same limit.
    LoadBudget budget;
    LoadSession session(scene);
    LoadContext& ctx = session.NewContext(file, isTemplate);
    // Applies to this first context alone; those made later for templates and parts keep it off.
    ctx.acceptsState = liveCopy;
    try {
        SceneObject* root = nullptr;
        if (isTemplate) {
            root = session.BuildObject(entry, ctx, parent);
        } else {
            FieldScope s(ctx, "objects");
            if (!entry.is_object() || !entry.contains("objects") || !entry["objects"].is_array())
                ctx.Fail("a scene needs an \"objects\" list");
            for (std::size_t i = 0; i < entry["objects"].size(); ++i) {
                FieldScope si(ctx, "[" + std::to_string(i) + "]");
                const JsonValue& o = entry["objects"][i];
                if (o.is_object() && o.contains("include"))
                    session.IncludePart(o, ctx);
                else
                    root = session.BuildObject(o, ctx, nullptr);
            }
        }
        // Inside the try, so a deferred call that throws undoes the load just as an error while
        // building does.
        session.Resolve();
        if (built) *built = root;
        return true;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // A LoadError's text is used as it stands. Other exceptions, such as a JSON value of the
        // wrong type, do not know the file, so it is put in front.
        error = file + ": " + e.what();
    }
    SceneManager::DestroyTrees(session.roots);
    return false;
}

// Every object by a path no other object in the dump shares: among siblings (the roots of all loaded
// scenes count as siblings) the second of a name is "Name[1]", the third "Name[2]", and so on, in
// child order. References in the dump use the same paths, so a tool can follow them.
class DumpContext : public WriteContext {
public:
    // All paths are worked out before anything is written, so a reference can point to an object
    // that comes later in the dump. They are keyed by address and describe the tree as it is now;
    // the context is not meant to outlive a change to it.
    DumpContext() {
        std::vector<const SceneObject*> roots;
        for (Scene* s : SceneManager::LoadedScenes())
            for (SceneObject* root : s->RootObjects()) roots.push_back(root);
        Name(roots, "");
    }
    std::string PathOf(const Object* o) const override {
        const SceneObject* so = dynamic_cast<const SceneObject*>(o);
        if (!so)
            if (auto* c = dynamic_cast<const Component*>(o)) so = &c->gameObject();
        if (!so) return {};
        auto it = paths_.find(so);
        // An object outside the trees named above has no entry and gets its plain path, without
        // indices.
        return it != paths_.end() ? it->second : so->path();
    }

private:
    void Name(const std::vector<const SceneObject*>& siblings, const std::string& parent) {
        std::unordered_map<std::string, int> seen;
        std::unordered_set<std::string> names;
        // The siblings' own names are all taken from the start, so an index given to an early
        // duplicate cannot clash with a real name later in the list.
        for (const SceneObject* o : siblings) names.insert(o->name);
        for (const SceneObject* o : siblings) {
            // A sibling may itself be called "Name[1]": the index skips what is taken.
            int& n = seen[o->name];
            std::string name = o->name;
            // n is the next index to try. With siblings "Crate", "Crate", "Crate[1]", "Crate", the
            // second tries "Crate[1]", finds it taken and becomes "Crate[2]", leaving n at 3; the
            // last one becomes "Crate[3]".
            if (n++ > 0)
                for (name = Indexed(o->name, n - 1); !names.insert(name).second;) name = Indexed(o->name, n++);
            const std::string path = parent + "/" + name;
            paths_[o] = path;
            std::vector<const SceneObject*> kids;
            for (Transform* t : o->transform().children()) kids.push_back(&t->gameObject());
            Name(kids, path);
        }
    }
    static std::string Indexed(const std::string& name, int n) { return name + "[" + std::to_string(n) + "]"; }
    std::unordered_map<const SceneObject*, std::string> paths_;
};

// Paths inside the copied tree are written relative to its root, others absolute.
class SpecContext : public WriteContext {
public:
    explicit SpecContext(const SceneObject& r) : root(r) {}
    const SceneObject& root;
    std::string PathOf(const Object* o) const override {
        const SceneObject* so = dynamic_cast<const SceneObject*>(o);
        if (!so)
            if (auto* c = dynamic_cast<const Component*>(o)) so = &c->gameObject();
        if (!so) return {};
        std::string rel;
        // Climbs from the object and puts names in front until it meets the root. For Gun below
        // Turret below the root Tank, rel goes from "Gun" to "Turret/Gun", which is returned at
        // Tank. The root itself gives an empty path, which ResolvePath turns back into the root.
        for (const Transform* t = &so->transform(); t; t = t->parent()) {
            if (&t->gameObject() == &root) return rel;
            rel = rel.empty() ? t->gameObject().name : t->gameObject().name + "/" + rel;
        }
        return so->path();
    }
};

JsonValue ComponentState(const Component& c, const WriteContext& ctx) {
    JsonValue out;
    const TypeInfo* t = c.typeInfo();
    out["type"] = c.typeName();
    out["enabled"] = c.enabled();
    // The cast is there because fromComponent takes a non-const pointer. A component of an
    // unregistered type is still listed, with empty fields.
    out["fields"] = t ? t->Write(t->fromComponent(const_cast<Component*>(&c)), ctx) : JsonValue::object();
    return out;
}

// Appends the object and then its descendants to one flat list, parents before children. The pose
// is in world space with the rotation in Euler angles, whereas ToSpec writes the local one.
void DumpObject(const SceneObject& o, JsonValue& list, const DumpContext& ctx) {
    JsonValue e;
    e["path"] = ctx.PathOf(&o);
    e["active"] = o.activeSelf();
    e["activeInHierarchy"] = o.activeInHierarchy();
    e["tag"] = o.tag;
    e["layer"] = Layers::LayerToName(o.layer);
    glm::vec3 p = o.transform().position();
    e["position"] = {p.x, p.y, p.z};
    glm::vec3 r = o.transform().eulerAngles();
    e["rotation"] = {r.x, r.y, r.z};
    e["components"] = JsonValue::array();
    // The Transform is left out, as the pose is already given above.
    for (auto& c : o.components())
        if (!dynamic_cast<Transform*>(c.get())) e["components"].push_back(ComponentState(*c, ctx));
    list.push_back(e);
    for (Transform* child : o.transform().children()) DumpObject(child->gameObject(), list, ctx);
}
}  // namespace

namespace {
// How many objects an object entry makes, its included templates' own counts taken as they are
// (each counted once, when it is first loaded). Stops at the first included template that fails to
// load (its error is the result) and once past the bound. A template already being included counts
// as one here: building reports the loop.
std::size_t CountObjects(const JsonValue& entry, std::string& error) {
    // A malformed entry counts as one and is left for BuildObject to report.
    if (!entry.is_object()) return 1;
    std::size_t n = 1;
    if (auto t = entry.find("template"); t != entry.end() && t->is_string()) {
        const std::string path = t->get<std::string>();
        // A template past the depth limit is not opened either, and BuildFromTemplate gives the
        // error for it.
        if (!IsIncluding(path) && Including().size() < kMaxTemplateDepth) {
            auto included = Assets::Load<Template>(path, error);
            if (!included) return n;
            // Replaces the 1 instead of adding to it, because the entry and the template's root
            // become the same object. A root with two children that each copy a ten-object
            // template gives 1 + 10 + 10 = 21.
            n = std::max<std::size_t>(1, included->objects);
        }
    }
    if (auto c = entry.find("children"); c != entry.end() && c->is_array())
        for (const auto& child : *c) {
            // Tested before each child, so a result above the limit is where the counting stopped,
            // not necessarily the full number.
            if (n > kMaxObjectsPerLoad || !error.empty()) break;
            n += CountObjects(child, error);
        }
    return n;
}
}  // namespace

// Reads, counts and then trial-builds a template, so that a broken one is refused when it is
// loaded. What is kept is the JSON of the root, from which each copy is built anew.
std::shared_ptr<Template> Template::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    std::string file = Assets::FullPath(path);
    if (!j->is_object() || !j->contains("root") || !(*j)["root"].is_object()) {
        error = file + ": root: a template needs a \"root\" object";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = path;
    t->root = (*j)["root"];
    // A template that names itself in a field (to spawn copies of itself) is checked by the build
    // already under way.
    if (!IsIncluding(path)) {
        {
            // Counted from the file before anything is built: the copies of copies are what multiply.
            IncludeScope including(path);
            t->objects = CountObjects(t->root, error);
        }
        // CountObjects reports failure through the string alone, so `error` must be empty when the
        // counting starts.
        if (!error.empty()) return nullptr;
        if (t->objects > kMaxObjectsPerLoad) {
            error = file + ": root: the template makes " + std::to_string(t->objects) + " objects; one load makes at most " +
                    std::to_string(kMaxObjectsPerLoad) + " (templates copied within templates multiply)";
            return nullptr;
        }
        // A dormant scratch scene: components are built and their fields read, but nothing wakes.
        std::string why;
        Scene& s = SceneManager::CreateDormantScene("(validating " + path + ")");
        bool ok;
        {
            // BuildTree gets the root directly, not by way of BuildFromTemplate, so the path is
            // put on the chain here. That is how an entry further down that includes this same
            // template is recognised as a loop.
            IncludeScope including(path);
            ok = BuildTree(s, t->root, file, true, why);
        }
        // The scratch scene goes whether or not the build worked, which is why the outcome is kept
        // in ok first.
        SceneManager::UnloadScene(&s);
        if (!ok) {
            error = why;
            return nullptr;
        }
    }
    return t;
}

bool SceneLoader::LoadBuildList(std::string& error) {
    auto j = Assets::ReadJson("build", error);
    if (!j) return false;
    std::string file = Assets::FullPath("build");
    if (!j->contains("scenes") || !(*j)["scenes"].is_array() || (*j)["scenes"].empty()) {
        error = file + ": scenes: expected a list of scene names";
        return false;
    }
    // The old list is dropped once the file has been read and "scenes" is known to be a non-empty
    // list, so those failures leave it in place. The order of names gives the build indices.
    buildList_.clear();
    for (auto& s : (*j)["scenes"]) {
        if (!s.is_string()) {
            error = file + ": scenes: expected scene names";
            return false;
        }
        buildList_.push_back(s.get<std::string>());
    }
    return true;
}

// A name that appears twice gives its first position; one that is not in the list gives -1.
int SceneLoader::BuildIndexOf(const std::string& name) {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

// Returns a scene that is complete but still dormant; SwitchTo has to wake it. On failure the
// half-built scene is unloaded and null returned.
Scene* SceneLoader::Build(const std::string& name, std::string& error) {
    std::string asset = "scenes/" + name;
    auto j = Assets::ReadJson(asset, error);
    if (!j) return nullptr;
    Scene& s = SceneManager::CreateDormantScene(name);
    // This is -1 for a scene outside the build list. LoadNow accepts such a scene, whereas
    // LoadScene refuses it.
    s.buildIndex = BuildIndexOf(name);
    if (!BuildTree(s, *j, Assets::FullPath(asset), false, error)) {
        SceneManager::UnloadScene(&s);
        return nullptr;
    }
    return &s;
}

namespace {
// Swaps the active scene for a built one: the old scene goes first, then the new one wakes.
void SwitchTo(Scene& next) {
    Scene* old = SceneManager::ActiveScene();
    // The persistent scene is not unloaded even if it is the active one.
    if (old && old != &SceneManager::PersistentScene()) SceneManager::UnloadScene(old);
    // Made active before it wakes, so that an object instantiated without a parent from Awake
    // lands in the new scene: BuildCopy asks for the active one.
    SceneManager::SetActiveScene(&next);
    SceneManager::ActivateScene(next);
}

// Spreads a load over frames: parse and build, then wait for activation, then switch.
struct AsyncJob {
    // Shared with the caller, who watches progress and isDone and can hold back the switch.
    std::shared_ptr<AsyncLoad> op;
    Scene* built = nullptr;
    int frames = 0;
};
}  // namespace

bool SceneLoader::LoadNow(const std::string& name, std::string& error) {
    // A background load asked for by the scene being replaced must not land on top of this one.
    SceneManager::pendingLoadStep = nullptr;
    // Built while the current scene is still up, so a load that fails leaves that scene in place.
    Scene* s = Build(name, error);
    if (!s) return false;
    SwitchTo(*s);
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (SceneLoader::BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return false;
    }
    // Queued, so nothing is unloaded within the call that asks for the load. There is one pending
    // step, and a later request replaces an earlier one.
    pendingLoadStep = [name] {
        pendingLoadStep = nullptr;
        std::string error;
        if (!SceneLoader::LoadNow(name, error)) Log::Error(error);
    };
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto& list = SceneLoader::BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("No scene at build position " + std::to_string(buildIndex));
        return false;
    }
    // Goes on by name, so if the list holds a name twice the scene gets the index of the first.
    return LoadScene(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto job = std::make_shared<AsyncJob>();
    job->op = std::make_shared<AsyncLoad>();
    job->op->sceneName = name;
    if (SceneLoader::BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        // Both flags are set, so a caller that waits for isDone alone does not wait for ever on a
        // failed load.
        job->op->failed = job->op->isDone = true;
        return job->op;
    }
    // One call does one stage: the first sets progress to 0.1, the second builds and sets 0.9, and
    // the third switches scenes and sets 1 if activation is allowed. The job is shared, so its
    // state carries over from call to call.
    pendingLoadStep = [job] {
        AsyncLoad& op = *job->op;
        ++job->frames;
        if (!job->built) {
            // First frame reports that work has begun; the build itself happens on the next.
            if (job->frames == 1) {
                op.progress = 0.1f;
                return;
            }
            std::string error;
            job->built = SceneLoader::Build(op.sceneName, error);
            if (!job->built) {
                Log::Error(error);
                op.failed = op.isDone = true;
                pendingLoadStep = nullptr;
                return;
            }
            op.progress = 0.9f;
            return;
        }
        // Until the caller allows it, the built scene stays dormant with progress at 0.9, and this
        // is asked again at each step.
        if (!op.allowSceneActivation) return;
        pendingLoadStep = nullptr;
        SwitchTo(*job->built);
        op.progress = 1;
        op.isDone = true;
    };
    return job->op;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& list = SceneLoader::BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        auto op = std::make_shared<AsyncLoad>();
        op->failed = op->isDone = true;
        Log::Error("No scene at build position " + std::to_string(buildIndex));
        return op;
    }
    return LoadSceneAsync(list[static_cast<std::size_t>(buildIndex)]);
}

namespace {
// Builds a copy in a batch, so its components wake together once fields and pose are in place.
SceneObject* BuildCopy(const Template& t, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    // A copy goes into its parent's scene, since CreateObject wants both in the same one; without
    // a parent it goes into the active scene, and if there is none a new scene is made.
    Scene* scene = parent ? &parent->gameObject().scene() : SceneManager::ActiveScene();
    if (!scene) scene = &SceneManager::CreateScene("Untitled");
    SceneManager::BeginBatch();
    std::string error;
    SceneObject* root = nullptr;
    // BuildTree turns exceptions into a false result, so EndBatch below is reached after a failed
    // build too.
    bool ok = BuildTree(*scene, t.root, Assets::FullPath(t.path), true, error, parent, &root, t.liveCopy);
    // The pose is applied after the build and replaces the one from the template's root. Position
    // and rotation are passed both or neither, as only the position is tested.
    if (ok && root && position) root->transform().SetPositionAndRotation(*position, *rotation);
    SceneManager::EndBatch();
    if (!ok) {
        Log::Error(error);
        return nullptr;
    }
    return root;
}
}  // namespace

SceneObject* SceneLoader::Instantiate(const Template& t, Transform* parent) {
    return BuildCopy(t, parent, nullptr, nullptr);
}

SceneObject* SceneLoader::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                                      Transform* parent) {
    return BuildCopy(t, parent, &position, &rotation);
}

SceneObject* SceneLoader::Instantiate(const SceneObject& original, const glm::vec3& position,
                                      const glm::quat& rotation, Transform* parent) {
    // A temporary template that is not loaded from a file and so skips the check in LoadAsset. It
    // need only last for this call, because BuildTree runs all deferred work before it returns.
    Template copy;
    copy.path = "(copy of " + original.path() + ")";
    // The spec holds plain objects without "template" keys, so the whole copy is read by the one
    // context that liveCopy applies to.
    copy.root = ToSpec(original);
    copy.liveCopy = true;
    return Instantiate(copy, position, rotation, parent);
}

JsonValue SceneLoader::ToSpec(const SceneObject& root) {
    SpecContext ctx(root);
    // A std::function, because the lambda has to call itself for the children.
    std::function<JsonValue(const SceneObject&)> entry = [&](const SceneObject& o) {
        JsonValue e;
        e["name"] = o.name;
        e["tag"] = o.tag;
        e["layer"] = Layers::LayerToName(o.layer);
        e["active"] = o.activeSelf();
        WriteContext plain;
        Codec<glm::vec3>::Write(o.transform().localPosition(), e["position"], plain);
        glm::quat q = o.transform().localRotation();
        // Written as a quaternion in x, y, z, w order, so copying does not pass through Euler
        // angles.
        e["rotation"] = {q.x, q.y, q.z, q.w};
        Codec<glm::vec3>::Write(o.transform().localScale(), e["scale"], plain);
        e["components"] = JsonValue::array();
        // Components that the registry cannot create are left out, as AddComponents would fail on
        // them. The Transform is skipped too: a new object has its own, and the pose is written
        // above.
        for (auto& c : o.components())
            if (!dynamic_cast<Transform*>(c.get()) && c->typeInfo() && c->typeInfo()->createComponent)
                e["components"].push_back(ComponentState(*c, ctx));
        e["children"] = JsonValue::array();
        for (Transform* child : o.transform().children()) e["children"].push_back(entry(child->gameObject()));
        return e;
    };
    return entry(root);
}

JsonValue SceneLoader::DumpState() {
    JsonValue out;
    Scene* active = SceneManager::ActiveScene();
    // Empty when no scene is active; objects of loaded scenes are listed all the same.
    out["scene"] = active ? active->name() : "";
    out["time"] = Time::timeAsDouble();
    out["frame"] = Time::frameCount();
    out["objects"] = JsonValue::array();
    DumpContext ctx;
    for (Scene* s : SceneManager::LoadedScenes())
        for (SceneObject* root : s->RootObjects()) DumpObject(*root, out["objects"], ctx);
    return out;
}
