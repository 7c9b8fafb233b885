#pragma once
// Keeps score of one mission: the level's secondary objectives, kill reports turned into pop-ups,
// reward tallies and lifetime statistics, and multi-kills (three or more kills within six seconds).
#include <map>
#include <string>

#include "data/MissionObjectives.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class SecObjectiveManager : public Component {
public:
    enum class PopEventType { KillCount = 0, XP = 1, KillType = 2 };

    AssetRef<MissionObjectives> ObjectiveData;
    // Pop-up kind (a PopEventType name) and text, for the HUD.
    EventList<std::string, std::string> popEvent;
    // Position of an objective of the level that has just been met (for the HUD's objective rows).
    EventList<int> onObjectiveCompleted;
    int headshots = 0;
    int multikills = 0;
    int killCount = 0;
    int currentChapterIndex = 0;
    int currentLevelIndex = 0;
    bool noObjectives = false;

    // Chapter and level numbers count from 1.
    std::string GetObjectiveDescription(int chapterIndex, int levelIndex, int objectiveIndex);
    std::string GetObjectiveType(int chapterNum, int levelNum, int objectiveIndex);
    std::string GetObjectiveName(int chapterIndex, int levelIndex, int objectiveIndex);
    int GetObjectiveCount(int chapterIndex, int levelIndex, int objectiveIndex);
    void ResetObjectivesTypes();
    void SetNoObjectives();
    void OnObjective(int objectiveType, int countCheck);
    void OnPrimaryObjective();
    void OnKillCount();
    void OnHeadshot();
    void OnExplosiveKill();
    // An enemy caught in a barrel's blast: the mission's barrel kills, and the kills of one blast for a
    // Grenade objective named "explosion" (one named "grenade" counts grenades only).
    void OnBarrelKill();
    // A destroyed target (a drone, ...) named as the level's Destroy objective names what it counts.
    void OnTargetDestroyed(const std::string& objectiveName);
    // The player's health at the win, in percent of the maximum.
    void OnHealthAtEnd(int percent);
    // Objectives of the tracked level met so far.
    int CompletedCount();
    // The gold the objectives met so far pay: the level's listed gold, shared out over its objectives.
    int ObjectiveReward();

    static void Describe(TypeBuilder<SecObjectiveManager>& t);

private:
    static bool LongGunInHand();
    ObjectiveText* Entry(int chapter, int level);
    ObjectiveType* Objective(int chapter, int level, int objectiveIndex);
    void Pop(PopEventType kind, const std::string& text);
    Routine MultiKillWindow();
    Routine BlastWindow();
    void CountBlastKill();
    // The level's first objective of this kind is named `name`.
    bool FirstNamed(int type, const std::string& name);
    RoutineSlot window_;
    RoutineSlot blastWindow_;
    int blastKills_ = 0;  // explosive kills of the blast going on
    int barrelKills_ = 0;  // this mission's
    int longGunKills_ = 0;  // this mission's, with a rifle, shotgun or sniper rifle in hand
    std::map<std::string, int> destroyed_;  // targets destroyed this mission, by objective name
};
