/*
 * Builds a queue of hidden copies per tag and lends them out one at a time. Start fills
 * poolDictionary from objectPoolList, and SpawnFromPool takes the next copy, places it and shows
 * it, so a spawn before Start finds no pool. Copies keep their place in the queue while they show,
 * so a busy pool reuses the one handed out longest ago.
 */
#include "mission/ObjectPoolManager.h"

#include "mission/PoolTurn.h"
#include "mission/SpawnedObject.h"
#include "platform/core/Log.h"

NF_REGISTER(ObjectPoolRecord)
NF_REGISTER(ObjectPoolManager)

void ObjectPoolRecord::Describe(TypeBuilder<ObjectPoolRecord>& t) {
    t.Field("tag", &ObjectPoolRecord::tag)
        .Field("objectTemplate", &ObjectPoolRecord::objectTemplate)
        .Field("size", &ObjectPoolRecord::size)
        .Within(0, 10000);
}

void ObjectPoolManager::Describe(TypeBuilder<ObjectPoolManager>& t) {
    t.Field("objectPoolList", &ObjectPoolManager::objectPoolList);
}

void ObjectPoolManager::Awake() { Instance = this; }

void ObjectPoolManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectPoolManager::Start() {
    poolDictionary.clear();
    for (const ObjectPoolRecord& record : objectPoolList) {
        if (record.size <= 0) {
            Log::Error("Pool " + record.tag + " has size " + std::to_string(record.size) + "; it makes no pool");
            continue;
        }
        // A tag is taken only when a pool is stored, so a record that made no copies leaves it
        // free for a later one.
        if (poolDictionary.count(record.tag)) {
            Log::Error("Pool tag " + record.tag + " is used by two pool records; the later one is ignored");
            continue;
        }
        std::deque<Ref<SceneObject>> queue;
        for (int n = 0; n < record.size; ++n) {
            SceneObject* copy = MakeCopy(record);
            // A failed copy ends the record but keeps those already made: size 5 failing on the
            // third gives a pool of 2.
            if (!copy) break;
            queue.emplace_back(copy);
        }
        if (!queue.empty()) poolDictionary[record.tag] = std::move(queue);
    }
}

SceneObject* ObjectPoolManager::MakeCopy(const ObjectPoolRecord& record) {
    if (!record.objectTemplate) {
        Log::Error("Pool " + record.tag + " has no template");
        return nullptr;
    }
    // Hidden before it wakes: a copy only comes alive when it is first handed out.
    SceneManager::BeginBatch();
    SceneObject* copy = Instantiate(record.objectTemplate, &transform());
    if (copy) copy->SetActive(false);
    SceneManager::EndBatch();
    return copy;
}

SceneObject* ObjectPoolManager::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                              const glm::quat& rotation) {
    auto it = poolDictionary.find(tag);
    // Null also when every copy of the pool has been destroyed; that falls through to the same
    // message.
    if (SceneObject* copy = it != poolDictionary.end() ? TakeInTurn(it->second) : nullptr) {
        copy->transform().SetPositionAndRotation(position, rotation);
        ShowAfresh(*copy);
        // Stays on the copy, so later turns find it and add no second one.
        if (!copy->GetComponent<SpawnedObject>()) copy->AddComponent<SpawnedObject>();
        return copy;
    }
    Log::Info("No pool with tag: " + tag + " exists");
    return nullptr;
}
