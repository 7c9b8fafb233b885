/*
 * Offers itself to a player who enters, then plays out the planting as a timed routine. Enter
 * hands over the object, the interaction type and the look point; OnInteractionEvent raises the
 * shared start event and starts Plant, which raises the matching end event once its work is done.
 */
#include "mission/PlantBomb.h"

#include "mission/InteractionType.h"
#include "mission/SharedEventManager.h"
#include "player/IPlayerInteract.h"

NF_REGISTER(PlantBomb)

void PlantBomb::Describe(TypeBuilder<PlantBomb>& t) {
    t.Field("bombMesh", &PlantBomb::bombMesh)
        .Field("indicator", &PlantBomb::indicator)
        .Field("lookPoint", &PlantBomb::lookPoint)
        .Field("parentObj", &PlantBomb::parentObj)
        .Field("interactionEvent", &PlantBomb::interactionEvent);
}

void PlantBomb::Enter(IPlayerInteract& player) {
    player.OnPlayerEnterTrigger(&gameObject(), static_cast<int>(InteractionType::InteractType::PlantBomb), 0,
                                lookPoint.get());
}

void PlantBomb::OnInteractionEvent(float duration, Animator*) {
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerInteractionStartEvent.Invoke();
    StartRoutine(Plant(duration));
}

Routine PlantBomb::Plant(float duration) {
    if (SceneObject* marker = indicator.get()) marker->SetActive(false);
    co_await WaitForSecondsRealtime(duration);
    // Without a mount or a bomb only this step is skipped; the events below are still raised.
    if (Transform* mount = parentObj.get())
        if (SceneObject* bomb = bombMesh.get()) {
            bomb->transform().SetParent(mount, true);
            bomb->SetActive(true);
        }
    EnableDisable();
    interactionEvent.Invoke();
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerInteractionEndEvent.Invoke();
    // Comes last, since the steps above still use this component's fields.
    Destroy(&gameObject());
}
