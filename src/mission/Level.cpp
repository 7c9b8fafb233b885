/*
 * Describes a level's data to the registry by field name, checks the wording of an objective stage
 * and fills in the briefing's objectives. The Describe functions list the members that stored data
 * can set. MiniObjective::Problem is called by the stage's Codec in the header while a level is
 * being read, so a stage that cannot be shown is reported at load time. GetMissionObjectives works
 * later, on a loaded level, and needs the objectives manager to supply the texts.
 */
#include "mission/Level.h"

#include "mission/SecObjectiveManager.h"

NF_REGISTER(MissionInfo)
NF_REGISTER(PlayerStats)
NF_REGISTER(MiniObjective)
NF_REGISTER(MissionObjectiveInfo)
NF_REGISTER(Level)

void MissionInfo::Describe(TypeBuilder<MissionInfo>& t) {
    // The quoted names are the keys used in stored data, so renaming one means changing that data
    // too.
    t.Field("chapterNo", &MissionInfo::chapterNo)
        .Field("missionNo", &MissionInfo::missionNo)
        .Field("missionName", &MissionInfo::missionName);
}

void PlayerStats::Describe(TypeBuilder<PlayerStats>& t) {
    t.Field("allowEffectPlayerStats", &PlayerStats::allowEffectPlayerStats)
        .Field("playerWalkSpeed", &PlayerStats::playerWalkSpeed)
        .Field("playerRunSpeed", &PlayerStats::playerRunSpeed)
        .Field("ManualHealth", &PlayerStats::ManualHealth)
        .Field("PlayerHealth", &PlayerStats::PlayerHealth)
        .Field("MAXHealth", &PlayerStats::MAXHealth);
}

void MiniObjective::Describe(TypeBuilder<MiniObjective>& t) {
    t.Field("targets", &MiniObjective::targets)
        .Field("objectiveText", &MiniObjective::objectiveText)
        .Field("markerTarget", &MiniObjective::markerTarget);
}

std::string MiniObjective::Problem(const std::string& objectiveText, bool hasMarker) {
    // Tested first and for every stage, with or without a marker: "Hold the gate\nThen leave" is
    // refused either way.
    if (objectiveText.find_first_of("\r\n") != std::string::npos)
        return "the objective is shown on one line; it may not break";
    // An empty text and one made only of spaces both count as blank; a tab does not. A blank line
    // is refused only with a marker, so a stage with neither text nor marker passes.
    const bool blank = objectiveText.find_first_not_of(' ') == std::string::npos;
    if (hasMarker && blank) return "a stage with a marker needs its objective line, to say what the marker is";
    return {};
}

void MissionObjectiveInfo::Describe(TypeBuilder<MissionObjectiveInfo>& t) {
    t.Field("description", &MissionObjectiveInfo::description)
        .Field("objectiveType", &MissionObjectiveInfo::objectiveType)
        .Field("name", &MissionObjectiveInfo::name)
        .Field("amount", &MissionObjectiveInfo::amount);
}

void Level::Describe(TypeBuilder<Level>& t) {
    // A member added to Level has to be listed here as well, or stored data cannot set it. The
    // progress index is the one entry declared as State and not as Field.
    t.State("objectivesIndex", &Level::objectivesIndex)
        .Field("missionInfo", &Level::missionInfo)
        .Field("playerPosition", &Level::playerPosition)
        .Field("playerWayPoint", &Level::playerWayPoint)
        .Field("allyTemplate1", &Level::allyTemplate1)
        .Field("allyPosition1", &Level::allyPosition1)
        .Field("allyWaypoint1", &Level::allyWaypoint1)
        .Field("allyTemplate2", &Level::allyTemplate2)
        .Field("allyPosition2", &Level::allyPosition2)
        .Field("allyWaypoint2", &Level::allyWaypoint2)
        .Field("playerStats", &Level::playerStats)
        .Field("miniObjectives", &Level::miniObjectives)
        .Field("missionObjectives", &Level::missionObjectives)
        .Field("ignoreIntro", &Level::ignoreIntro)
        .Field("alternateIntro", &Level::alternateIntro)
        .Field("isMultipleSceneLevel", &Level::isMultipleSceneLevel)
        .Field("nextSceneName", &Level::nextSceneName)
        .Field("isPeacefulArea", &Level::isPeacefulArea)
        .Field("isPlayerImmortal", &Level::isPlayerImmortal)
        .Field("cutsceneOnStart", &Level::cutsceneOnStart)
        .Field("cutsceneOnEnd", &Level::cutsceneOnEnd)
        .Field("startTimelineIndex", &Level::startTimelineIndex)
        .Field("endTimelineIndex", &Level::endTimelineIndex)
        .Field("levelReward", &Level::levelReward)
        .Field("disableSpecificControls", &Level::disableSpecificControls);
}

std::vector<std::string> Level::GetMissionObjectives(SecObjectiveManager* sec) {
    std::vector<std::string> descriptions;
    // Without a manager the entries keep whatever they already hold, and the briefing gets an
    // empty list.
    if (!sec) return descriptions;
    const int chapter = missionInfo.chapterNo;
    const int mission = missionInfo.missionNo;
    // The level's own list fixes how many objectives there are: three entries ask the manager for
    // positions 0, 1 and 2 of this chapter and mission. The manager adds no entries of its own.
    for (std::size_t i = 0; i < missionObjectives.size(); ++i) {
        const int at = static_cast<int>(i);
        // A reference, so the texts land in the level itself and not only in the returned list. A
        // second call overwrites the entries and does not append to them.
        MissionObjectiveInfo& o = missionObjectives[i];
        o.description = sec->GetObjectiveDescription(chapter, mission, at);
        o.objectiveType = sec->GetObjectiveType(chapter, mission, at);
        o.name = sec->GetObjectiveName(chapter, mission, at);
        o.amount = sec->GetObjectiveCount(chapter, mission, at);
        descriptions.push_back(o.description);
    }
    // Called once, after the loop has copied every type out of the manager; it also runs when the
    // level lists no objectives.
    sec->ResetObjectivesTypes();
    return descriptions;
}
