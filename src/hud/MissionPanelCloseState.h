#pragma once
// On the closing state of the briefing panel's animator: the panel hides when that state ends.
#include "platform/anim/Animation.h"

class MissionPanelCloseState : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
};
