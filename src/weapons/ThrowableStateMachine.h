#pragma once
// On the throw state of a throwable's animator: the throwable shows in the hand while the state plays
// and goes (back to "Idle") once the state passes `triggerTime`.
#include "platform/anim/Animation.h"

class ThrowableStateMachine : public StateMachineBehaviour {
public:
    float triggerTime = 1;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

    static void Describe(TypeBuilder<ThrowableStateMachine>& t);

private:
    bool released_ = false;
};
