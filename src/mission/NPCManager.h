#pragma once
// The enemies alive in the current wave. The wave logic adds each spawned enemy and hears when the last
// one is gone; `lastNPCObject` keeps the pose of the last character removed.
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class NPCManager : public Component {
public:
    static inline NPCManager* Instance = nullptr;

    std::vector<Ref<SceneObject>> npcList;
    std::vector<int> npcIDList;
    Ref<SceneObject> lastNPCObject;
    bool isEmpty = true;
    Notification<> OnCompleteWaveEvent;

    void Add(int id, SceneObject* npc);
    void Remove(int id);
    SceneObject* GetLastNPC() const { return lastNPCObject.get(); }
    bool IsEmpty() const { return isEmpty; }

    static void Describe(TypeBuilder<NPCManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
