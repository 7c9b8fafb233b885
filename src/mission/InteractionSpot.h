#pragma once
// What the four interaction spots share: a trigger volume that tells the player's interaction
// component when the player walks in or out (and the hub, which offers the HUD's interact button),
// and the objects switched when the spot is used.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "player/IResponseInteract.h"

class Collider;
class IPlayerInteract;

class InteractionSpot : public Component, public IResponseInteract {
public:
    NF_REGISTRY_BASE(InteractionSpot)
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;

    void EnableDisable();
    static void Describe(TypeBuilder<InteractionSpot>& t);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Registers the spot with the player that walked in.
    virtual void Enter(IPlayerInteract& player) = 0;
};
