#pragma once
// On a cutscene object: events raised when the cutscene starts and when it completes.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class TimelineEvent : public Component {
public:
    EventList<> OnCutsceneStartEvent;
    EventList<> OnCutsceneCompleteEvent;
    static void Describe(TypeBuilder<TimelineEvent>& t);
};
