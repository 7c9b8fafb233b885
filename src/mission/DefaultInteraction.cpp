/*
 * Announces itself to a player who enters as the Default kind of interaction, then does its work
 * when the interaction event arrives.
 */
#include "mission/DefaultInteraction.h"

#include "mission/InteractionType.h"
#include "platform/audio/AudioSource.h"
#include "player/IPlayerInteract.h"

NF_REGISTER(DefaultInteraction)

void DefaultInteraction::Describe(TypeBuilder<DefaultInteraction>& t) {
    t.Field("interactSound", &DefaultInteraction::interactSound)
        .Field("interactionEvent", &DefaultInteraction::interactionEvent);
}

void DefaultInteraction::Enter(IPlayerInteract& player) {
    player.OnPlayerEnterTrigger(&gameObject(), static_cast<int>(InteractionType::InteractType::Default), 0, nullptr);
}

void DefaultInteraction::OnInteractionEvent(float, Animator*) {
    // Played at a point rather than through this object, which is destroyed at the end of the
    // method.
    if (interactSound) AudioSource::PlayClipAtPoint(interactSound, transform().position(), 1);
    EnableDisable();
    interactionEvent.Invoke();
    Destroy(&gameObject());
}
