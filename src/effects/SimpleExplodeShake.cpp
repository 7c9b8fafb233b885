/*
 * Turns being enabled into one OnExplosion event; without an event manager nothing happens.
 */
#include "effects/SimpleExplodeShake.h"

#include "mission/SharedEventManager.h"

NF_REGISTER(SimpleExplodeShake)

void SimpleExplodeShake::Describe(TypeBuilder<SimpleExplodeShake>&) {}

void SimpleExplodeShake::OnEnable() {
    if (SharedEventManager::Instance) SharedEventManager::Instance->OnExplosion.Invoke();
}
