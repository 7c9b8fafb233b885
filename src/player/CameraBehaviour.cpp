#include "player/CameraBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/PrefsHandler.h"
#include "data/ProfileData.h"
#include "kits/KitBloodOverlay.h"
#include "kits/TouchControls.h"
#include "kits/VirtualCamera.h"
#include "mission/SharedEventManager.h"
#include "platform/core/Layers.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/PlayerBehaviour.h"

NF_REGISTER(CameraBehaviour)

namespace {
constexpr float kFovTweenTime = 0.55f;
constexpr float kCrouchLimitTime = 0.6f;
constexpr float kCrouchMaxLookY = 12;
constexpr float kAimBlendTime = 0.1f;
constexpr float kActionBlendTime = 0.5f;
constexpr float kLookDegreesPerUnit = 10;
// As far as the settings reach.
constexpr float kSensitivityCap = ProfileData::kMaxSensitivity;

// Settings come from a saved profile: anything outside 0..cap (or not a number) is cut back into it.
float CapSensitivity(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, kSensitivityCap) : kSensitivityCap; }

void SetActive(VirtualCamera* cam, bool active) {
    if (cam) cam->gameObject().SetActive(active);
}

void Aim(VirtualCamera* cam, Transform* target) {
    if (!cam) return;
    cam->Follow = target;
    cam->LookAt = target;
}
}  // namespace

void CameraBehaviour::Describe(TypeBuilder<CameraBehaviour>& t) {
    using C = CameraBehaviour;
    t.Field("normalCamera", &C::normalCamera)
        .Field("aimCamera", &C::aimCamera)
        .Field("dynamicCamera", &C::dynamicCamera)
        .Field("weaponCamera", &C::weaponCamera)
        .Field("invertXAxis", &C::invertXAxis)
        .Field("invertYAxis", &C::invertYAxis)
        .State("isMobileControl", &C::isMobileControl)
        .Field("normalFOV", &C::normalFOV)
        .Field("sprintFOV", &C::sprintFOV)
        .Field("attackFOV", &C::attackFOV)
        .Field("sensitivity", &C::sensitivity)
        .Field("aimSensitivity", &C::aimSensitivity)
        .Field("maximumLookX", &C::maximumLookX)
        .Field("minimumLookX", &C::minimumLookX)
        .Field("maximumLookY", &C::maximumLookY)
        .Field("minimumLookY", &C::minimumLookY)
        .Op("SetInitialSensitivity", &C::SetInitialSensitivity)
        .Op("EnableDynamicCamera", &C::EnableDynamicCamera)
        .Op("SetFollowCamera", &C::SetFollowCamera)
        .Op("OnFireStartCamera", &C::OnFireStartCamera)
        .Op("OnFireReleaseCamera", &C::OnFireReleaseCamera)
        .Op("OnAimStart", &C::OnAimStart)
        .Op("OnAimEnd", &C::OnAimEnd)
        .Op("OnSprintStart", &C::OnSprintStart)
        .Op("OnSprintEnd", &C::OnSprintEnd)
        .Op("OnActionStart", &C::OnActionStart)
        .Op("OnActionEnd", &C::OnActionEnd)
        .Op("OnCrouchStart", &C::OnCrouchStart)
        .Op("OnCrouchEnd", &C::OnCrouchEnd)
        .Op("SetAimCamera", &C::SetAimCamera)
        .Op("SetCameraXLimits", &C::SetCameraXLimits)
        .Op("SetCameraYLimits", &C::SetCameraYLimits)
        .Op("SetSensitivity", &C::SetSensitivity)
        .Op("ResetSensitivity", &C::ResetSensitivity)
        .Op("SetNormalFieldOfView", &C::SetNormalFieldOfView)
        .Op("ResetNormalFieldOfView", &C::ResetNormalFieldOfView)
        .Op("SetCameraZoom", &C::SetCameraZoom)
        .Op("OnShakeCamera", &C::OnShakeCamera)
        .Op("OnLightShakeCamera", &C::OnLightShakeCamera)
        .Op("EnableBloodOverlay", &C::EnableBloodOverlay)
        .Op("OnResetCamera", &C::OnResetCamera);
}

// ---- lifecycle --------------------------------------------------------------------------------------
void CameraBehaviour::Awake() {
    if (auto* hub = SharedEventManager::Instance) hub->SetCameraInstance(this);
}

// A camera woken before the scene's hub registers once the hub is there.
void CameraBehaviour::Start() {
    auto* hub = SharedEventManager::Instance;
    if (hub && !hub->cameraBehaviourComponent) hub->SetCameraInstance(this);
    cameraDirector = GetComponent<CameraBrain>();
}

void CameraBehaviour::OnDestroy() { Unsubscribe(); }

// ---- activation -------------------------------------------------------------------------------------
// The player comes from the hub (the spawned copy it was handed), not from the argument.
void CameraBehaviour::ActivateCamera(SceneObject*, bool isMobileMode) {
    m_camera = GetComponent<Camera>();
    isMobileControl = isMobileMode;
    auto* hub = SharedEventManager::Instance;
    SceneObject* player = hub ? hub->mainPlayer.get() : nullptr;
    PlayerBehaviour* p = player ? player->GetComponent<PlayerBehaviour>() : nullptr;
    playerBehaviour = p;
    Unsubscribe();
    if (!p) return;
    Transform* pivot = p->playerViewPivot.get();
    FindRig(pivot);
    Aim(normalCamera.get(), pivot);
    Aim(aimCamera.get(), pivot);
    Aim(dynamicCamera.get(), pivot);
    if (float fov = PrefsHandler::FieldOfView(); fov > 0) {
        // The sprint view keeps its authored widening over the player's chosen field of view.
        sprintFOV += static_cast<int>(fov) - normalFOV;
        normalFOV = static_cast<int>(fov);
    }
    if (VirtualCamera* normal = normalCamera.get()) {
        normal->fieldOfView = static_cast<float>(normalFOV);
        normalFollowOffset_ = normal->followOffset;
    }
    Subscribe(*p);
    followTransform = pivot;
    // A shake of an earlier player's pivot died with it.
    isCameraShaking = false;
    p->cameraBehaviourComponent = this;
}

void CameraBehaviour::FindRig(Transform* pivot) {
    if (!pivot) return;
    auto find = [pivot](Ref<VirtualCamera>& slot, const char* name) {
        if (slot) return;
        if (Transform* t = pivot->Find(name)) slot = t->gameObject().GetComponent<VirtualCamera>();
    };
    find(normalCamera, kNormalCameraName);
    find(aimCamera, kAimCameraName);
    find(dynamicCamera, kDynamicCameraName);
}

void CameraBehaviour::Subscribe(PlayerBehaviour& p) {
    p.Cvf_OnStartEvent.Subscribe(this, [this] { SetFollowCamera(); });
    p.CvF_OnMoveEvent.Subscribe(this, [this] { SetFollowCamera(); });
    p.CvF_OnFireHoldEvent.Subscribe(this, [this] { OnFireStartCamera(); });
    p.CvF_OnFireReleaseEvent.Subscribe(this, [this] { OnFireReleaseCamera(); });
    p.CvF_OnAimStartEvent.Subscribe(this, [this] { OnAimStart(); });
    p.CvF_OnAimStopEvent.Subscribe(this, [this] { OnAimEnd(); });
    p.CvF_OnSprintStartEvent.Subscribe(this, [this] { OnSprintStart(); });
    p.CvF_OnSprintStopEvent.Subscribe(this, [this] { OnSprintEnd(); });
    p.CvF_OnReloadClickEvent.Subscribe(this, [this] { OnActionStart(); });
    p.CvF_OnReloadDoneEvent.Subscribe(this, [this] { OnActionEnd(); });
    p.CvF_OnCrouchStartEvent.Subscribe(this, [this] { OnCrouchStart(); });
    p.CvF_OnCrouchStopEvent.Subscribe(this, [this] { OnCrouchEnd(); });
    subscribedTo_ = &p;
}

// A second activation must not leave the first player's subscriptions behind (each would fire twice).
void CameraBehaviour::Unsubscribe() {
    PlayerBehaviour* p = subscribedTo_.get();
    subscribedTo_ = nullptr;
    if (!p) return;
    p->Cvf_OnStartEvent.Unsubscribe(this);
    p->CvF_OnMoveEvent.Unsubscribe(this);
    p->CvF_OnFireHoldEvent.Unsubscribe(this);
    p->CvF_OnFireReleaseEvent.Unsubscribe(this);
    p->CvF_OnAimStartEvent.Unsubscribe(this);
    p->CvF_OnAimStopEvent.Unsubscribe(this);
    p->CvF_OnSprintStartEvent.Unsubscribe(this);
    p->CvF_OnSprintStopEvent.Unsubscribe(this);
    p->CvF_OnReloadClickEvent.Unsubscribe(this);
    p->CvF_OnReloadDoneEvent.Unsubscribe(this);
    p->CvF_OnCrouchStartEvent.Unsubscribe(this);
    p->CvF_OnCrouchStopEvent.Unsubscribe(this);
}

void CameraBehaviour::SetInitialSensitivity(float normal, float aim) {
    sensitivity = CapSensitivity(normal);
    aimSensitivity = CapSensitivity(aim);
}

// ---- look -------------------------------------------------------------------------------------------
void CameraBehaviour::Update() {
    Transform* pivot = followTransform.get();
    if (!pivot) return;
    Look(*pivot);
    ClampPitch(*pivot);
}

// Touch mode reads the kit's look pad while a finger is down (not on the frame it lifts); desktop mode
// reads the locked pointer's motion through the same named axes.
bool CameraBehaviour::ReadLook(float& x, float& y) const {
    if (isMobileControl) {
        if (Input::touchCount() < 1) return false;
        TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return false;
        x = TouchControls::GetAxis("Mouse X");
        y = TouchControls::GetAxis("Mouse Y");
        return true;
    }
    if (!Device::cursorLocked()) return false;
    x = Input::GetAxis("Mouse X");
    y = Input::GetAxis("Mouse Y");
    return true;
}

void CameraBehaviour::Look(Transform& pivot) {
    float x = 0, y = 0;
    if (!ReadLook(x, y)) return;
    float speed = sensitivity * sensitivityMultiplier * kLookDegreesPerUnit;
    if (PlayerBehaviour* p = playerBehaviour.get()) p->transform().Rotate({0, x * (invertXAxis ? -1.f : 1.f) * speed, 0});
    pivot.Rotate({y * (invertYAxis ? 1.f : -1.f) * speed, 0, 0});
}

void CameraBehaviour::ClampPitch(Transform& pivot) {
    float pitch = pivot.localEulerAngles().x;
    if (pitch > 180) pitch -= 360;
    pitch = std::clamp(pitch, std::min(minimumLookY, maximumLookY), maximumLookY);
    pivot.SetLocalEulerAngles({pitch, 0, 0});
}

// ---- views ------------------------------------------------------------------------------------------
void CameraBehaviour::SetBlendTime(float seconds) {
    if (!cameraDirector) cameraDirector = GetComponent<CameraBrain>();
    if (CameraBrain* brain = cameraDirector.get()) brain->defaultBlend = seconds;
}

void CameraBehaviour::ShowAimView(bool aim) {
    SetActive(normalCamera.get(), !aim);
    SetActive(aimCamera.get(), aim);
}

// The newest request owns the lens: an older tween would otherwise land on its own end value later.
// A repeat toward the value already being reached (sprint start comes every physics step) keeps the
// running tween, so the lens still lands on time.
void CameraBehaviour::TweenFieldOfView(VirtualCamera* cam, LensTween& slot, float to, float duration) {
    if (!cam) return;
    if (slot.handle.IsActive() && slot.to == to) return;
    slot.handle.Kill();
    slot.to = to;
    Ref<VirtualCamera> ref = cam;
    slot.handle = Tween::To<float>(
        cam, [ref] { return ref ? ref->fieldOfView : 0.f; },
        [ref](float v) {
            if (VirtualCamera* c = ref.get()) c->fieldOfView = v;
        },
        to, duration);
}

// The normal view follows the player's body. The rig's offsets are authored against the view pivot,
// so the pivot's place on the body is carried into the offset and the eye stays where it was.
void CameraBehaviour::SetFollowCamera() {
    VirtualCamera* normal = normalCamera.get();
    PlayerBehaviour* p = playerBehaviour.get();
    SetActive(normal, true);
    if (normal && p) {
        Transform& body = p->transform();
        glm::vec3 eye = normalFollowOffset_;
        if (Transform* pivot = followTransform.get()) eye += body.InverseTransformDirection(pivot->position() - body.position());
        normal->Follow = &body;
        normal->followOffset = eye;
    }
    SetActive(aimCamera.get(), false);
}

void CameraBehaviour::OnFireStartCamera() {}

// Puts a follow target pushed back by recoil in place again. The player's own root is never moved:
// its local position is its place in the world.
void CameraBehaviour::OnFireReleaseCamera() {
    VirtualCamera* normal = normalCamera.get();
    Transform* target = normal ? normal->Follow.get() : nullptr;
    if (!target) return;
    if (PlayerBehaviour* p = playerBehaviour.get(); p && target == &p->transform()) return;
    glm::vec3 local = target->localPosition();
    target->SetLocalPosition({local.x, local.y, 0});
}

void CameraBehaviour::OnAimStart() {
    sensitivityMultiplier = sensitivity > 0 ? aimSensitivity / sensitivity : 0;
    ShowAimView(true);
    TweenFieldOfView(aimCamera.get(), aimFovTween_, static_cast<float>(attackFOV), kFovTweenTime);
    SetBlendTime(kAimBlendTime);
}

void CameraBehaviour::OnAimEnd() {
    sensitivityMultiplier = 1;
    ShowAimView(false);
    TweenFieldOfView(aimCamera.get(), aimFovTween_, static_cast<float>(normalFOV), kFovTweenTime);
    SetBlendTime(kAimBlendTime);
}

// Reload leaves the aim view.
void CameraBehaviour::OnActionStart() { OnAimEnd(); }
void CameraBehaviour::OnActionEnd() {}

void CameraBehaviour::OnSprintStart() {
    TweenFieldOfView(normalCamera.get(), normalFovTween_, static_cast<float>(sprintFOV), kFovTweenTime);
}

void CameraBehaviour::OnSprintEnd() {
    TweenFieldOfView(normalCamera.get(), normalFovTween_, static_cast<float>(normalFOV), kFovTweenTime);
}

void CameraBehaviour::TweenMaximumLookY(float to) {
    lookYTween_.Kill();
    lookYTween_ = Tween::To<float>(
        this, [this] { return maximumLookY; }, [this](float v) { maximumLookY = v; }, to, kCrouchLimitTime);
}

// The crouch cool-down is shorter than the limit's way back, so a crouch may come while the limit is
// still rising: the limit saved at the earlier crouch stays the one to restore.
void CameraBehaviour::OnCrouchStart() {
    if (!restoringLookY_ || !lookYTween_.IsActive()) crouchMaxLookY = maximumLookY;
    restoringLookY_ = false;
    TweenMaximumLookY(kCrouchMaxLookY);
}

void CameraBehaviour::OnCrouchEnd() {
    TweenMaximumLookY(crouchMaxLookY);
    restoringLookY_ = true;
}

// ---- attack control ---------------------------------------------------------------------------------
void CameraBehaviour::SetAimCamera(glm::vec3 cameraFollowOffset, glm::vec3 cameraAimOffset, float fieldOfView) {
    if (VirtualCamera* aim = aimCamera.get()) {
        aim->followOffset = cameraFollowOffset;
        aim->aimOffset = cameraAimOffset;
        aim->fieldOfView = fieldOfView;
    }
    attackFOV = static_cast<int>(fieldOfView);
}

void CameraBehaviour::SetCameraXLimits(float maxX, float minX) {
    maximumLookX = maxX;
    minimumLookX = minX;
}

void CameraBehaviour::SetCameraYLimits(float maxY, float minY) {
    maximumLookY = maxY;
    minimumLookY = minY;
}

void CameraBehaviour::SetSensitivity(float value) {
    originalSensitivity = sensitivity;
    sensitivity = value;
}

void CameraBehaviour::ResetSensitivity() { sensitivity = originalSensitivity; }

void CameraBehaviour::SetNormalFieldOfView(float value) {
    VirtualCamera* normal = normalCamera.get();
    if (normal) originalNormalCamFieldOfView = normal->fieldOfView;
    TweenFieldOfView(normal, normalFovTween_, value, 2);
    SetBlendTime(kAimBlendTime);
}

void CameraBehaviour::ResetNormalFieldOfView() {
    normalFovTween_.handle.Kill();
    if (VirtualCamera* normal = normalCamera.get()) normal->fieldOfView = originalNormalCamFieldOfView;
    SetBlendTime(kAimBlendTime);
}

// ---- event hub --------------------------------------------------------------------------------------
void CameraBehaviour::SetCameraZoom(float value) {
    aimFovTween_.handle.Kill();
    if (VirtualCamera* aim = aimCamera.get()) aim->fieldOfView = static_cast<float>(normalFOV) - 30 * value;
}

void CameraBehaviour::OnResetCamera() {
    aimFovTween_.handle.Kill();
    if (VirtualCamera* aim = aimCamera.get()) aim->fieldOfView = static_cast<float>(normalFOV);
}

void CameraBehaviour::Shake(float duration, float strength, int vibrato, float randomness) {
    Transform* pivot = followTransform.get();
    // A shake whose pivot went away never finished; it does not block the next one.
    if (isCameraShaking && shakeTween_.IsActive()) return;
    isCameraShaking = false;
    if (!pivot || !PrefsHandler::CameraShakeOn()) return;
    isCameraShaking = true;
    // The tween belongs to the pivot; this camera may be gone when it ends.
    Ref<CameraBehaviour> self = this;
    shakeTween_ = Tween::ShakePosition(*pivot, duration, strength, vibrato, randomness, false, false)
                      .OnComplete([self] {
                          if (CameraBehaviour* c = self.get()) c->isCameraShaking = false;
                      });
}

void CameraBehaviour::OnShakeCamera() { Shake(1.2f, 0.9f, 10, 70); }
void CameraBehaviour::OnLightShakeCamera() { Shake(0.5f, 0.7f, 7, 60); }

// ---- action view ------------------------------------------------------------------------------------
void CameraBehaviour::EnableDynamicCamera(bool status, float fov, Transform* vtarget) {
    if (!m_camera) m_camera = GetComponent<Camera>();
    VirtualCamera* dynamic = dynamicCamera.get();
    SetActive(dynamic, status);
    if (Camera* overlay = weaponCamera.get()) overlay->SetEnabled(!status);
    std::uint32_t hidden = Layers::GetMask({"Weapon", "Invisible"});
    Camera* cam = m_camera.get();
    if (status) {
        if (dynamic) {
            if (vtarget) Aim(dynamic, vtarget);
            dynamic->fieldOfView = fov;
        }
        if (cam) cam->cullingMask &= ~hidden;
        SetBlendTime(kActionBlendTime);
        return;
    }
    if (dynamic) {
        Aim(dynamic, followTransform.get());
        dynamic->fieldOfView = static_cast<float>(normalFOV);
    }
    if (cam) cam->cullingMask |= hidden;
}

// ---- blood ------------------------------------------------------------------------------------------
void CameraBehaviour::EnableBloodOverlay(bool status) {
    if (auto* blood = GetComponent<BloodOverlay>()) blood->SetEnabled(status);
}
