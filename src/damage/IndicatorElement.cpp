/*
 * Hands its own text to the IndicatorText found on the marker object it is given. A null object,
 * or one without that component, is left alone.
 */
#include "damage/IndicatorElement.h"

#include "damage/IndicatorText.h"

NF_REGISTER(IndicatorElement)

void IndicatorElement::Describe(TypeBuilder<IndicatorElement>& t) {
    t.Field("indicatorText", &IndicatorElement::indicatorText).Op("IndicatorSetting", &IndicatorElement::IndicatorSetting);
}

void IndicatorElement::IndicatorSetting(SceneObject* indicatorGO) {
    if (!indicatorGO) return;
    if (IndicatorText* label = indicatorGO->GetComponent<IndicatorText>()) label->SetIndicatorText(indicatorText);
}
