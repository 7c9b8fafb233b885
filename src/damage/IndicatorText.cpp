/*
 * Copies the given wording into the referenced UI Text; with no Text set, the call does nothing.
 */
#include "damage/IndicatorText.h"

#include "platform/ui/Ui.h"

NF_REGISTER(IndicatorText)

void IndicatorText::Describe(TypeBuilder<IndicatorText>& t) {
    t.Field("indicatorText", &IndicatorText::indicatorText).Op("SetIndicatorText", &IndicatorText::SetIndicatorText);
}

void IndicatorText::SetIndicatorText(const std::string& text) {
    if (Text* label = indicatorText.get()) label->text = text;
}
