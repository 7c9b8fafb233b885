#include "mission/NPCManager.h"

NF_REGISTER(NPCManager)

void NPCManager::Describe(TypeBuilder<NPCManager>& t) {
    // The lists are run-time state; they are described so the state dump shows the wave.
    t.State("npcIDList", &NPCManager::npcIDList)
        .State("isEmpty", &NPCManager::isEmpty)
        .Op("Add", &NPCManager::Add)
        .Op("Remove", &NPCManager::Remove);
}

void NPCManager::Awake() {
    Instance = this;
    if (!lastNPCObject) lastNPCObject = gameObject().scene().CreateObject("LastNPC");
}

void NPCManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NPCManager::Add(int id, SceneObject* npc) {
    npcIDList.push_back(id);
    npcList.emplace_back(npc);
    isEmpty = false;
}

void NPCManager::Remove(int id) {
    // The two lists are kept in step; should they ever differ, only the common part is walked.
    std::size_t i = 0;
    while (i < npcIDList.size() && i < npcList.size()) {
        if (npcIDList[i] != id) {
            ++i;
            continue;
        }
        // A character already destroyed leaves no pose, but its entry still goes: otherwise the wave
        // could never end.
        SceneObject* npc = npcList[i].get();
        SceneObject* last = lastNPCObject.get();
        if (npc && last) last->transform().SetPositionAndRotation(npc->transform().position(), npc->transform().rotation());
        npcIDList.erase(npcIDList.begin() + static_cast<std::ptrdiff_t>(i));
        npcList.erase(npcList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!npcIDList.empty() || !npcList.empty()) return;
    isEmpty = true;
    OnCompleteWaveEvent.Invoke();
}
