#pragma once
// Scatters extra enemies over spawn points; they take no part in wave ends.
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class EnemySpawner : public Component {
public:
    std::vector<TemplateRef> enemyTemplates;
    std::vector<Ref<Transform>> spawnPositions;
    float scale = 0;  // added to each axis of a spawned enemy's scale
    bool stationary = false;
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;
    EventList<> onSpawnEvent;
    bool alarmedEnemy = true;
    int difficulty = 1;
    Ref<SceneObject> coverRegion;

    void SpawnEnemy();
    void EnableDisableObjects();
    static void Describe(TypeBuilder<EnemySpawner>& t);
};
