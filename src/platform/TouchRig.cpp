/*
 * Registers a rig with its authored name and a ReleaseAll operation that calls Release on the
 * TouchControls GetComponentsInChildren finds.
 */
#include "platform/TouchRig.h"

#include "platform/Reflect.h"
#include "platform/TouchControl.h"

NF_REGISTER(TouchRig)

void TouchRig::Describe(TypeBuilder<TouchRig>& t) {
    t.Field("rigName", &TouchRig::rigName).Op("ReleaseAll", &TouchRig::ReleaseAll);
}

void TouchRig::ReleaseAll() {
    for (TouchControl* c : gameObject().GetComponentsInChildren<TouchControl>(true)) c->Release();
}
