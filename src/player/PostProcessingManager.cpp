/*
 * Relays requests from scene events to the IPostProcess component on the current camera object.
 * Each setter looks the component up afresh through Target(), so a camera swapped in by SetCamera
 * is used from the next call on. With no camera set, or no such component on it, a request is
 * dropped silently.
 */
#include "player/PostProcessingManager.h"

#include "player/IPostProcess.h"

NF_REGISTER(PostProcessingManager)

void PostProcessingManager::Describe(TypeBuilder<PostProcessingManager>& t) {
    t.Field("mainCamera", &PostProcessingManager::mainCamera)
        .Op("SetCamera", &PostProcessingManager::SetCamera)
        .Op("SetGreyScale", &PostProcessingManager::SetGreyScale)
        .Op("SetGreyScaleLerp", &PostProcessingManager::SetGreyScaleLerp)
        .Op("SetGreyScaleBlink", &PostProcessingManager::SetGreyScaleBlink)
        .Op("SetNormalContrast", &PostProcessingManager::SetNormalContrast)
        .Op("SetNegativeContrast", &PostProcessingManager::SetNegativeContrast)
        .Op("SetNegativeContrastBlink", &PostProcessingManager::SetNegativeContrastBlink);
}

void PostProcessingManager::SetCamera(SceneObject* cam) { mainCamera = cam; }

// Returns null for an empty camera reference as well as for a camera without the component, so
// callers test the result before using it.
IPostProcess* PostProcessingManager::Target() const {
    SceneObject* cam = mainCamera.get();
    return cam ? cam->GetComponent<IPostProcess>() : nullptr;
}

void PostProcessingManager::SetGreyScale(float endValue) {
    if (auto* p = Target()) p->SetGreyScale(endValue);
}
// The exposed operation takes one number, so the duration is fixed at 2 here: SetGreyScaleLerp(1)
// asks for a fade to 1 over 2.
void PostProcessingManager::SetGreyScaleLerp(float endValue) {
    if (auto* p = Target()) p->SetGreyScaleLerp(endValue, 2);
}
void PostProcessingManager::SetGreyScaleBlink() {
    if (auto* p = Target()) p->SetGreyScaleBlink();
}
void PostProcessingManager::SetNormalContrast(float endValue) {
    if (auto* p = Target()) p->SetContrast(endValue);
}
void PostProcessingManager::SetNegativeContrast() {
    if (auto* p = Target()) p->SetNegativeContrastLerp();
}
void PostProcessingManager::SetNegativeContrastBlink() {
    if (auto* p = Target()) p->SetNegativeContrastBlink();
}
