/*
 * Registers both clip records and lets the time one swap the global time scale on entry and
 * restore it on exit.
 */
#include "effects/CutsceneClipData.h"

#include "platform/core/Time.h"

NF_REGISTER(TextSwitcherBehaviour)
NF_REGISTER(TimeDilationBehaviour)
NF_CLIP_BEHAVIOUR(TimeDilationBehaviour)

void TextSwitcherBehaviour::Describe(TypeBuilder<TextSwitcherBehaviour>& t) {
    t.Field("color", &TextSwitcherBehaviour::color).Field("fontSize", &TextSwitcherBehaviour::fontSize);
}

void TimeDilationBehaviour::Describe(TypeBuilder<TimeDilationBehaviour>& t) {
    t.Field("timeScale", &TimeDilationBehaviour::timeScale);
}

void TimeDilationBehaviour::OnClipEnter() {
    // Must be read before the change, or the exit would put back the clip's own scale.
    before_ = Time::timeScale();
    Time::SetTimeScale(timeScale);
}

void TimeDilationBehaviour::OnClipExit() { Time::SetTimeScale(before_); }
