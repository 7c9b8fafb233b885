#pragma once
// Raises `onEnable` each time its object is shown, or `delay` seconds of game time later (hidden
// before then, it does not): lets a panel's data start what goes with it (the death panel's sting,
// the result screen's fanfare, a timed end) without code of its own.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class OnEnableEvents : public Component {
public:
    EventList<> onEnable;
    float delay = 0;
    static void Describe(TypeBuilder<OnEnableEvents>& t);

protected:
    void OnEnable() override;

private:
    Routine Later();
    RoutineSlot later_;
};
