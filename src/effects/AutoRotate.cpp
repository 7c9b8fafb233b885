/*
 * Updates the speed each frame, then turns the object by its three angles scaled with it.
 */
#include "effects/AutoRotate.h"

#include "platform/core/Time.h"

NF_REGISTER(AutoRotate)

void AutoRotate::Describe(TypeBuilder<AutoRotate>& t) {
    t.Field("angle_x", &AutoRotate::angle_x)
        .Field("angle_y", &AutoRotate::angle_y)
        .Field("angle_z", &AutoRotate::angle_z)
        .Field("speed", &AutoRotate::speed)
        .Field("speedOffset", &AutoRotate::speedOffset);
}

void AutoRotate::Update() {
    if (speed > 0) speed += speedOffset;
    // With the defaults this is 1 * 1 * 10 = 10 a second about y.
    transform().Rotate(glm::vec3(angle_x, angle_y, angle_z) * speed * 10.0f * Time::deltaTime());
}
