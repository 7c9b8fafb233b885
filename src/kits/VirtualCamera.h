#pragma once
// Virtual cameras and their director. A VirtualCamera is a pose the real camera may take: it stands
// behind its Follow target at followOffset (in the target's space: +z ahead, +y up, +x right) and
// aims at its LookAt target plus aimOffset (also in the target's space), with optional damping. A
// camera without Follow stands where its own Transform is (a child of a view pivot, say); without
// LookAt it takes the Follow target's rotation, or its own. Lens: fieldOfView, near and far planes.
//
// A CameraBrain (VirtualCameraBrain.h) on the real Camera's object picks, every frame after
// LateUpdate, the live virtual camera with the highest priority (ties: the one activated last),
// blends to it from the previous one with an ease in-out, and writes the result into the camera's
// Transform and lens. A virtual camera is live while it is enabled on an active object.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

// What a virtual camera (or a blend of two) hands the real camera.
struct CameraState {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // t = 0 is `a`, 1 is `b`; rotation takes the short way round.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera : public Component, public Registered<VirtualCamera> {
public:
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec3 followOffset{0, 0, 0};
    glm::vec3 aimOffset{0, 0, 0};
    // Seconds to close all but 1% of a gap to where the targets want the camera; 0 is rigid.
    float positionDamping = 0;
    float rotationDamping = 0;
    int priority = 10;

    bool isLive() const { return isActiveAndEnabled(); }
    // Where the targets put the camera now, without damping.
    CameraState DesiredState() const;
    // The damped state of the last update.
    const CameraState& State() const { return state_; }
    // Advances the damped state by `dt` seconds, once per frame; a camera that missed the last frame
    // (standby, just enabled, just snapped) lands on its targets at once.
    void UpdateState(float dt);
    // Forgets the damping history: the next update lands on the targets.
    void SnapToTargets() { snap_ = true; }
    // Makes this camera the most recently activated one among those of equal priority.
    void Prioritize();
    std::uint64_t activationOrder() const { return activationOrder_; }

    // The live camera that wins: highest priority, then the most recently activated.
    static VirtualCamera* Highest();
    static void Describe(TypeBuilder<VirtualCamera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 DesiredPosition() const;
    glm::quat DesiredRotation(const glm::vec3& from) const;
    void WriteLens(CameraState& s) const;
    CameraState state_;
    std::uint64_t activationOrder_ = 0;
    std::int64_t lastFrame_ = -2;
    bool snap_ = true;
};

#include "kits/VirtualCameraBrain.h"
