/*
 * Plays one timed hand-over per enable, from animator to still image, and hides the image again on
 * disable.
 */
#include "effects/AnimTime.h"

#include "platform/anim/Animation.h"
#include "platform/ui/Ui.h"

NF_REGISTER(AnimTime)

void AnimTime::Describe(TypeBuilder<AnimTime>& t) {
    t.Field("animator", &AnimTime::animator).Field("image", &AnimTime::image).Field("startDelay", &AnimTime::startDelay);
}

Routine AnimTime::Run() {
    co_await WaitForSeconds(startDelay);
    if (animator) animator->SetEnabled(true);
    co_await WaitForSeconds(0.7f);
    // No wait separates these two switches, so the hand-over happens in one step.
    if (image) image->SetEnabled(true);
    if (animator) animator->SetEnabled(false);
}

void AnimTime::OnDisable() {
    if (image) image->SetEnabled(false);
}
