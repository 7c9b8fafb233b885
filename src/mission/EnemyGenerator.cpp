/*
 * Spawns a wave of characters once, when a starter enters the volume or a call asks for it, and
 * closes the wave when the NPC manager reports it complete. Begin guards against a second start
 * and leads to SpawnEnemy, which draws an id for each entry, creates the character, fits it to the
 * level's difficulty and registers it with the manager. That registry links the two halves: the
 * manager's completion event leads to OnComplete and, after a delay, to OnCompleteWave, which
 * raises the closing events and switches the generator off. Meanwhile a routine plays the wave's
 * voice clips.
 */
#include "mission/EnemyGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "damage/CharacterDamage.h"
#include "data/DifficultyTable.h"
#include "menus/LevelselectionManager.h"
#include "mission/NPCManager.h"
#include "mission/TagTrigger.h"
#include "npc/EnemyBehavior.h"
#include "npc/INPCSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RandomStream.h"
#include "platform/physics/Collider.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(Enemy)
NF_REGISTER(EnemyGenerator)

void Enemy::Describe(TypeBuilder<Enemy>& t) {
    t.Field("enemyTemplate", &Enemy::enemyTemplate)
        .Field("spawnPosition", &Enemy::spawnPosition)
        .Field("wayPoint", &Enemy::wayPoint)
        .Field("percentHealth", &Enemy::percentHealth)
        .Field("canSpeak", &Enemy::canSpeak)
        .Field("spawnParent", &Enemy::spawnParent)
        .Field("isStationary", &Enemy::isStationary)
        .Field("difficulty", &Enemy::difficulty);
}

void EnemyGenerator::Describe(TypeBuilder<EnemyGenerator>& t) {
    using E = EnemyGenerator;
    t.Field("enemy", &E::enemy)
        .Field("triggerTag", &E::triggerTag)
        .Field("enableObjects", &E::enableObjects)
        .Field("disableObjects", &E::disableObjects)
        .Field("onCompleteEnableObjects", &E::onCompleteEnableObjects)
        .Field("onCompleteDisableObjects", &E::onCompleteDisableObjects)
        .Field("onSpawnEvent", &E::onSpawnEvent)
        .Field("onCompleteEvent", &E::onCompleteEvent)
        .Field("actionEvent", &E::actionEvent)
        .Field("onCompleteDelay", &E::onCompleteDelay)
        .Field("dialoguesData", &E::dialoguesData)
        .State("characterID", &E::characterID)
        .State("enemyInstance", &E::enemyInstance)
        .State("audioSource", &E::audioSource)
        .State("dialogIndex", &E::dialogIndex)
        .Op("OnPublicSpawn", &E::OnPublicSpawn)
        .Op("SpawnEnemy", &E::SpawnEnemy)
        .Op("OnComplete", &E::OnComplete)
        .Op("OnCompleteWave", &E::OnCompleteWave);
}

// A fixed seed: the same run spawns the same ids, so a recorded game replays alike.
int EnemyGenerator::DrawCharacterId() {
    // Being static, the stream is shared by all generators, so a second wave continues the
    // sequence instead of repeating the first wave's ids.
    static RandomStream rng{0x9f0d};
    // Both ends are included, which gives 888 possible ids. The loop below ends only while at
    // least one of them is free.
    std::uniform_int_distribution<int> pick(111, 998);
    const NPCManager* npcs = NPCManager::Instance;
    for (;;) {
        const int id = pick(rng.engine());
        // Two characters with one id would let one death remove the other's entry.
        if (!npcs || std::find(npcs->npcIDList.begin(), npcs->npcIDList.end(), id) == npcs->npcIDList.end()) return id;
    }
}

namespace {
const DifficultyLevel& LevelRow() { return DifficultyTable::Shipped().Row(LevelselectionManager::currentLevel); }
}  // namespace

// Scales the authored health by the level's percentage, rounds it and keeps it at 1 or more. At 90
// percent, 55 becomes 49.5 and so 50; at 40 percent, 1 becomes 0.4, rounds to 0 and is raised to
// 1.
int EnemyGenerator::LevelHealth(int authored) {
    return std::max(1, static_cast<int>(std::lround(authored * LevelRow().soldierHealth / 100.0)));
}

// Guns only: a grenade's throw is sized by the distance, not scattered.
void EnemyGenerator::ApplyLevel(SceneObject& spawned, int authoredHealth) {
    // Characters without an EnemyBehavior keep their authored health and aim, whatever the level.
    if (!spawned.GetComponent<EnemyBehavior>()) return;
    if (auto* health = spawned.GetComponent<CharacterDamage>()) health->SetHealth(LevelHealth(authoredHealth));
    // Spread is divided by accuracy, so a lower accuracy scatters more: 0.5 turns a spread of 3
    // into 6. The value in the table must not be zero.
    const float accuracy = LevelRow().accuracy;
    for (WeaponBehavior* w : spawned.GetComponentsInChildren<WeaponBehavior>(true))
        if (!w->throwTemplate) w->bulletSpread /= accuracy;
}

// Creates one character and hands its id and settings to it, but does not register it; that is
// left to the caller. Without a spawn point it appears at the origin, unrotated. Returns null when
// the template yields no object.
SceneObject* EnemyGenerator::SpawnCharacter(const TemplateRef& tmpl, Transform* at, int id, Transform* wayPoint,
                                            int percentHealth, bool canSpeak) {
    const glm::vec3 position = at ? at->position() : glm::vec3(0);
    const glm::quat rotation = at ? at->rotation() : glm::quat(1, 0, 0, 0);
    SceneObject* copy = Instantiate(tmpl, position, rotation);
    if (!copy) return nullptr;
    // The registry matches deaths by the id on the character's health.
    if (auto* health = copy->GetComponent<CharacterDamage>()) health->characterID = id;
    // Every component on the root that implements INPCSetting receives the same values. Components
    // on child objects are not visited.
    for (const auto& c : copy->components())
        if (auto* setting = dynamic_cast<INPCSetting*>(c.get())) setting->InitialSetting(id, wayPoint, percentHealth, canSpeak);
    return copy;
}

void EnemyGenerator::OnTriggerEnter(Collider& other) {
    static const char* const kStarters[] = {"Player", "PlayerVehicle", "kiesha"};
    const std::string& tag = other.gameObject().tag;
    // The tags in triggerTag add to the three built-in starters and do not replace them.
    const bool starter = std::find(std::begin(kStarters), std::end(kStarters), tag) != std::end(kStarters) ||
                         std::find(triggerTag.begin(), triggerTag.end(), tag) != triggerTag.end();
    if (starter) Begin();
}

void EnemyGenerator::OnPublicSpawn() { Begin(); }

void EnemyGenerator::Begin() {
    // A started wave never restarts, whether its volume or a call started it.
    if (started_) return;
    // Set before anything is spawned, so an event raised during the spawn that leads back here
    // finds the wave already started.
    started_ = true;
    SpawnEnemy();
    ::SwitchObjects(enableObjects, disableObjects);
    onSpawnEvent.Invoke();
    // Only the colliders go off. The object itself stays active, as it still has to play the
    // voices and wait for the wave to end.
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
}

void EnemyGenerator::SpawnEnemy() {
    NPCManager* npcs = NPCManager::Instance;
    if (npcs) {
        // SpawnEnemy can also be called by name, past the guard in Begin. Unsubscribing first
        // leaves one subscription however often it runs, so the completion is not handled twice.
        npcs->OnCompleteWaveEvent.Unsubscribe(this);
        npcs->OnCompleteWaveEvent.Subscribe(this, [this] { OnComplete(); });
    }
    for (const Enemy& e : enemy) {
        characterID = DrawCharacterId();
        SceneObject* copy = SpawnCharacter(e.enemyTemplate, e.spawnPosition.get(), characterID, e.wayPoint.get(),
                                           e.percentHealth, e.canSpeak);
        // An entry that yields no character is skipped before registration, so the manager never
        // waits for the death of something that does not exist.
        if (!copy) continue;
        // Comes after SpawnCharacter because that passes on the unscaled health; the level's value
        // has to be the last one set.
        ApplyLevel(*copy, e.percentHealth);
        // Soldiers spawned aboard a vehicle or at a gun ride with it.
        if (Transform* parent = e.spawnParent.get()) copy->transform().SetParent(parent);
        enemyInstance = copy;
        // Registered inside the loop, so the next draw already sees this id as taken.
        if (npcs) npcs->Add(characterID, copy);
    }
    if (!dialoguesData || dialoguesData->GetAudioClipCount() == 0) return;
    if (!audioSource) {
        audioSource = gameObject().AddComponent<AudioSource>();
        audioSource->playOnAwake = false;
        audioSource->volume = 0.7f;
        audioSource->spatialBlend = 0.7f;
    }
    // A second spawn while the voices still run keeps the one routine, so clips do not overlap
    // from two loops.
    if (!voices_.running()) voices_.Start(this, Voices());
}

Routine EnemyGenerator::Voices() {
    for (;;) {
        // The wait comes first, so the opening clip is heard 4 seconds after the spawn. With three
        // clips the order is 0, 1, 2 and then 0 again.
        co_await WaitForSeconds(4);
        const int count = dialoguesData ? dialoguesData->GetAudioClipCount() : 0;
        if (count == 0) co_return;
        // Brings a stored index back into range if the clip list is now shorter than when it was
        // saved.
        if (dialogIndex >= count) dialogIndex = 0;
        if (AudioSource* s = audioSource.get()) s->PlayOneShot(dialoguesData->GetAudioClip(dialogIndex));
        dialogIndex = (dialogIndex + 1) % count;
    }
}

void EnemyGenerator::OnComplete() {
    // The manager's event is shared, so staying subscribed would let a later wave's end complete
    // this generator again.
    if (NPCManager* npcs = NPCManager::Instance) npcs->OnCompleteWaveEvent.Unsubscribe(this);
    Invoke("OnCompleteWave", onCompleteDelay);
}

void EnemyGenerator::OnCompleteWave() {
    voices_.Stop();
    onCompleteEvent.Invoke();
    // Both the manager and the last character may be absent, in which case the event receives a
    // null transform.
    SceneObject* last = NPCManager::Instance ? NPCManager::Instance->GetLastNPC() : nullptr;
    actionEvent.Invoke(0.5f, 55, true, last ? &last->transform() : nullptr);
    ::SwitchObjects(onCompleteEnableObjects, onCompleteDisableObjects);
    // Comes last, so the closing events and switches run while the generator is still active.
    gameObject().SetActive(false);
}
