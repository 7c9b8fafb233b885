/*
 * Separates the entries to spawn, set up in the scene, from the characters made out of them, which
 * exist only between Spawn and OnFlee.
 */
#pragma once
// Civilians that appear when the player arrives and flee on a call.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

struct Civlian {
    TemplateRef civlianTemplate;
    Ref<Transform> spawnPosition;
    Ref<Transform> wayPoint;
    int healthPercent = 100;
    static void Describe(TypeBuilder<Civlian>& t);
};

class CivilianGenerator : public Component {
public:
    std::vector<Civlian> civlian;
    std::vector<Ref<SceneObject>> civilianInstanceList;

    void Spawn();
    void OnFlee();
    static void Describe(TypeBuilder<CivilianGenerator>& t);

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    // Set on the first arrival and not cleared again, so the trigger spawns once.
    bool spawned_ = false;
};
