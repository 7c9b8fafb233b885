#pragma once
// A door the player kicks open: the kick, the smash, then the door's objects switch (the closed
// door hidden, the broken one shown) and the spot removes itself.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Routine.h"
#include "mission/InteractionSpot.h"

class KickDoor : public InteractionSpot {
public:
    Ref<Transform> lookPoint;
    AssetRef<AudioClip> kickSound;
    AssetRef<AudioClip> doorSmashSound;
    EventList<> interactionEvent;

    void OnInteractionEvent(float duration, Animator* animator) override;
    static void Describe(TypeBuilder<KickDoor>& t);

protected:
    void Enter(IPlayerInteract& player) override;

private:
    Routine Kick(Ref<Animator> animator);
};
