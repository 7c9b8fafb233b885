/*
 * Counts kills, headshots, blasts and destroyed targets, checks them against the current level's
 * objectives, and works out the gold earned. The kill methods announce pop-ups, credit
 * PrefsHandler and the gameData totals, and pass a running count to OnObjective, which marks an
 * objective completed and raises onObjectiveCompleted. Which level is current is set by
 * GetObjectiveType, so it has to run before events are reported. Two timed windows group kills
 * that come close together.
 */
#include "mission/SecObjectiveManager.h"

#include <algorithm>
#include <random>

#include "data/PrefsHandler.h"
#include "data/SingltonClass.h"
#include "mission/GameplayManager.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"
#include "platform/core/RandomStream.h"

NF_REGISTER(SecObjectiveManager)

void SecObjectiveManager::Describe(TypeBuilder<SecObjectiveManager>& t) {
    using S = SecObjectiveManager;
    t.Field("ObjectiveData", &S::ObjectiveData)
        .Field("popEvent", &S::popEvent)
        .State("headshots", &S::headshots)
        .State("multikills", &S::multikills)
        .State("killCount", &S::killCount)
        .State("currentChapterIndex", &S::currentChapterIndex)
        .State("currentLevelIndex", &S::currentLevelIndex)
        .State("noObjectives", &S::noObjectives)
        .Op("ResetObjectivesTypes", &S::ResetObjectivesTypes)
        .Op("SetNoObjectives", &S::SetNoObjectives)
        .Field("onObjectiveCompleted", &S::onObjectiveCompleted)
        .Op("OnObjective", &S::OnObjective)
        .Op("OnPrimaryObjective", &S::OnPrimaryObjective)
        .Op("OnKillCount", &S::OnKillCount)
        .Op("OnHeadshot", &S::OnHeadshot)
        .Op("OnExplosiveKill", &S::OnExplosiveKill)
        .Op("OnBarrelKill", &S::OnBarrelKill)
        .Op("OnTargetDestroyed", &S::OnTargetDestroyed);
}

// Indices outside the authored asset read as nothing rather than out of bounds.
ObjectiveText* SecObjectiveManager::Entry(int chapter, int level) {
    return ObjectiveData ? ObjectiveData->Find(chapter, level) : nullptr;
}

ObjectiveType* SecObjectiveManager::Objective(int chapter, int level, int objectiveIndex) {
    ObjectiveText* e = Entry(chapter, level);
    if (!e || objectiveIndex < 0 || objectiveIndex >= static_cast<int>(e->objectiveTypes.size())) return nullptr;
    return &e->objectiveTypes[static_cast<std::size_t>(objectiveIndex)];
}

std::string SecObjectiveManager::GetObjectiveDescription(int chapterIndex, int levelIndex, int objectiveIndex) {
    ObjectiveText* e = Entry(chapterIndex, levelIndex);
    if (!e || objectiveIndex < 0 || objectiveIndex >= static_cast<int>(e->ObjectiveTexts.size())) return {};
    return e->ObjectiveTexts[static_cast<std::size_t>(objectiveIndex)];
}

// More than a getter: it also makes this level the current one, even when the objective is not
// found. Chapter 2, level 3 is stored as 1 and 2, and the methods that use the current level add 1
// again before calling Entry.
std::string SecObjectiveManager::GetObjectiveType(int chapterNum, int levelNum, int objectiveIndex) {
    currentChapterIndex = chapterNum - 1;
    currentLevelIndex = levelNum - 1;
    ObjectiveType* o = Objective(chapterNum, levelNum, objectiveIndex);
    return o ? TypeName(o->objectiveType) : std::string();
}

std::string SecObjectiveManager::GetObjectiveName(int chapterIndex, int levelIndex, int objectiveIndex) {
    ObjectiveType* o = Objective(chapterIndex, levelIndex, objectiveIndex);
    return o ? o->objectiveName : std::string();
}

int SecObjectiveManager::GetObjectiveCount(int chapterIndex, int levelIndex, int objectiveIndex) {
    ObjectiveType* o = Objective(chapterIndex, levelIndex, objectiveIndex);
    return o ? o->objectiveCount : 0;
}

// Completion is kept in the ObjectiveData entries, so it has to be cleared here before a level's
// objectives can complete again.
void SecObjectiveManager::ResetObjectivesTypes() {
    if (ObjectiveText* e = Entry(currentChapterIndex + 1, currentLevelIndex + 1))
        for (ObjectiveType& o : e->objectiveTypes) o.isCompleted = false;
}

void SecObjectiveManager::SetNoObjectives() { noObjectives = true; }

// Only the first objective of a kind can ever complete.
void SecObjectiveManager::OnObjective(int objectiveType, int countCheck) {
    ObjectiveText* e = Entry(currentChapterIndex + 1, currentLevelIndex + 1);
    if (!e) return;
    for (std::size_t i = 0; i < e->objectiveTypes.size(); ++i) {
        ObjectiveType& o = e->objectiveTypes[i];
        if (static_cast<int>(o.objectiveType) != objectiveType) continue;
        // countCheck is a total so far, not a step. With objectiveCount 3, totals 1 and 2 do
        // nothing, 3 completes and raises the event, and 4 is passed over because isCompleted is
        // set.
        if (!o.isCompleted && countCheck >= o.objectiveCount) {
            o.isCompleted = true;
            onObjectiveCompleted.Invoke(static_cast<int>(i));
        }
        return;
    }
}

void SecObjectiveManager::OnPrimaryObjective() { OnObjective(static_cast<int>(Type::Primary), 1); }

void SecObjectiveManager::Pop(PopEventType kind, const std::string& text) {
    // Picked by the enum's numeric value, so the order must match PopEventType.
    static const char* const names[] = {"KillCount", "XP", "KillType"};
    popEvent.Invoke(names[static_cast<int>(kind)], text);
}

void SecObjectiveManager::OnKillCount() {
    if (noObjectives) return;
    ++killCount;
    Pop(PopEventType::XP, "20");
    static const char* const names[] = {"Enemy Kill", "Double Kill", "Triple Kill", "Killer", "Maniac", "Legendary"};
    std::string name;
    // Kills 1 to 6 of a window take the names in order; from the 7th on, one of the last three,
    // index 3 to 5, is drawn.
    if (killCount <= 6) {
        name = names[killCount - 1];
    } else {
        static RandomStream rng{20270412u};  // seeded: a headless run pops the same names every time
        name = names[3 + std::uniform_int_distribution<int>(0, 2)(rng.engine())];
    }
    Pop(PopEventType::KillCount, name);
    // Only the first kill opens the window and later ones do not extend it: kills at 0, 4 and 7
    // seconds make a window of two and then a new one.
    if (killCount == 1) window_.Start(this, MultiKillWindow());
    if (PrefsHandler* p = PrefsHandler::instance) {
        p->BodyShotTemp += 15;
        p->levelXP += 10;
    }
    if (SingltonClass::Instance) RecordRanges::Grant(SingltonClass::Instance->gameData.totalEnemyKills, 1);
    // Judged by the weapon held when the kill is reported. longGunKills_ is separate from
    // killCount, which the window resets.
    if (LongGunInHand()) OnObjective(static_cast<int>(Type::Weapon), ++longGunKills_);
}

// "The rifle" of a Weapon objective is the player's long gun, whichever kind the level gives him: on
// the sniper mission it is the sniper rifle, or the objective could never be met.
bool SecObjectiveManager::LongGunInHand() {
    // With no mission, player, inventory or selected weapon the answer is false, so the kill is
    // not counted for the Weapon objective.
    GameplayManager* mission = GameplayManager::Instance;
    SceneObject* player = mission ? mission->mainPlayer.get() : nullptr;
    CharacterInventory* inventory = player ? player->GetComponent<CharacterInventory>() : nullptr;
    WeaponBehavior* w = inventory ? inventory->GetSelectedWeapon() : nullptr;
    if (!w) return false;
    using K = WeaponType;
    return w->weaponType == K::Rifle || w->weaponType == K::Shotgun || w->weaponType == K::Sniper;
}

void SecObjectiveManager::OnHeadshot() {
    if (noObjectives) return;
    ++headshots;
    Pop(PopEventType::KillType, "Headshot x " + std::to_string(headshots));
    OnObjective(static_cast<int>(Type::Headshot), headshots);
    if (PrefsHandler* p = PrefsHandler::instance) {
        p->HeadshotTemp += 25;
        p->levelXP += 20;
    }
    if (SingltonClass::Instance) RecordRanges::Grant(SingltonClass::Instance->gameData.totalHeadShots, 1);
}

void SecObjectiveManager::OnExplosiveKill() {
    if (noObjectives) return;
    if (PrefsHandler* p = PrefsHandler::instance) p->ExplosivekillTemp += 20;
    if (SingltonClass::Instance) RecordRanges::Grant(SingltonClass::Instance->gameData.totalExplosiveKills, 1);
    Pop(PopEventType::KillType, "Explosive Kill");
    CountBlastKill();
}

// Kills of one blast land within a few frames of each other: they count together.
void SecObjectiveManager::CountBlastKill() {
    // Each kill reports the total so far, so an objective of 3 completes on the third kill without
    // waiting for the window to close.
    if (++blastKills_ == 1) blastWindow_.Start(this, BlastWindow());
    OnObjective(static_cast<int>(Type::Grenade), blastKills_);
}

void SecObjectiveManager::OnBarrelKill() {
    if (noObjectives) return;
    if (PrefsHandler* p = PrefsHandler::instance) p->ExplosivekillTemp += 20;
    if (SingltonClass::Instance) SingltonClass::Instance->gameData.totalExplosiveKills += 1;
    Pop(PopEventType::KillType, "Barrel Kill");
    OnObjective(static_cast<int>(Type::BarrelKill), ++barrelKills_);
    // Barrels feed the blast count too when the level's first Grenade objective has this name;
    // otherwise they count only towards BarrelKill.
    if (FirstNamed(static_cast<int>(Type::Grenade), "explosion")) CountBlastKill();
}

void SecObjectiveManager::OnTargetDestroyed(const std::string& objectiveName) {
    if (noObjectives) return;
    // Each name has its own count, starting at 0 when first seen, so two drones and a helicopter
    // give 2 and 1.
    const int count = ++destroyed_[objectiveName];
    if (SingltonClass* data = SingltonClass::Instance) {
        if (objectiveName == "drone") RecordRanges::Grant(data->gameData.totalDroneDestroy, 1);
        if (objectiveName == "helicopter") RecordRanges::Grant(data->gameData.totalHelicopterDestroy, 1);
    }
    // OnObjective matches by type alone, so without the name check helicopters could complete an
    // objective meant for drones.
    if (FirstNamed(static_cast<int>(Type::Destroy), objectiveName)) OnObjective(static_cast<int>(Type::Destroy), count);
}

// Looks at the same entry OnObjective would pick, the first of the type; a later one with the
// right name does not count.
bool SecObjectiveManager::FirstNamed(int type, const std::string& name) {
    ObjectiveText* e = Entry(currentChapterIndex + 1, currentLevelIndex + 1);
    if (!e) return false;
    const auto first = std::find_if(e->objectiveTypes.begin(), e->objectiveTypes.end(),
                                    [type](const ObjectiveType& o) { return static_cast<int>(o.objectiveType) == type; });
    return first != e->objectiveTypes.end() && first->objectiveName == name;
}

Routine SecObjectiveManager::BlastWindow() {
    co_await WaitForSeconds(1);
    blastKills_ = 0;
}

// The percentage is the count: ending with 80 meets an objectiveCount of 75. Unlike the kill
// methods, this does not look at noObjectives.
void SecObjectiveManager::OnHealthAtEnd(int percent) { OnObjective(static_cast<int>(Type::HealthPercent), percent); }

int SecObjectiveManager::CompletedCount() {
    ObjectiveText* e = Entry(currentChapterIndex + 1, currentLevelIndex + 1);
    if (!e) return 0;
    return static_cast<int>(std::count_if(e->objectiveTypes.begin(), e->objectiveTypes.end(),
                                          [](const ObjectiveType& o) { return o.isCompleted; }));
}

int SecObjectiveManager::ObjectiveReward() {
    ObjectiveText* e = Entry(currentChapterIndex + 1, currentLevelIndex + 1);
    if (!e || e->objectiveTypes.empty()) return 0;
    const long long all = static_cast<long long>(e->objectiveTypes.size());
    // Multiplied before dividing, so the share is not lost to rounding, and in 64 bits, so the
    // product cannot overflow. Gold 500 with 2 of 3 completed pays 333; negative Gold counts as 0.
    return static_cast<int>(static_cast<long long>(std::max(e->Gold, 0)) * CompletedCount() / all);
}

Routine SecObjectiveManager::MultiKillWindow() {
    co_await WaitForSeconds(6);
    // Checked once, as the window closes: three kills or seven both add a single multikill.
    if (killCount > 2) {
        ++multikills;
        OnObjective(static_cast<int>(Type::MultiKill), multikills);
    }
    // Back to 0 so that the next kill is number 1 again and opens a new window.
    killCount = 0;
}
