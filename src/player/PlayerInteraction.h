#pragma once
// The player's interactions with the scene (door kicks, bomb plants, weapon pick-ups).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class PlayerInteraction : public Component {
public:
    // TODO: the interaction volumes, the kick and bomb-plant sequences and weapon pick-ups.
    void OnInteract();

    static void Describe(TypeBuilder<PlayerInteraction>& t);
};
