/*
 * Keeps a yaw, a pitch and a spin speed for each, and rebuilds the camera's pose from them every
 * frame. Start takes the angles from the authored pose. LateUpdate then adds any drag to the spin,
 * applies spin and zoom, and lets the spin decay; without a target it does nothing.
 */
#include "effects/CameraOrbit.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

NF_REGISTER(CameraOrbit)

void CameraOrbit::Describe(TypeBuilder<CameraOrbit>& t) {
    using C = CameraOrbit;
    t.Field("target", &C::target)
        .Field("distance", &C::distance)
        .Field("xSpeed", &C::xSpeed)
        .Field("ySpeed", &C::ySpeed)
        .Field("yMinLimit", &C::yMinLimit)
        .Field("yMaxLimit", &C::yMaxLimit)
        .Field("distanceMin", &C::distanceMin)
        .Field("distanceMax", &C::distanceMax)
        .Field("smoothTime", &C::smoothTime);
}

float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void CameraOrbit::Start() {
    const glm::vec3 e = transform().eulerAngles();
    yaw_ = e.y;
    // The pitch limits are signed, so an angle above 180 is taken as negative: 350 becomes -10,
    // inside the default -20 to 80.
    pitch_ = e.x > 180 ? e.x - 360 : e.x;
}

void CameraOrbit::LateUpdate() {
    if (!target) return;
    if (Input::GetMouseButton(0)) {
        velocityX_ += xSpeed * Input::GetAxis("Mouse X") * distance * 0.02f;
        velocityY_ += ySpeed * Input::GetAxis("Mouse Y") * 0.02f;
    }
    yaw_ += velocityX_;
    pitch_ = ClampAngle(pitch_ - velocityY_, yMinLimit, yMaxLimit);
    const glm::quat rotation = QuatFromEuler({pitch_, yaw_, 0});
    distance = std::clamp(distance - Input::GetAxis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);
    const glm::vec3 centre = target->position();
    // Something between the target and the camera pulls the camera in.
    RaycastHit hit;
    if (Physics::Linecast(centre, transform().position(), hit)) distance -= hit.distance;
    transform().SetPositionAndRotation(centre + rotation * glm::vec3(0, 0, -distance), rotation);
    // The share of spin lost this frame: 0.02 s at a smoothTime of 2 gives 0.04. The cap at 1
    // keeps a long frame from reversing the spin.
    const float k = std::clamp(Time::deltaTime() * smoothTime, 0.0f, 1.0f);
    velocityX_ += (0 - velocityX_) * k;
    velocityY_ += (0 - velocityY_) * k;
}
