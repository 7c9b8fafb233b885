/*
 * Starts a line of dialogue on the first entry of an accepted character, then switches objects,
 * raises its events and hides itself.
 */
#include "mission/DialogueEvent.h"

#include "mission/DialogueEventManager.h"
#include "mission/TagTrigger.h"
#include "platform/physics/Collider.h"

NF_REGISTER(DialogueEvent)

void DialogueEvent::Describe(TypeBuilder<DialogueEvent>& t) {
    using D = DialogueEvent;
    t.Field("dialogue", &D::dialogue)
        .Field("duration", &D::duration)
        .Field("startDelay", &D::startDelay)
        .Field("dialogueClip", &D::dialogueClip)
        .Field("enableObjects", &D::enableObjects)
        .Field("disableObjects", &D::disableObjects)
        .Field("events", &D::events)
        .Op("InvokeFunction", &D::InvokeFunction);
}

void DialogueEvent::InvokeFunction() { events.Invoke(); }

void DialogueEvent::OnTriggerEnter(Collider& other) {
    // Hiding takes effect at once, but a second collider may still be reported this step.
    if (fired_) return;
    const std::string& tag = other.gameObject().tag;
    // Tags are compared exactly as spelled here, so "Keisha" would not match.
    if (tag != "Player" && tag != "kiesha") return;
    fired_ = true;
    // Without a manager the line is dropped, but the objects and events still follow.
    if (DialogueEventManager* lines = DialogueEventManager::Instance)
        lines->StartDialogue(&other.gameObject(), dialogueClip, dialogue, duration, startDelay);
    SwitchObjects(enableObjects, disableObjects);
    InvokeFunction();
    // Hidden, not destroyed; fired_ stays set, so showing the object again does not repeat the
    // line.
    gameObject().SetActive(false);
}
