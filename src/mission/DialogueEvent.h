#pragma once
// A volume on the way that has the player (or the escorted companion) say a line once: the line goes
// to the dialogue manager, the volume switches its objects, raises its events and hides itself.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Collider;

class DialogueEvent : public Component {
public:
    std::string dialogue;
    float duration = 1;
    float startDelay = 0;
    AssetRef<AudioClip> dialogueClip;  // may be empty: a line without a voice
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;
    EventList<> events;

    void InvokeFunction();

    static void Describe(TypeBuilder<DialogueEvent>& t);

protected:
    void OnEnable() override { fired_ = false; }
    void OnTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};
