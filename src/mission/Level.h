#pragma once
// One campaign level's definition, placed in its mission scene.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class SecObjectiveManager;

// chapterNo and missionNo together select the objectives that Level looks up, so a wrong pair
// brings in another mission's texts.
struct MissionInfo {
    int chapterNo = 1;
    int missionNo = 1;
    std::string missionName;
    static void Describe(TypeBuilder<MissionInfo>& t);
};

struct PlayerStats {
    bool allowEffectPlayerStats = false;
    int playerWalkSpeed = 0;
    int playerRunSpeed = 0;
    bool ManualHealth = false;
    int PlayerHealth = 0;
    int MAXHealth = 0;
    static void Describe(TypeBuilder<PlayerStats>& t);
};

// One stage of the primary objective: done when every target name has been reported. While it is the
// current stage the HUD shows its one-line objective and a marker on `markerTarget` (none: no marker).
struct MiniObjective {
    std::vector<std::string> targets;
    std::string objectiveText;
    Ref<Transform> markerTarget;
    static void Describe(TypeBuilder<MiniObjective>& t);
    // Why the authored stage cannot be shown as it is; empty when it can.
    static std::string Problem(const std::string& objectiveText, bool hasMarker);
};

// A stage is read as any record, then held to being one line, with words wherever a marker points.
template <>
struct Codec<MiniObjective> {
    static void Write(const MiniObjective& v, JsonValue& o, const WriteContext& ctx) {
        o = Registry::Of<MiniObjective>().Write(&v, ctx);
    }
    static void Read(MiniObjective& v, const JsonValue& j, ReadContext& c) {
        Registry::Of<MiniObjective>().Read(&v, j, c, c.strictKeys);
        auto marker = j.find("markerTarget");
        std::string problem = MiniObjective::Problem(v.objectiveText, marker != j.end() && !marker->is_null());
        if (problem.empty()) return;
        FieldScope scope(c, "objectiveText");
        c.Fail(problem);
    }
};

// Filled by GetMissionObjectives, so values set by hand last only until that call.
struct MissionObjectiveInfo {
    std::string description;
    std::string objectiveType;
    std::string name;
    int amount = 0;
    static void Describe(TypeBuilder<MissionObjectiveInfo>& t);
};

class Level : public Component {
public:
    // Run-time progress rather than set-up; described as State, unlike the other members.
    int objectivesIndex = 0;
    MissionInfo missionInfo;
    Ref<Transform> playerPosition;
    Ref<Transform> playerWayPoint;
    TemplateRef allyTemplate1;
    Ref<Transform> allyPosition1;
    Ref<Transform> allyWaypoint1;
    TemplateRef allyTemplate2;
    Ref<Transform> allyPosition2;
    Ref<Transform> allyWaypoint2;
    PlayerStats playerStats;
    std::vector<MiniObjective> miniObjectives;
    // Needs one entry per objective before GetMissionObjectives runs: an empty list gives an empty
    // briefing.
    std::vector<MissionObjectiveInfo> missionObjectives;
    bool ignoreIntro = false;
    std::string alternateIntro;
    bool isMultipleSceneLevel = false;
    std::string nextSceneName;
    bool isPeacefulArea = false;
    bool isPlayerImmortal = false;
    bool cutsceneOnStart = false;
    bool cutsceneOnEnd = false;
    int startTimelineIndex = 0;
    int endTimelineIndex = 0;
    int levelReward = 100;
    std::vector<std::string> disableSpecificControls;

    // Fills missionObjectives from the objectives asset and returns the descriptions for the briefing.
    std::vector<std::string> GetMissionObjectives(SecObjectiveManager* secObjectiveManager);

    static void Describe(TypeBuilder<Level>& t);
};
