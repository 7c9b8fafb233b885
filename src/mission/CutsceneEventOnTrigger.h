#pragma once
// A volume that stages a cutscene around the player: on entry it switches the "before" objects and
// raises the cutscene's event; the cutscene may put the player on its mark and, at its end, switches
// the "after" objects and removes the volume a second later.
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Collider;

class CutsceneEventOnTrigger : public Component {
public:
    std::vector<Ref<SceneObject>> beforeEnableObjects;
    std::vector<Ref<SceneObject>> beforeDisableObjects;
    EventList<> onCutsceneEvent;
    std::vector<Ref<SceneObject>> afterEnableObjects;
    std::vector<Ref<SceneObject>> afterDisableObjects;
    EventList<> afterCutsceneEvent;
    Ref<SceneObject> triggerPlayer;

    void OnTriggerCutsceneEvents();
    void AfterCutsceneEvents();
    void SetPlayerPositionAndRotation(Transform* playerPoint);

    static void Describe(TypeBuilder<CutsceneEventOnTrigger>& t);

protected:
    void OnTriggerEnter(Collider& other) override;
};
