/*
 * Resets a camera on disable, so the next opening does not inherit the zoom or turn left by the
 * last one. Either reference may be absent.
 */
#include "effects/ResetModelProperties.h"

#include "platform/render/Camera.h"

NF_REGISTER(ResetModelProperties)

void ResetModelProperties::Describe(TypeBuilder<ResetModelProperties>& t) {
    t.Field("physicalCamera", &ResetModelProperties::physicalCamera)
        .Field("parentCamera", &ResetModelProperties::parentCamera)
        .Field("defaultFOV", &ResetModelProperties::defaultFOV);
}

void ResetModelProperties::OnDisable() {
    if (physicalCamera) physicalCamera->fieldOfView = defaultFOV;
    if (parentCamera) {
        parentCamera->SetLocalPosition(glm::vec3(0));
        // glm's quaternion takes w first, so this is the identity: no rotation.
        parentCamera->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}
