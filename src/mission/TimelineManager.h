#pragma once
// Plays the mission's cutscenes and hands control back to the mission controller. A cutscene is a scene
// object whose activation plays it; the cutscene reports its end through OnCutsceneEnd (bound to its
// last signal, or to the skip button).
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

struct TimelineInfo {
    Ref<SceneObject> timelineObj;
    EventList<> startTimelineEvent;
    EventList<> stopTimelineEvent;
    bool keepEnableOnEnd = false;  // authored, not read
    static void Describe(TypeBuilder<TimelineInfo>& t);
};

class TimelineManager : public Component {
public:
    std::vector<TimelineInfo> fps_timelines;
    std::vector<TimelineInfo> skits_timelines;
    Ref<SceneObject> skipBtn;
    Ref<SceneObject> timelineAssets;
    Ref<SceneObject> cutsceneCam;
    Ref<SceneObject> mainCam;
    int index = 0;
    bool isEndingScene = false;
    bool isOpenedTimeline = false;

    void ActivateTimeline(int timelineIndex);
    void StopTimeline();
    void OnCutsceneEnd();
    void EnableSkipButton(bool status);
    void IsEndingCutscene(bool endingScene);
    void IsOpenTimeline();
    void ActivateCutsceneCamera();
    void DeactivateCutsceneCamera();
    void ActivateSkit(int timelineIndex);
    void DelayedSidable();

    static void Describe(TypeBuilder<TimelineManager>& t);

private:
    TimelineInfo* Current();
    Routine NextFrameSidable();
};
