#pragma once
// On a cutscene object: events raised when the cutscene starts and when it completes.
#include "platform/Events.h"
#include "platform/Reflect.h"
#include "platform/Scene.h"

class TimelineEvent : public Component {
public:
    EventList<> OnCutsceneStartEvent;
    EventList<> OnCutsceneCompleteEvent;
    static void Describe(TypeBuilder<TimelineEvent>& t);
};
