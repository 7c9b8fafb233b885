#pragma once
// Effect pools by tag. Copies are made once, spread over the first frames of the mission, and handed
// out strictly in turn; nothing is created or destroyed during play.
// A record whose tag an earlier record already uses is ignored (logged as an error), and a record of
// size 0 makes no pool: spawns with its tag get the usual "No pool with tag" message.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class AudioSource;
class PooledObject;

struct Pool {
    std::string tag;
    TemplateRef poolTemplate;
    int size = 0;
    static void Describe(TypeBuilder<Pool>& t);
};

class ObjectPoolingManager : public Component {
public:
    static inline ObjectPoolingManager* Instance = nullptr;
    std::vector<Pool> objectPoolList;
    std::map<std::string, std::deque<Ref<PooledObject>>> poolDictionary;
    Ref<AudioSource> audioSource;
    float waitForPoolSeconds = 0.05f;

    // Null, with a logged message, when the tag has no (filled) pool.
    // Whether a pool with this tag is filled and ready (effects that are optional ask first).
    bool HasPool(const std::string& tag) const { return poolDictionary.count(tag) > 0; }
    SceneObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr);
    // Turned so that the copy's forward axis points along `normal` (a zero normal: no rotation).
    SceneObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::vec3& normal,
                               Transform* parent = nullptr);

    static void Describe(TypeBuilder<ObjectPoolingManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine FillPools();
    PooledObject* MakeCopy(const Pool& record);
    SceneObject* Show(std::deque<Ref<PooledObject>>& queue, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent);
};
