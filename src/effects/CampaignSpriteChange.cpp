/*
 * Runs a 14 s round: 7 s drifting aside, then 7 s drifting back while the next picture fades in
 * over the first 5. OnEnable resets place, index and alphas before starting the cycle, and
 * OnDisable kills the tweens it left running.
 */
#include "effects/CampaignSpriteChange.h"

#include "effects/EffectMotion.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(CampaignSpriteChange)

void CampaignSpriteChange::Describe(TypeBuilder<CampaignSpriteChange>& t) {
    t.Field("images", &CampaignSpriteChange::images);
}

void CampaignSpriteChange::OnEnable() {
    // Shown again: from the first picture, in its place.
    if (!placed_) rest_ = PlaceOf(*this);
    // The resting place is read only once, because a later showing may find the object mid-drift.
    placed_ = true;
    SetPlace(*this, rest_);
    current_ = 0;
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->SetAlpha(i == 0 ? 1.0f : 0.0f);
    StartRoutine(Cycle());
}

void CampaignSpriteChange::OnDisable() {
    Tween::Kill(&transform());
    for (auto& i : images)
        if (i) Tween::Kill(i.get());
}

Routine CampaignSpriteChange::Cycle() {
    const glm::vec3 drift(-30, -10, 0);
    for (;;) {
        Glide(*this, rest_ + drift, 7);
        co_await WaitForSeconds(7);
        const int n = static_cast<int>(images.size());
        // With 3 pictures, 2 leads back to 0; an empty list avoids a modulo by zero.
        const int next = n > 0 ? (current_ + 1) % n : 0;
        if (n > 1) {
            if (Image* out = images[current_].get()) FadeImage(*out, 0, 5);
            if (Image* in = images[next].get()) FadeImage(*in, 1, 5);
        }
        current_ = next;
        Glide(*this, rest_, 7);
        co_await WaitForSeconds(7);
    }
}
