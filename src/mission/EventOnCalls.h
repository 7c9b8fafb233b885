#pragma once
// Raises its event on the call that brings its counter to zero, e.g. once both of two doors are open.
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class EventOnCalls : public Component {
public:
    int remainingCallForEvent = 2;
    EventList<> actionEvent;
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;

    void CallForEvent();
    static void Describe(TypeBuilder<EventOnCalls>& t);

private:
    bool done_ = false;
};
