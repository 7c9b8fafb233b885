/*
 * Exposes an empty fire hook by name, so animation events have a receiver.
 */
#include "weapons/MachineGunEvents.h"

NF_REGISTER(MachineGunEvents)

void MachineGunEvents::Describe(TypeBuilder<MachineGunEvents>& t) {
    t.Op("OnFireEvent", &MachineGunEvents::OnFireEvent);
}
