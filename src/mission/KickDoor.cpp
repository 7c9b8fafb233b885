/*
 * Runs the door kick as a timed routine. Enter offers the spot to the player as a Kick
 * interaction, and OnInteractionEvent announces the start on the hub and launches the routine. The
 * routine switches the objects, fires interactionEvent, announces the end and destroys the spot,
 * in that order.
 */
#include "mission/KickDoor.h"

#include "mission/InteractionType.h"
#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "player/IPlayerInteract.h"

NF_REGISTER(KickDoor)

void KickDoor::Describe(TypeBuilder<KickDoor>& t) {
    t.Field("lookPoint", &KickDoor::lookPoint)
        .Field("kickSound", &KickDoor::kickSound)
        .Field("doorSmashSound", &KickDoor::doorSmashSound)
        .Field("interactionEvent", &KickDoor::interactionEvent);
}

void KickDoor::Enter(IPlayerInteract& player) {
    player.OnPlayerEnterTrigger(&gameObject(), static_cast<int>(InteractionType::InteractType::Kick), 0, lookPoint.get());
}

void KickDoor::OnInteractionEvent(float, Animator* animator) {
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerInteractionStartEvent.Invoke();
    StartRoutine(Kick(Ref<Animator>(animator)));
}

// Realtime waits keep the sounds in step with the animation whatever the time scale: kick sound at
// 0.2 s, smash and object switch at 0.2 + 0.5 = 0.7 s.
Routine KickDoor::Kick(Ref<Animator> animator) {
    if (Animator* a = animator.get()) a->Play("Kick");
    co_await WaitForSecondsRealtime(0.2f);
    if (kickSound) AudioSource::PlayClipAtPoint(kickSound, transform().position(), 1);
    co_await WaitForSecondsRealtime(0.5f);
    if (doorSmashSound) AudioSource::PlayClipAtPoint(doorSmashSound, transform().position(), 1);
    EnableDisable();
    interactionEvent.Invoke();
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerInteractionEndEvent.Invoke();
    // Must stay last, since the steps above still use this object's transform and events.
    Destroy(&gameObject());
}
