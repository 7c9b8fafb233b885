#pragma once
// A one-shot volume: when an object with one of the listed tags enters, it switches its objects, raises
// its event and removes itself.
#include "mission/TagTrigger.h"
#include "platform/core/Events.h"

class AreaTrigger : public TagTrigger {
public:
    EventList<> triggerEvent;
    static void Describe(TypeBuilder<AreaTrigger>& t);

protected:
    void Fire(Collider& other) override;
};
