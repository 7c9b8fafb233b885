/*
 * A delay of zero or less raises the event inside the enable call itself; a longer one leaves that
 * to a routine.
 */
#include "effects/OnEnableEvents.h"

NF_REGISTER(OnEnableEvents)

void OnEnableEvents::Describe(TypeBuilder<OnEnableEvents>& t) {
    t.Field("onEnable", &OnEnableEvents::onEnable).Field("delay", &OnEnableEvents::delay);
}

void OnEnableEvents::OnEnable() {
    if (delay <= 0) {
        onEnable.Invoke();
        return;
    }
    later_.Start(this, Later());
}

Routine OnEnableEvents::Later() {
    co_await WaitForSeconds(delay);
    onEnable.Invoke();
}
