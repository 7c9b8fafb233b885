/*
 * On enabling, asks DeathPick for an index into the state names and plays that state. The index is
 * checked before the cast, since an empty list gives -1.
 */
#include "damage/DeathAnim.h"

#include "damage/DeathPick.h"
#include "platform/anim/Animation.h"

NF_REGISTER(DeathAnim)

void DeathAnim::Describe(TypeBuilder<DeathAnim>& t) {
    t.Field("animator", &DeathAnim::animator).Field("animationClips", &DeathAnim::animationClips);
}

void DeathAnim::OnEnable() {
    const int i = DeathPick::Index(animationClips.size());
    if (Animator* a = animator.get(); a && i >= 0) a->Play(animationClips[static_cast<std::size_t>(i)]);
}
