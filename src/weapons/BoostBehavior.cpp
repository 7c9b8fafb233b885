/*
 * Uses up an item at once and delays its effect by a timed call. UseBoost() keeps the holder's
 * animator until BoostEffect() plays on it, announces the heal and lets it go.
 */
#include "weapons/BoostBehavior.h"

#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(BoostBehavior)

void BoostBehavior::Describe(TypeBuilder<BoostBehavior>& t) {
    t.Field("amount", &BoostBehavior::amount)
        .Field("effectDelay", &BoostBehavior::effectDelay)
        .Field("animator", &BoostBehavior::animator)
        .Field("use_sfx", &BoostBehavior::use_sfx)
        .Op("BoostEffect", &BoostBehavior::BoostEffect);
}

void BoostBehavior::UseBoost(Animator* holder) {
    if (amount <= 0) return;
    holderAnimator = holder;
    if (Animator* a = animator.get()) a->Play("Use");
    // The string is the Op name registered in Describe(); keep the two the same.
    Invoke("BoostEffect", effectDelay);
    --amount;
}

void BoostBehavior::BoostEffect() {
    // The holder may vanish during the delay; the sound and the heal still follow.
    if (Animator* holder = holderAnimator.get()) holder->Play("Boost");
    if (use_sfx) AudioSource::PlayClipAtPoint(use_sfx, transform().position(), 1);
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerHeal.Invoke();
    holderAnimator = nullptr;
}
