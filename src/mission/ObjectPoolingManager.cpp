#include "mission/ObjectPoolingManager.h"

#include "mission/PooledObject.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"

NF_REGISTER(Pool)
NF_REGISTER(ObjectPoolingManager)

void Pool::Describe(TypeBuilder<Pool>& t) {
    t.Field("tag", &Pool::tag).Field("poolTemplate", &Pool::poolTemplate).Field("size", &Pool::size);
}

void ObjectPoolingManager::Describe(TypeBuilder<ObjectPoolingManager>& t) {
    t.Field("objectPoolList", &ObjectPoolingManager::objectPoolList)
        .Field("waitForPoolSeconds", &ObjectPoolingManager::waitForPoolSeconds);
}

void ObjectPoolingManager::Awake() { Instance = this; }

void ObjectPoolingManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectPoolingManager::Start() {
    poolDictionary.clear();
    audioSource = GetComponent<AudioSource>();
    StartRoutine(FillPools());
}

// One copy per wait, so the scene start is not stalled; a pool is usable once its last copy exists.
Routine ObjectPoolingManager::FillPools() {
    for (std::size_t i = 0; i < objectPoolList.size(); ++i) {
        std::deque<Ref<PooledObject>> queue;
        for (int n = 0; n < objectPoolList[i].size; ++n) {
            SceneObject* copy = Instantiate(objectPoolList[i].poolTemplate, &transform());
            if (copy) {
                copy->SetActive(false);
                if (auto* pooled = copy->GetComponent<PooledObject>()) queue.emplace_back(pooled);
            }
            co_await WaitForSecondsRealtime(waitForPoolSeconds);
        }
        poolDictionary[objectPoolList[i].tag] = std::move(queue);
    }
}

SceneObject* ObjectPoolingManager::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                                 const glm::quat& rotation, Transform* parent) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        Log::Info("No pool with tag: " + tag + " exists");
        return nullptr;
    }
    auto& queue = it->second;
    // Copies destroyed with their parent drop out of the turn.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) return nullptr;
    Ref<PooledObject> front = queue.front();
    queue.pop_front();
    PooledObject* copy = front.get();
    if (parent) copy->transform().SetParent(parent);
    copy->gameObject().SetActive(true);
    copy->transform().SetPositionAndRotation(position, rotation);
    if (copy->soundFx)
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(copy->soundFx);
    queue.push_back(front);
    return &copy->gameObject();
}

SceneObject* ObjectPoolingManager::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                                 const glm::vec3& normal, Transform* parent) {
    glm::quat rotation(1, 0, 0, 0);
    if (glm::dot(normal, normal) > 1e-8f) {
        glm::vec3 n = glm::normalize(normal);
        glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), n);
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), n);
        r = glm::normalize(r);
        rotation = glm::quat_cast(glm::mat3(r, glm::cross(n, r), n));
    }
    return SpawnFromPool(tag, position, rotation, parent);
}
