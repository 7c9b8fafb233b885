/*
 * Polls for a press that begins this frame, by touch on Android and by left mouse button
 * elsewhere.
 */
#include "player/SwipeChecker.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"

NF_REGISTER(SwipeChecker)

void SwipeChecker::Describe(TypeBuilder<SwipeChecker>& t) { t.Field("onSwipeEvent", &SwipeChecker::onSwipeEvent); }

void SwipeChecker::Update() {
    if (pressed) return;
    // The count is tested first, since GetTouch(0) needs a touch to read.
    const bool began = Device::platform() == RuntimePlatform::Android
                           ? Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began
                           : Input::GetMouseButtonDown(0);
    if (!began) return;
    // Set before the event goes out, so a listener cannot cause a second firing.
    pressed = true;
    onSwipeEvent.Invoke();
}
