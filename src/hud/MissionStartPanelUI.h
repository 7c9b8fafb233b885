#pragma once
// The mission briefing panel's labels.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class MissionStartPanelUI : public Component {
public:
    Ref<Text> episodeText;
    Ref<Text> missionNameText;
    std::vector<Ref<Text>> objectivesText;
    Ref<SceneObject> objectivesPanel;
    Ref<SceneObject> midPanel;

    // The chapter is not shown; mission "0" means a level without an episode number.
    void SetMissionInfo(const std::string& chapter, const std::string& mission, const std::string& name,
                        const std::vector<std::string>& objectives);
    void SetNoMission();

    static void Describe(TypeBuilder<MissionStartPanelUI>& t);
};
