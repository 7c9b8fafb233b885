/*
 * Exposes `onEnable` to authored data, so the listeners raised on each enable need no code here.
 */
#include "effects/OnEnableEvents.h"

NF_REGISTER(OnEnableEvents)

void OnEnableEvents::Describe(TypeBuilder<OnEnableEvents>& t) { t.Field("onEnable", &OnEnableEvents::onEnable); }
