#include "effects/CutsceneClipData.h"

NF_REGISTER(TextSwitcherBehaviour)
NF_REGISTER(TimeDilationBehaviour)

void TextSwitcherBehaviour::Describe(TypeBuilder<TextSwitcherBehaviour>& t) {
    t.Field("color", &TextSwitcherBehaviour::color).Field("fontSize", &TextSwitcherBehaviour::fontSize);
}

void TimeDilationBehaviour::Describe(TypeBuilder<TimeDilationBehaviour>& t) {
    t.Field("timeScale", &TimeDilationBehaviour::timeScale);
}
