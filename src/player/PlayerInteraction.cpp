#include "player/PlayerInteraction.h"

NF_REGISTER(PlayerInteraction)

void PlayerInteraction::Describe(TypeBuilder<PlayerInteraction>& t) {
    t.Op("OnInteract", &PlayerInteraction::OnInteract);
}

// TODO: run the interaction of the volume the player stands in.
void PlayerInteraction::OnInteract() {}
