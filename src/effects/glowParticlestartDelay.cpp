/*
 * Switches an animator on after a delay; the animator is expected to be authored disabled, or the
 * delay has no visible effect.
 */
#include "effects/glowParticlestartDelay.h"

#include "platform/anim/Animation.h"

NF_REGISTER(glowParticlestartDelay)

void glowParticlestartDelay::Describe(TypeBuilder<glowParticlestartDelay>& t) {
    // Start asks for "EnableAnimator" by name, so the name registered here must match it.
    t.Field("animator", &glowParticlestartDelay::animator)
        .Field("Delay", &glowParticlestartDelay::Delay)
        .Op("EnableAnimator", &glowParticlestartDelay::EnableAnimator);
}

void glowParticlestartDelay::EnableAnimator() {
    Animator* a = animator ? animator.get() : GetComponent<Animator>();
    if (a) a->SetEnabled(true);
}
