#pragma once
// An on-screen button feeding a named button ("Fire", "Jump", ...). It is held while at least one finger
// presses it (a finger may slide off and stays on it until lifted); a press and release between two
// frames still reads held for one frame. In toggle mode each press flips it on or off instead.
// While held, the Image on the same object shows `pressedTint`.
//
// With look axes named, the first finger on the button also looks around while it stays down, as on
// a look pad (the fire button: a finger that fires also aims). `lookSwitch` names a preference that
// turns this off when 0 (read as the finger lands); empty: always on.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "kits/TouchControl.h"
#include "platform/ui/UiEvents.h"

template <class T>
class TypeBuilder;

class TouchButton final : public TouchControl,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IDragHandler {
public:
    std::string buttonName = "Fire";
    bool toggle = false;
    glm::vec4 pressedTint{0.7f, 0.7f, 0.7f, 1};
    std::string lookHorizontalAxisName;  // empty: the button does not look
    std::string lookVerticalAxisName;
    float lookSensitivity = 0.1f;
    std::string lookSwitch;

    // What the kit sampled this frame.
    bool held() const { return held_; }

    void Sample(TouchFrame& frame) override;
    void Release() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Keeps the finger here rather than on a pad or list below.
    void OnDrag(PointerEventData& e) override { FollowFinger(e); }

    static void Describe(TypeBuilder<TouchButton>& t);

protected:
    void Awake() override;

private:
    void ShowHeld(bool held);
    bool Looks() const;
    std::vector<int> fingers_;
    bool tapped_ = false;  // pressed since the last sample
    bool toggled_ = false;
    bool held_ = false;
};
