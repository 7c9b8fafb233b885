#pragma once
// Fires its event once, at the first touch (or left click) of the component's life.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class SwipeChecker : public Component {
public:
    EventList<> onSwipeEvent;
    bool pressed = false;

    static void Describe(TypeBuilder<SwipeChecker>& t);

protected:
    void Update() override;
};
