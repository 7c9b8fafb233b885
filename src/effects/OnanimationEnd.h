#pragma once
// Bound to a clip's last animation event: raises `onComplete` and removes its object.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class OnanimationEnd : public Component {
public:
    EventList<> onComplete;
    void On_Animation_Stop();
    static void Describe(TypeBuilder<OnanimationEnd>& t);
};
