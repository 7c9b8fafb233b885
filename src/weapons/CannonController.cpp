/*
 * Registers the throw settings as fields; DrawProjection reads the shot point and power for its
 * preview.
 */
#include "weapons/CannonController.h"

NF_REGISTER(CannonController)

void CannonController::Describe(TypeBuilder<CannonController>& t) {
    t.Field("ShotPoint", &CannonController::ShotPoint)
        .Field("BlastPower", &CannonController::BlastPower)
        .Field("rotationSpeed", &CannonController::rotationSpeed);
}
