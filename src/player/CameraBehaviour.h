#pragma once
// The gameplay camera: turns the player's view (body yaw, view-pivot pitch) and switches its virtual
// cameras (normal, aim and an action view) in answer to the player's notifications; the camera
// director on this object blends between them.
#include <glm/vec3.hpp>

#include "platform/anim/Tween.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "player/ICameraSet.h"

class Camera;
class CameraBrain;
class PlayerBehaviour;
class VirtualCamera;

class CameraBehaviour : public Component, public ICameraSet {
public:
    // The rig; cameras left unset are found by these names under the player's view pivot at activation.
    Ref<VirtualCamera> normalCamera;
    Ref<VirtualCamera> aimCamera;
    Ref<VirtualCamera> dynamicCamera;  // optional
    Ref<Camera> weaponCamera;
    static constexpr const char* kNormalCameraName = "NormalCamera";
    static constexpr const char* kAimCameraName = "AimCamera";
    static constexpr const char* kDynamicCameraName = "DynamicCamera";

    Ref<PlayerBehaviour> playerBehaviour;
    bool invertXAxis = false;
    bool invertYAxis = false;
    bool isMobileControl = true;
    int normalFOV = 40;
    int sprintFOV = 60;
    int attackFOV = 30;
    float sensitivity = 0.5f;
    float aimSensitivity = 0.5f;
    float maximumLookX = 0;
    float minimumLookX = 0;
    float maximumLookY = 60;  // pitch is positive looking down
    float minimumLookY = -60;
    Ref<Camera> m_camera;
    float sensitivityMultiplier = 1;
    float crouchMaxLookY = 0;
    float originalSensitivity = 0;
    float originalNormalCamFieldOfView = 0;
    bool isCameraShaking = false;
    Ref<Transform> followTransform;
    Ref<CameraBrain> cameraDirector;

    // ICameraSet (the mission controller).
    void ActivateCamera(SceneObject* player, bool isMobileMode) override;
    void SetInitialSensitivity(float normal, float aim) override;
    void EnableDynamicCamera(bool status, float fov, Transform* vtarget) override;

    // The player's notifications.
    void SetFollowCamera();
    void OnFireStartCamera();
    void OnFireReleaseCamera();
    void OnAimStart();
    void OnAimEnd();
    void OnSprintStart();
    void OnSprintEnd();
    void OnActionStart();
    void OnActionEnd();
    void OnCrouchStart();
    void OnCrouchEnd();

    // The attack control (scopes, mounted guns).
    void SetAimCamera(glm::vec3 cameraFollowOffset, glm::vec3 cameraAimOffset, float fieldOfView);
    void SetCameraXLimits(float maxX, float minX);
    void SetCameraYLimits(float maxY, float minY);
    void SetSensitivity(float value);
    void ResetSensitivity();
    void SetNormalFieldOfView(float value);
    void ResetNormalFieldOfView();

    // The event hub.
    void SetCameraZoom(float value);
    void OnShakeCamera();
    void OnLightShakeCamera();
    void EnableBloodOverlay(bool status);
    void OnResetCamera();

    static void Describe(TypeBuilder<CameraBehaviour>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindRig(Transform* pivot);
    void Subscribe(PlayerBehaviour& p);
    void Unsubscribe();
    void Look(Transform& pivot);
    bool ReadLook(float& x, float& y) const;
    void ClampPitch(Transform& pivot);
    void Shake(float duration, float strength, int vibrato, float randomness);
    void SetBlendTime(float seconds);
    void ShowAimView(bool aim);
    struct LensTween {
        TweenHandle handle;
        float to = 0;
    };
    void TweenFieldOfView(VirtualCamera* cam, LensTween& slot, float to, float duration);
    void TweenMaximumLookY(float to);

    Ref<PlayerBehaviour> subscribedTo_;
    // The normal camera's authored follow offset, relative to the view pivot.
    glm::vec3 normalFollowOffset_{0};
    bool restoringLookY_ = false;
    LensTween normalFovTween_;
    LensTween aimFovTween_;
    TweenHandle lookYTween_;
    TweenHandle shakeTween_;
};
