/*
 * Registers the rig's name and release operation, which passes Release on to the controls found
 * below its object.
 */
#include "kits/TouchRig.h"

#include "kits/TouchControl.h"
#include "platform/core/Reflect.h"

NF_REGISTER(TouchRig)

void TouchRig::Describe(TypeBuilder<TouchRig>& t) {
    t.Field("rigName", &TouchRig::rigName).Op("ReleaseAll", &TouchRig::ReleaseAll);
}

void TouchRig::ReleaseAll() {
    for (TouchControl* c : gameObject().GetComponentsInChildren<TouchControl>(true)) c->Release();
}
