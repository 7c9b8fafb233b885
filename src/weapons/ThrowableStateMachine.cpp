/*
 * Shows a throwable on entering its animator state and hides it once the state has run far enough.
 */
#include "weapons/ThrowableStateMachine.h"

NF_REGISTER_BEHAVIOUR(ThrowableStateMachine)

void ThrowableStateMachine::Describe(TypeBuilder<ThrowableStateMachine>& t) {
    t.Field("triggerTime", &ThrowableStateMachine::triggerTime);
}

namespace {
// The throwable is taken to be the animator's first child; with no children there is nothing to
// show or hide.
SceneObject* InHand(Animator& animator) {
    Transform& t = animator.transform();
    return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}
}  // namespace

void ThrowableStateMachine::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Reset on each entry, because the same behaviour serves one throw after another.
    released_ = false;
    if (SceneObject* held = InHand(animator)) held->SetActive(true);
}

void ThrowableStateMachine::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int) {
    // The comparison is strict: with triggerTime 1, a normalized time of exactly 1 still waits and
    // 1.01 releases.
    if (released_ || state.normalizedTime <= triggerTime) return;
    released_ = true;
    if (SceneObject* held = InHand(animator)) held->SetActive(false);
    animator.Play("Idle");
}
