#pragma once
// The director on the real camera's object (see VirtualCamera.h). Each frame after LateUpdate it
// picks the winning live virtual camera; a change of winner starts a blend of position, rotation and
// lens over the pair's blend time (customBlends, else defaultBlend) with an ease in-out, from the
// pose on screen at that moment. The frame a change is seen still shows the old pose; the blend runs
// from the next frame. The first camera, a blend time of 0, or Cut() switch at once. Blends and
// damping run on game time, or on real time with updateRealTime (so a pause does not freeze them).
#include <string>
#include <vector>

#include "kits/VirtualCamera.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class Camera;

// A blend time for switches between two cameras, named by their objects; an empty name is any camera.
struct CameraBlendRule {
    std::string from;
    std::string to;
    float time = 0;
    static void Describe(TypeBuilder<CameraBlendRule>& t);
};

class CameraBrain : public Component, public Registered<CameraBrain> {
public:
    float defaultBlend = 2;  // seconds
    std::vector<CameraBlendRule> customBlends;
    bool updateRealTime = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }
    // Share of the running blend's time already played (1 when none runs).
    float BlendProgress() const;
    // The pose handed to the camera last frame.
    const CameraState& CurrentState() const { return current_; }
    bool hasState() const { return hasState_; }
    // The next switch, and any blend running, land at once on the next update.
    void Cut() { cutRequested_ = true; }
    // Blend time from one camera to another: an exact rule, then "any to this", "this to any", "any
    // to any", else defaultBlend.
    float BlendTime(const VirtualCamera* from, const VirtualCamera* to) const;
    // One director step of `dt` seconds; the frame loop calls it after LateUpdate.
    void Step(float dt);

    static void Describe(TypeBuilder<CameraBrain>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchTo(VirtualCamera* next);
    void Apply();
    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;  // the outgoing camera, null when blending from a frozen pose
    CameraState fromState_;
    CameraState current_;
    double blendElapsed_ = 0;
    double blendDuration_ = 0;
    bool blending_ = false;
    bool cutRequested_ = false;
    bool hasState_ = false;
};
