/*
 * Registers the launcher's rocket and lets its show and hide operations be called by name.
 */
#include "weapons/RPGBehavior.h"

NF_REGISTER(RPGBehavior)

void RPGBehavior::Describe(TypeBuilder<RPGBehavior>& t) {
    t.Field("missile", &RPGBehavior::missile)
        .Op("OnFire", &RPGBehavior::OnFire)
        .Op("OnReload", &RPGBehavior::OnReload)
        .Op("Empty", &RPGBehavior::Empty);
}
