#pragma once
// Raises `onEnable` each time its object is shown: lets a panel's data start what goes with it (the
// death panel's sting, the result screen's fanfare) without code of its own.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class OnEnableEvents : public Component {
public:
    EventList<> onEnable;
    static void Describe(TypeBuilder<OnEnableEvents>& t);

protected:
    void OnEnable() override { onEnable.Invoke(); }
};
