/*
 * Restarts an authored state on every enable, on the given animator or else the first found on the
 * object or its children.
 */
#include "effects/RandomAnimation.h"

#include "platform/anim/Animation.h"

NF_REGISTER(RandomAnimation)

void RandomAnimation::Describe(TypeBuilder<RandomAnimation>& t) {
    t.Field("animator", &RandomAnimation::animator)
        .Field("clip", &RandomAnimation::clip)
        .Field("isRootMotion", &RandomAnimation::isRootMotion);
}

void RandomAnimation::OnEnable() {
    Animator* a = animator ? animator.get() : GetComponentInChildren<Animator>();
    if (!a) return;
    // Set before the state plays, and applied even when `clip` is empty.
    a->applyRootMotion = isRootMotion;
    if (!clip.empty()) a->Play(clip);
}
