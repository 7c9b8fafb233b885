#pragma once
// One enemy wave: started by the player (or a listed tag) entering its volume, or by a call; every
// soldier is registered with the wave registry, and when the registry empties the wave completes.
#include <string>
#include <vector>

#include "data/EnemyDialoguesData.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class AudioSource;

struct Enemy {
    TemplateRef enemyTemplate;
    Ref<Transform> spawnPosition;
    Ref<Transform> wayPoint;
    int percentHealth = 50;
    bool canSpeak = true;
    Ref<Transform> spawnParent;
    bool isStationary = false;
    int difficulty = 1;
    static void Describe(TypeBuilder<Enemy>& t);
};

class EnemyGenerator : public Component {
public:
    std::vector<Enemy> enemy;
    std::vector<std::string> triggerTag;
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;
    std::vector<Ref<SceneObject>> onCompleteEnableObjects;
    std::vector<Ref<SceneObject>> onCompleteDisableObjects;
    EventList<> onSpawnEvent;
    EventList<> onCompleteEvent;
    EventList<float, float, bool, Transform*> actionEvent;
    float onCompleteDelay = 0;
    AssetRef<EnemyDialoguesData> dialoguesData;
    int characterID = 0;
    Ref<SceneObject> enemyInstance;
    Ref<AudioSource> audioSource;
    int dialogIndex = 0;

    void OnPublicSpawn();
    void SpawnEnemy();
    void OnComplete();
    void OnCompleteWave();
    // A character id from 111 to 998 that no living registered character holds.
    static int DrawCharacterId();
    // Spawns one character and hands it its id, waypoint and health; null when the template fails.
    // The current campaign level's row of the difficulty table, applied to a foot soldier just
    // spawned (other characters are left as they are): its health, as a percentage of `authored`,
    // and the scatter of its guns.
    static int LevelHealth(int authored);
    static void ApplyLevel(SceneObject& spawned, int authoredHealth);
    static SceneObject* SpawnCharacter(const TemplateRef& tmpl, Transform* at, int id, Transform* wayPoint,
                                       int percentHealth, bool canSpeak);

    static void Describe(TypeBuilder<EnemyGenerator>& t);

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    void Begin();
    Routine Voices();
    RoutineSlot voices_;
    bool started_ = false;
};
