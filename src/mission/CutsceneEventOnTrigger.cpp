/*
 * Splits a cutscene into two halves: entry runs the first and shuts the volume off, and
 * AfterCutsceneEvents, registered as an operation, runs the second. The player remembered at entry
 * is what SetPlayerPositionAndRotation moves in between.
 */
#include "mission/CutsceneEventOnTrigger.h"

#include "mission/TagTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

NF_REGISTER(CutsceneEventOnTrigger)

void CutsceneEventOnTrigger::Describe(TypeBuilder<CutsceneEventOnTrigger>& t) {
    using C = CutsceneEventOnTrigger;
    t.Field("beforeEnableObjects", &C::beforeEnableObjects)
        .Field("beforeDisableObjects", &C::beforeDisableObjects)
        .Field("onCutsceneEvent", &C::onCutsceneEvent)
        .Field("afterEnableObjects", &C::afterEnableObjects)
        .Field("afterDisableObjects", &C::afterDisableObjects)
        .Field("afterCutsceneEvent", &C::afterCutsceneEvent)
        .State("triggerPlayer", &C::triggerPlayer)
        .Op("OnTriggerCutsceneEvents", &C::OnTriggerCutsceneEvents)
        .Op("AfterCutsceneEvents", &C::AfterCutsceneEvents)
        .Op("SetPlayerPositionAndRotation", &C::SetPlayerPositionAndRotation);
}

void CutsceneEventOnTrigger::OnTriggerEnter(Collider& other) {
    // Once OnTriggerCutsceneEvents has disabled the component, this test turns away further
    // contacts.
    if (!enabled() || other.gameObject().tag != "Player") return;
    // The player is its body: a limb's hit box may be what touched the volume first.
    Rigidbody* body = other.attachedRigidbody();
    // Stored before the event is raised, because a listener may place the player at once. Without
    // a body the touching object itself is taken.
    triggerPlayer = body ? &body->gameObject() : &other.gameObject();
    OnTriggerCutsceneEvents();
}

void CutsceneEventOnTrigger::OnTriggerCutsceneEvents() {
    SwitchObjects(beforeEnableObjects, beforeDisableObjects);
    onCutsceneEvent.Invoke();
    // Only the colliders and this component are switched off; the object stays, so the cutscene
    // can still call it.
    gameObject().ForEachComponent<Collider>([](Collider* c) { c->SetEnabled(false); });
    SetEnabled(false);
}

void CutsceneEventOnTrigger::SetPlayerPositionAndRotation(Transform* playerPoint) {
    SceneObject* player = triggerPlayer.get();
    // If nobody has entered yet, there is no one to move.
    if (!player || !playerPoint) return;
    player->transform().SetPositionAndRotation(playerPoint->position(), playerPoint->rotation());
}

void CutsceneEventOnTrigger::AfterCutsceneEvents() {
    SwitchObjects(afterEnableObjects, afterDisableObjects);
    afterCutsceneEvent.Invoke();
    Destroy(&gameObject(), 1);
}
