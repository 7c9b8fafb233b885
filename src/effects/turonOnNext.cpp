/*
 * Registers TurnOn under the very name that Start hands to Invoke.
 */
#include "effects/turonOnNext.h"

NF_REGISTER(turonOnNext)

void turonOnNext::Describe(TypeBuilder<turonOnNext>& t) {
    t.Field("NextGO", &turonOnNext::NextGO).Field("Delay", &turonOnNext::Delay).Op("TurnOn", &turonOnNext::TurnOn);
}
