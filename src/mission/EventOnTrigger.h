#pragma once
// A one-shot volume that switches its objects and raises its action event.
#include "mission/TagTrigger.h"
#include "platform/core/Events.h"

class EventOnTrigger : public TagTrigger {
public:
    EventList<> actionEvent;
    static void Describe(TypeBuilder<EventOnTrigger>& t);

protected:
    void Fire(Collider& other) override;
};
