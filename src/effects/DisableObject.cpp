/*
 * Starts a fresh countdown at every enable.
 */
#include "effects/DisableObject.h"

NF_REGISTER(DisableObject)

void DisableObject::Describe(TypeBuilder<DisableObject>& t) {
    t.Field("duration", &DisableObject::duration).Op("Disable", &DisableObject::Disable);
}

void DisableObject::OnEnable() {
    // A call still pending from an earlier showing would hide the object too soon.
    CancelInvoke("Disable");
    Invoke("Disable", duration);
}

void DisableObject::Disable() { gameObject().SetActive(false); }
