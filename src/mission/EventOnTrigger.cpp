/*
 * When fired, switches the inherited objects, raises actionEvent and last of all destroys its own
 * object.
 */
#include "mission/EventOnTrigger.h"

NF_REGISTER(EventOnTrigger)

void EventOnTrigger::Describe(TypeBuilder<EventOnTrigger>& t) { t.Field("actionEvent", &EventOnTrigger::actionEvent); }

void EventOnTrigger::Fire(Collider&) {
    SwitchObjects();
    actionEvent.Invoke();
    Destroy(&gameObject());
}
