#pragma once
// A generic switch: using it plays its sound, switches its objects, raises the scene's event and
// removes the spot.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "mission/InteractionSpot.h"

class DefaultInteraction : public InteractionSpot {
public:
    AssetRef<AudioClip> interactSound;
    EventList<> interactionEvent;

    void OnInteractionEvent(float duration, Animator* animator) override;
    static void Describe(TypeBuilder<DefaultInteraction>& t);

protected:
    void Enter(IPlayerInteract& player) override;
};
