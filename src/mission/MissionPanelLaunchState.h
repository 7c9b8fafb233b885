#pragma once
// On a state of the briefing panel's animator: leaving that state starts the level.
#include "platform/anim/Animation.h"

class MissionPanelLaunchState : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
};
