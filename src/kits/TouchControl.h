#pragma once
// The common part of the on-screen controls (TouchJoystick, TouchButton, TouchPad): they sit on UI
// objects under a canvas, take fingers through the UI pointer events (so the topmost control under a
// finger gets it, and several fingers can hold several controls at once) and report named axes and
// buttons when the kit samples them, once per frame (see TouchControls.h).
//
// Layout: a control is placed, scaled and faded like any UI object: its RectTransform's anchored
// position, its Transform's local scale and the alpha of a CanvasRenderer on the same object.
//
// A control that is disabled or deactivated (its rig switched off) lets go of every finger at once;
// a finger still down when it comes back does not press it again.
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class CanvasRenderer;
class RectTransform;
class TouchRig;

// What the enabled controls report for one frame.
struct TouchFrame {
    std::map<std::string, float, std::less<>> axes;  // contributions add up
    std::set<std::string, std::less<>> held;

    void AddAxis(const std::string& name, float value) { axes[name] += value; }
    void Hold(const std::string& name) { held.insert(name); }
};

class TouchControl : public Component {
public:
    RectTransform* rectTransform() const;
    CanvasRenderer* canvasRenderer() const;  // null when the control has none (it then keeps full opacity)
    TouchRig* rig() const;                   // the nearest rig above, if any

    // Called by the kit at the start of each frame, after the frame's pointer events.
    virtual void Sample(TouchFrame& frame) = 0;
    // Lets go of every finger and returns to rest.
    virtual void Release() = 0;

    // The enabled controls, in the order they were enabled.
    static std::vector<TouchControl*> Enabled();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // One-finger controls (stick, look pad): the first finger to land is theirs until lifted; others
    // landing meanwhile are ignored.
    bool TakeFinger(const PointerEventData& e);  // false when a finger is held already
    void FollowFinger(const PointerEventData& e);
    bool IsFinger(const PointerEventData& e) const { return finger_ >= 0 && e.pointerId == finger_; }
    glm::vec2 CurrentFinger() const { return FingerPosition(finger_, fingerPos_); }
    void DropFinger() { finger_ = -1; }
    bool fingerDown() const { return finger_ >= 0; }

    // Looking with the held finger (the look pad, a fire button that also aims): Take returns its
    // motion since the last Take in canvas units, positive to the right and upward, including what a
    // finger lifted since then still moved, so the reading does not depend on the screen's resolution.
    void StartLook(const PointerEventData& e) { lookSampled_ = e.position; }
    void LiftLook(const PointerEventData& e) { lookLeftover_ += e.position - lookSampled_; }
    glm::vec2 TakeLook();
    void ClearLook() { lookLeftover_ = {0, 0}; }

    // Where finger `id` is now: Input's touch of that finger when the UI follows Input (it also
    // carries small moves that the UI does not pass on as drags yet), else `lastSeen` from the events.
    static glm::vec2 FingerPosition(int id, glm::vec2 lastSeen);
    // The canvas scale (screen pixels per canvas unit) of this control; 1 off any canvas.
    float canvasScale() const;

private:
    int finger_ = -1;
    glm::vec2 fingerPos_{0};     // screen, last seen in an event
    glm::vec2 lookSampled_{0};   // screen, where the finger was at the last Take
    glm::vec2 lookLeftover_{0};  // screen motion of a finger lifted since the last Take
};
