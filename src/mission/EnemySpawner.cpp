/*
 * Puts one randomly picked template on each set spawn point, tunes the copy to the campaign level
 * through EnemyGenerator, and raises the spawn event once after the loop. SpawnEnemy and
 * EnableDisableObjects are registered as separate Ops and neither calls the other, so the objects
 * switch only when that is asked for.
 */
#include "mission/EnemySpawner.h"

#include <random>

#include "damage/CharacterDamage.h"
#include "mission/EnemyGenerator.h"
#include "mission/TagTrigger.h"
#include "platform/physics/Rigidbody.h"

NF_REGISTER(EnemySpawner)

void EnemySpawner::Describe(TypeBuilder<EnemySpawner>& t) {
    using E = EnemySpawner;
    t.Field("enemyTemplates", &E::enemyTemplates)
        .Field("spawnPositions", &E::spawnPositions)
        .Field("scale", &E::scale)
        .Field("stationary", &E::stationary)
        .Field("enableObjects", &E::enableObjects)
        .Field("disableObjects", &E::disableObjects)
        .Field("onSpawnEvent", &E::onSpawnEvent)
        .Field("alarmedEnemy", &E::alarmedEnemy)
        .Field("difficulty", &E::difficulty)
        .Field("coverRegion", &E::coverRegion)
        .Op("SpawnEnemy", &E::SpawnEnemy)
        .Op("EnableDisableObjects", &E::EnableDisableObjects);
}

void EnemySpawner::SpawnEnemy() {
    if (enemyTemplates.empty()) return;
    // Static with a fixed seed: spawners share one sequence, so the picks repeat from run to run
    // as long as the calls come in the same order.
    static std::mt19937 rng{0x5a17};
    std::uniform_int_distribution<std::size_t> pick(0, enemyTemplates.size() - 1);
    for (auto& at : spawnPositions) {
        if (!at) continue;
        SceneObject* copy = Instantiate(enemyTemplates[pick(rng)], at->position(), at->rotation());
        if (!copy) continue;
        if (auto* health = copy->GetComponent<CharacterDamage>()) EnemyGenerator::ApplyLevel(*copy, health->maxHealth);
        copy->transform().SetLocalScale(copy->transform().localScale() + glm::vec3(scale));
        if (stationary)
            if (auto* body = copy->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
    onSpawnEvent.Invoke();
}

void EnemySpawner::EnableDisableObjects() { SwitchObjects(enableObjects, disableObjects); }
