#pragma once
// Brings the two allies into the level mid-mission (for example at the end of a cutscene).
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

struct Ally {
    TemplateRef allyTemplate;
    Ref<Transform> spawnPosition;
    Ref<Transform> wayPoint;
    static void Describe(TypeBuilder<Ally>& t);
};

class RuntimeAllyGenerator : public Component {
public:
    std::vector<Ally> allies;
    EventList<int, SceneObject*, Transform*> saveAllyEvent;
    EventList<> generateEvent;

    void Spawn();
    static void Describe(TypeBuilder<RuntimeAllyGenerator>& t);
};
