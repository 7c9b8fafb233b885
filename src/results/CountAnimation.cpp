/*
 * Moves a number toward its target a step per frame and writes it to a label. StartCounting
 * switches the component on, Update advances it, and Finish switches it off and starts NextAnim.
 * The last counter of a chain reports to the result screen instead.
 */
#include "results/CountAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "results/MissionCompleteScene.h"

NF_REGISTER(CountAnimation)

void CountAnimation::Describe(TypeBuilder<CountAnimation>& t) {
    using C = CountAnimation;
    t.Field("text", &C::text)
        .Field("TargetValue", &C::TargetValue)
        .Field("CurrentValue", &C::CurrentValue)
        .Field("actNow", &C::actNow)
        .Field("endedAnimation", &C::endedAnimation)
        .Field("countingAudioSource", &C::countingAudioSource)
        .Field("NextAnim", &C::NextAnim)
        .Op("StartCounting", &C::StartCounting);
}

// Larger targets count faster to keep the wait short: 400 runs at 500 and takes 0.8 s, 1500 at
// 1000 takes 1.5 s, 5000 at 2500 takes 2 s. A target of exactly 500 already gets 1000.
float CountAnimation::SpeedFor(float target) {
    if (target < 500) return 500;
    if (target < 2000) return 1000;
    return 2500;
}

// CurrentValue is not reset, so counting goes on from whatever it holds.
void CountAnimation::StartCounting() {
    actNow = true;
    endedAnimation = false;
    SetEnabled(true);
}

void CountAnimation::Update() {
    if (!actNow || endedAnimation) return;
    if (AudioSource* s = countingAudioSource.get(); s && !s->isPlaying()) s->Play();
    // Unscaled time keeps the count running when the game's time scale is slowed or zero.
    const float step = SpeedFor(TargetValue) * Time::unscaledDeltaTime();
    // The cap prevents overshoot; a target of 0 from 0 finishes in the first update.
    CurrentValue = std::min(TargetValue, CurrentValue + step);
    if (Text* label = text.get()) label->text = std::to_string(static_cast<long long>(std::lround(CurrentValue)));
    if (TargetValue - CurrentValue <= 0.05f) Finish();
}

void CountAnimation::Finish() {
    if (AudioSource* s = countingAudioSource.get()) s->Stop();
    CurrentValue = TargetValue;
    if (Text* label = text.get()) label->text = std::to_string(static_cast<long long>(std::lround(TargetValue)));
    endedAnimation = true;
    actNow = false;
    // This counter is fully closed before the next one starts or the screen is told.
    SetEnabled(false);
    if (CountAnimation* next = NextAnim.get())
        next->StartCounting();
    else if (MissionCompleteScene* screen = MissionCompleteScene::instance)
        screen->ScoreCountingDone();
}
