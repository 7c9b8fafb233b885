#pragma once
// A one-shot volume beside a mounted gun: whoever of the tagged enters it takes the gun over.
#include "mission/TagTrigger.h"
#include "platform/core/Events.h"

class MachineGunBehavior;

class MachineGunTrigger : public TagTrigger {
public:
    Ref<MachineGunBehavior> machineGunBehavior;
    EventList<> actionEvent;
    static void Describe(TypeBuilder<MachineGunTrigger>& t);

protected:
    void Fire(Collider& other) override;
};
