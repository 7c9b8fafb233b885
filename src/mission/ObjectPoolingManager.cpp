/*
 * Fills tagged pools of PooledObject copies little by little and hands the copies out with their
 * sound. Start launches FillPools, which stores each finished queue in poolDictionary; both
 * SpawnFromPool forms end in Show, which takes the next copy, places it and makes it visible.
 * Callers must expect null while filling is still under way.
 */
#include "mission/ObjectPoolingManager.h"

#include <set>

#include "mission/PoolTurn.h"
#include "mission/PooledObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

NF_REGISTER(Pool)
NF_REGISTER(ObjectPoolingManager)

void Pool::Describe(TypeBuilder<Pool>& t) {
    t.Field("tag", &Pool::tag).Field("poolTemplate", &Pool::poolTemplate).Field("size", &Pool::size).Within(0, 10000);
}

void ObjectPoolingManager::Describe(TypeBuilder<ObjectPoolingManager>& t) {
    t.Field("objectPoolList", &ObjectPoolingManager::objectPoolList)
        .Field("waitForPoolSeconds", &ObjectPoolingManager::waitForPoolSeconds);
}

void ObjectPoolingManager::Awake() { Instance = this; }

void ObjectPoolingManager::OnDestroy() {
    // A newer manager may already have taken Instance in its Awake; that pointer must not be
    // cleared.
    if (Instance == this) Instance = nullptr;
}

void ObjectPoolingManager::Start() {
    poolDictionary.clear();
    audioSource = GetComponent<AudioSource>();
    StartRoutine(FillPools());
}

// One copy per wait, so the scene start is not stalled; a pool is usable once its last copy exists.
Routine ObjectPoolingManager::FillPools() {
    // Claims a tag at its first record with a positive size, even if that record then makes no
    // copy, so a later duplicate is still refused.
    std::set<std::string> tags;
    for (std::size_t i = 0; i < objectPoolList.size(); ++i) {
        // A value copy, since the routine sleeps inside this loop and a reference into the vector
        // could dangle if the list changed meanwhile.
        const Pool record = objectPoolList[i];
        if (record.size <= 0) {
            Log::Error("Pool " + record.tag + " has size " + std::to_string(record.size) + "; it makes no pool");
            continue;
        }
        if (!tags.insert(record.tag).second) {
            Log::Error("Pool tag " + record.tag + " is used by two pool records; the later one is ignored");
            continue;
        }
        std::deque<Ref<PooledObject>> queue;
        for (int n = 0; n < record.size; ++n) {
            PooledObject* copy = MakeCopy(record);
            if (!copy) break;
            queue.emplace_back(copy);
            // Real time, so a changed time scale does not hold up the filling. At the default 0.05
            // a pool of 10 needs at least half a second, the wait after its last copy included.
            co_await WaitForSecondsRealtime(waitForPoolSeconds);
        }
        if (!queue.empty()) poolDictionary[record.tag] = std::move(queue);
    }
}

// A hidden copy under the manager; null (logged) when the record cannot make one.
PooledObject* ObjectPoolingManager::MakeCopy(const Pool& record) {
    if (!record.poolTemplate) {
        Log::Error("Pool " + record.tag + " has no template");
        return nullptr;
    }
    // Hidden before it wakes, so filling plays no sound and starts no timer.
    SceneManager::BeginBatch();
    SceneObject* copy = Instantiate(record.poolTemplate, &transform());
    if (copy) copy->SetActive(false);
    SceneManager::EndBatch();
    if (!copy) return nullptr;
    auto* pooled = copy->GetComponent<PooledObject>();
    if (!pooled) {
        Log::Error("Pool " + record.tag + ": " + record.poolTemplate.path + " has no PooledObject");
        Destroy(copy);
        return nullptr;
    }
    // A copy handed to a parent comes back here when it hides, so it is not lost with that parent.
    if (!pooled->pool) pooled->pool = &transform();
    return pooled;
}

SceneObject* ObjectPoolingManager::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                                 const glm::quat& rotation, Transform* parent) {
    auto it = poolDictionary.find(tag);
    if (it != poolDictionary.end())
        if (SceneObject* shown = Show(it->second, position, rotation, parent)) return shown;
    Log::Info("No pool with tag: " + tag + " exists");
    return nullptr;
}

SceneObject* ObjectPoolingManager::Show(std::deque<Ref<PooledObject>>& queue, const glm::vec3& position,
                                        const glm::quat& rotation, Transform* parent) {
    PooledObject* copy = TakeInTurn(queue);
    if (!copy) return nullptr;
    SceneObject& object = copy->gameObject();
    // Parent first, then pose, so the change of parent cannot disturb the placement. Without a
    // parent the copy stays under whatever holds it now.
    if (parent) copy->transform().SetParent(parent);
    // Placed before it shows, so its own sound plays where the effect is.
    copy->transform().SetPositionAndRotation(position, rotation);
    ShowAfresh(object);
    // Played from the manager's own source, so hiding the copy does not cut it off; with no
    // AudioSource beside the manager it is silent.
    if (copy->soundFx)
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(copy->soundFx);
    return &object;
}

SceneObject* ObjectPoolingManager::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                                 const glm::vec3& normal, Transform* parent) {
    glm::quat rotation(1, 0, 0, 0);
    // Squared length, so normals shorter than about 0.0001 keep the identity rotation; normalizing
    // a zero one would divide by zero.
    if (glm::dot(normal, normal) > 1e-8f) {
        glm::vec3 n = glm::normalize(normal);
        glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), n);
        // A normal straight up or down is parallel to the Y axis and gives a zero cross product,
        // so Z steps in: (0, 1, 0) yields r = (-1, 0, 0).
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), n);
        r = glm::normalize(r);
        // The columns are the copy's X, Y and Z axes, so n in the third makes Z point along the
        // normal.
        rotation = glm::quat_cast(glm::mat3(r, glm::cross(n, r), n));
    }
    return SpawnFromPool(tag, position, rotation, parent);
}
