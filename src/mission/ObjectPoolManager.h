#pragma once
// The simpler pool: plain object templates by tag, every copy made at once when the manager first
// runs. Each copy shown gets a self-hiding SpawnedObject (2 s) unless its template brings one.
// Duplicate tags and size 0 are handled as in ObjectPoolingManager: the later record is ignored
// (logged as an error), and a size-0 record makes no pool.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

struct ObjectPoolRecord {
    std::string tag;
    TemplateRef objectTemplate;
    int size = 0;
    static void Describe(TypeBuilder<ObjectPoolRecord>& t);
};

class ObjectPoolManager : public Component {
public:
    static inline ObjectPoolManager* Instance = nullptr;
    std::vector<ObjectPoolRecord> objectPoolList;
    std::map<std::string, std::deque<Ref<SceneObject>>> poolDictionary;

    // Null, with a logged message, when the tag has no pool.
    SceneObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation);

    static void Describe(TypeBuilder<ObjectPoolManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SceneObject* MakeCopy(const ObjectPoolRecord& record);
};
