#include "player/WeaponCamera.h"

NF_REGISTER(WeaponCamera)

void WeaponCamera::Describe(TypeBuilder<WeaponCamera>& t) {
    t.Field("mainCamera", &WeaponCamera::mainCamera).Field("thisCamera", &WeaponCamera::thisCamera);
}

void WeaponCamera::Awake() {
    if (!thisCamera) thisCamera = GetComponent<Camera>();
}

// After LateUpdate work; the camera director writes the main lens later in the frame, so the copy
// trails it by one frame, which a zoom tween does not show.
void WeaponCamera::LateUpdate() {
    Camera* main = mainCamera.get();
    Camera* own = thisCamera.get();
    if (main && own) own->fieldOfView = main->fieldOfView;
}
