/*
 * Hides all the marks, then gives each a 0.5 s blink in list order.
 */
#include "effects/ObjectiveOnOff.h"

NF_REGISTER(ObjectiveOnOff)

void ObjectiveOnOff::Describe(TypeBuilder<ObjectiveOnOff>& t) { t.Field("images", &ObjectiveOnOff::images); }

Routine ObjectiveOnOff::Blink() {
    for (auto& i : images)
        if (i) i->SetActive(false);
    for (auto& image : images) {
        for (int k = 0; k < 10; ++k) {
            if (image) image->SetActive(!image->activeSelf());
            co_await WaitForSeconds(0.05f);
        }
        // Ten toggles starting from hidden end at hidden, so the mark is switched on here.
        if (image) image->SetActive(true);
    }
}
