#pragma once
// Scene and template files (JSON text, one object tree each) and the build list.
//   scene:    { "scene": "Compound", "objects": [ <object>... ] }
//   template: { "template": "Player", "root": <object> }
//   object:   { "name", "tag", "layer", "active", "position", "rotation", "scale",
//               "components": [ { "type": "T", "enabled": true, "fields": { ... } } ],
//               "children": [ <object>... ] }
//          or { "template": "templates/Player", <name/tag/layer/active/pose overrides>,
//               "components": [...], "children": [...],
//               "set": [ { "path": "Child/Sub", "type": "T", "fields": { ... } } ] }
//               (a "set" entry with "add": true attaches a new T to that object instead)
//          or, in a scene's "objects" only, { "include": "parts/MissionRig", "set": [...] }: the part file
//               { "part": "MissionRig", "objects": [ <object>... ] } built in place, its absolute paths
//               resolved against the including scene; "set" paths start with a root object's name.
// References are object paths: absolute ("/Root/Child") in scenes, relative to the template's root
// ("" is the root itself, "Body/Muzzle") in templates, which stay self-contained. Everything is
// resolved once at load; any error names the file and the field and fails the whole load. Fields that
// are run-time state (TypeBuilder::State) are in the dump but cannot be set here.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/SceneManager.h"

struct Template {
    std::string path;
    JsonValue root;
    bool liveCopy = false;  // a copy of a live object, which carries its run-time state along
    std::size_t objects = 0;  // how many objects one copy makes, included templates' copies counted
    // Parses and test-builds the template, so a broken one fails when the file naming it loads.
    static std::shared_ptr<Template> LoadAsset(const std::string& path, std::string& error);
};
using TemplateRef = AssetRef<Template>;

class SceneLoader {
public:
    // "build.json": { "scenes": ["Boot", "Compound", ...] } in build order.
    static bool LoadBuildList(std::string& error);
    static const std::vector<std::string>& BuildList() { return buildList_; }
    static void ClearBuildList() { buildList_.clear(); }
    static int BuildIndexOf(const std::string& name);
    // Builds a scene file into a new dormant scene (no lifecycle calls yet); null with `error` on failure.
    static Scene* Build(const std::string& name, std::string& error);
    // Replaces the active scene at once (start-up and tests; inside the frame loop use SceneManager).
    static bool LoadNow(const std::string& name, std::string& error);

    // Copies a template into the active scene (or under `parent`); null, with the error logged, on failure.
    static SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
    static SceneObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                                    Transform* parent = nullptr);
    // Copies a live object tree, with its current field values.
    static SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position,
                                    const glm::quat& rotation, Transform* parent = nullptr);
    // The object tree as an object entry (what Instantiate of a live object copies).
    static JsonValue ToSpec(const SceneObject& root);

    // Every live object of every loaded scene: path, active, tag, layer, world position, components.
    static JsonValue DumpState();

private:
    static inline std::vector<std::string> buildList_;
};

inline SceneObject* Instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent = nullptr) {
    return t ? SceneLoader::Instantiate(*t, position, rotation, parent) : nullptr;
}
inline SceneObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr) {
    return t ? SceneLoader::Instantiate(*t, parent) : nullptr;
}
