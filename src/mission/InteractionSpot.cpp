/*
 * Turns trigger contacts into calls on the player's interaction component and events on the shared
 * hub. Entering runs the derived spot's Enter, and leaving calls OnPlayerExitTrigger directly. On
 * both paths the player is told before the hub, so hub listeners run after the player component
 * has heard of the change.
 */
#include "mission/InteractionSpot.h"

#include "mission/SharedEventManager.h"
#include "mission/TagTrigger.h"
#include "platform/physics/Collider.h"
#include "player/IPlayerInteract.h"

NF_REGISTER(InteractionSpot)

void InteractionSpot::Describe(TypeBuilder<InteractionSpot>& t) {
    t.Field("enableObjects", &InteractionSpot::enableObjects)
        .Field("disableObjects", &InteractionSpot::disableObjects)
        .Op("EnableDisable", &InteractionSpot::EnableDisable);
}

void InteractionSpot::EnableDisable() { SwitchObjects(enableObjects, disableObjects); }

namespace {
// Gives null both for an untagged object and for a tagged one without the component. Only the
// collider's own object is tested, not its parents.
IPlayerInteract* PlayerOf(Collider& other) {
    SceneObject& o = other.gameObject();
    return o.CompareTag("Player") ? o.GetComponent<IPlayerInteract>() : nullptr;
}
}  // namespace

void InteractionSpot::OnTriggerEnter(Collider& other) {
    IPlayerInteract* player = PlayerOf(other);
    if (!player) return;
    Enter(*player);
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerTriggerEnterEvent.Invoke();
}

void InteractionSpot::OnTriggerExit(Collider& other) {
    IPlayerInteract* player = PlayerOf(other);
    if (!player) return;
    player->OnPlayerExitTrigger();
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerTriggerExitEvent.Invoke();
}
