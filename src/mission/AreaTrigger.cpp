/*
 * Switches the objects before raising the event, so listeners find them already switched.
 */
#include "mission/AreaTrigger.h"

NF_REGISTER(AreaTrigger)

void AreaTrigger::Describe(TypeBuilder<AreaTrigger>& t) { t.Field("triggerEvent", &AreaTrigger::triggerEvent); }

void AreaTrigger::Fire(Collider&) {
    SwitchObjects();
    triggerEvent.Invoke();
    Destroy(&gameObject());
}
