/*
 * Swaps two groups of objects in a 5 s round that begins with the second group at each enable.
 */
#include "effects/BackgroundOnOff.h"

NF_REGISTER(BackgroundOnOff)

void BackgroundOnOff::Describe(TypeBuilder<BackgroundOnOff>& t) {
    t.Field("sprites1", &BackgroundOnOff::sprites1).Field("sprites2", &BackgroundOnOff::sprites2);
}

// One flag drives both groups in opposite senses; empty references are skipped.
void BackgroundOnOff::Show(bool second) {
    for (auto& o : sprites1)
        if (o) o->SetActive(!second);
    for (auto& o : sprites2)
        if (o) o->SetActive(second);
}

Routine BackgroundOnOff::Alternate() {
    for (;;) {
        Show(true);
        co_await WaitForSeconds(3);
        Show(false);
        co_await WaitForSeconds(2);
    }
}
