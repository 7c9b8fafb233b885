/*
 * Turns the target object about its Y axis while a drag runs inside the active area. Awake picks
 * touch or mouse input once from the platform, and Update follows that choice each frame.
 * SetTarget can swap the object at any time; without one, Update does nothing.
 */
#include "player/SwipeWeapon.h"

#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

NF_REGISTER(SwipeWeapon)

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void SwipeWeapon::Describe(TypeBuilder<SwipeWeapon>& t) {
    t.Field("targetToRotate", &SwipeWeapon::targetToRotate)
        .Field("rotationSpeed", &SwipeWeapon::rotationSpeed)
        .Op("SetTarget", &SwipeWeapon::SetTarget);
}

void SwipeWeapon::Awake() { phoneMode = Device::platform() == RuntimePlatform::Android; }

void SwipeWeapon::SetTarget(SceneObject* obj) { targetToRotate = obj; }

// On a 700 by 300 screen the pointer must have x above 200 and y below 200, because y is measured
// from the top and is flipped first. Points exactly on the border are outside.
bool SwipeWeapon::InActiveArea(const glm::vec2& pointer) {
    const float width = static_cast<float>(Input::screenWidth());
    const float height = static_cast<float>(Input::screenHeight());
    const float fromBottom = height - pointer.y;
    return fromBottom > height / 3.0f && pointer.x > width / 3.5f;
}

void SwipeWeapon::Update() {
    SceneObject* obj = targetToRotate.get();
    if (!obj) return;
    Transform& t = obj->transform();
    if (phoneMode) {
        // A second finger stops the turning, so a two-finger gesture does not spin the model.
        if (Input::touchCount() != 1) return;
        Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Moved && InActiveArea(touch.position))
            t.Rotate({0, touch.deltaPosition.x * rotationSpeed * kDegToRad * 1000.0f * Time::deltaTime(), 0});
        // Leaves even when the finger rested, so phone mode never reaches the mouse branch.
        return;
    }
    // The mouse turns the other way round than a finger for the same drag.
    if (Input::GetMouseButton(0) && InActiveArea(Input::mousePosition()))
        t.Rotate({0, Input::GetAxis("Mouse X") * rotationSpeed * kDegToRad * -1000.0f * Time::deltaTime(), 0});
}
