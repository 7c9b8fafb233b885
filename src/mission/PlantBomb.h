#pragma once
// A place to plant a charge: the marker goes, and once the plant has taken its time the bomb shows
// on its mount, the objects switch, the scene's event is raised and the spot removes itself.
#include "platform/core/Events.h"
#include "platform/core/Routine.h"
#include "mission/InteractionSpot.h"

class PlantBomb : public InteractionSpot {
public:
    Ref<SceneObject> bombMesh;
    Ref<SceneObject> indicator;
    Ref<Transform> lookPoint;
    Ref<Transform> parentObj;
    EventList<> interactionEvent;

    void OnInteractionEvent(float duration, Animator* animator) override;
    static void Describe(TypeBuilder<PlantBomb>& t);

protected:
    void Enter(IPlayerInteract& player) override;

private:
    Routine Plant(float duration);
};
