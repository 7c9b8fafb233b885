#pragma once
// The player's convoy humvee on its route: it holds at a route point while `pause_humvee` is set (a
// level trigger sets it, the mission's `movehumvee` clears it), and its body leans into the turns.
#include "npc/RouteVehicle.h"

class Playerhumveebehaviour : public RouteVehicle {
public:
    static inline Playerhumveebehaviour* instance = nullptr;
    static constexpr float kLeanDegreesPerSecond = 10;
    Ref<Transform> HumveeModel;
    // Hold at the next route point until the mission releases it.
    bool pause_humvee = false;

    static void Describe(TypeBuilder<Playerhumveebehaviour>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool MayLeavePoint() const override { return !pause_humvee; }
    void Steer(float a) override;
};
