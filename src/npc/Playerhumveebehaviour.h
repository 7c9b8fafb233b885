#pragma once
// The player's humvee on its route.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Playerhumveebehaviour : public Component {
public:
    static inline Playerhumveebehaviour* instance = nullptr;
    // Hold at the next route point until the mission releases it.
    bool pause_humvee = false;
    float speed = 5;  // units per second along the route

    // TODO: the route vehicle itself (driving, lean model, riders).

    static void Describe(TypeBuilder<Playerhumveebehaviour>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
