/*
 * Registers the two scope setting types and binds their fields by name; a weapon's setting nests a
 * list of ScopeSetting entries, so both types are described here.
 */
#include "weapons/WeaponScopeSetting.h"

NF_REGISTER(ScopeSetting)
NF_REGISTER(WeaponScopeSetting)

void ScopeSetting::Describe(TypeBuilder<ScopeSetting>& t) {
    t.Field("scopeName", &ScopeSetting::scopeName)
        .Field("fieldOfView", &ScopeSetting::fieldOfView)
        .Field("cameraFollowOffset", &ScopeSetting::cameraFollowOffset)
        .Field("cameraAimOffset", &ScopeSetting::cameraAimOffset);
}

void WeaponScopeSetting::Describe(TypeBuilder<WeaponScopeSetting>& t) {
    t.Field("scopeID", &WeaponScopeSetting::scopeID).Field("scopeSetting", &WeaponScopeSetting::scopeSetting);
}
