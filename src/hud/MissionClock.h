#pragma once
// The mission's running time for the HUD timer: whole seconds on the game clock from the player's
// launch until the mission is won or lost, raised once per new second.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MissionClock : public Component {
public:
    EventList<int> onSecond;
    float elapsed = 0;

    void Update() override;
    static void Describe(TypeBuilder<MissionClock>& t);

private:
    int shown_ = -1;
};
