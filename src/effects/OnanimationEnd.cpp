/*
 * Ends an object when its clip does, through On_Animation_Stop, which animation data reaches by
 * its registered name.
 */
#include "effects/OnanimationEnd.h"

NF_REGISTER(OnanimationEnd)

void OnanimationEnd::Describe(TypeBuilder<OnanimationEnd>& t) {
    t.Field("onComplete", &OnanimationEnd::onComplete).Op("On_Animation_Stop", &OnanimationEnd::On_Animation_Stop);
}

void OnanimationEnd::On_Animation_Stop() {
    // Listeners run before the removal, so they can still use this object.
    onComplete.Invoke();
    Destroy(&gameObject());
}
