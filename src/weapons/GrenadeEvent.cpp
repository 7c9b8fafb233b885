/*
 * Plays the call-out at this object's position when OnThrowGrenade runs, provided a clip is set
 * and the enemy registry exists and is not empty.
 */
#include "weapons/GrenadeEvent.h"

#include "mission/NPCManager.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(GrenadeEvent)

void GrenadeEvent::Describe(TypeBuilder<GrenadeEvent>& t) {
    t.Field("grenadeSound", &GrenadeEvent::grenadeSound).Op("OnThrowGrenade", &GrenadeEvent::OnThrowGrenade);
}

void GrenadeEvent::OnThrowGrenade() {
    NPCManager* registry = NPCManager::Instance;
    if (!registry || registry->IsEmpty() || !grenadeSound) return;
    AudioSource::PlayClipAtPoint(grenadeSound, transform().position(), 1);
}
