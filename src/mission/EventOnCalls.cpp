#include "mission/EventOnCalls.h"

#include "mission/TagTrigger.h"

NF_REGISTER(EventOnCalls)

void EventOnCalls::Describe(TypeBuilder<EventOnCalls>& t) {
    using E = EventOnCalls;
    t.Field("remainingCallForEvent", &E::remainingCallForEvent)
        .Field("actionEvent", &E::actionEvent)
        .Field("enableObjects", &E::enableObjects)
        .Field("disableObjects", &E::disableObjects)
        .Op("CallForEvent", &E::CallForEvent);
}

void EventOnCalls::CallForEvent() {
    // The component goes at the end of the frame; later calls this frame do nothing.
    if (done_) return;
    if (--remainingCallForEvent > 0) return;
    done_ = true;
    actionEvent.Invoke();
    SwitchObjects(enableObjects, disableObjects);
    Destroy(this);
}
