/*
 * Passes pointer down and up on to two event lists, which Describe exposes as fields.
 */
#include "platform/ui/UiEventTrigger.h"

NF_REGISTER(EventTrigger)

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
    t.Field("onPointerDown", &EventTrigger::onPointerDown).Field("onPointerUp", &EventTrigger::onPointerUp);
}

void EventTrigger::OnPointerDown(PointerEventData&) {
    // Tested again because Execute gathers its targets first, and an earlier handler may have
    // disabled this one.
    if (isActiveAndEnabled()) onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData&) {
    if (isActiveAndEnabled()) onPointerUp.Invoke();
}
