#pragma once
// The escorted companion plants a charge here: some seconds after she enters, the end event fires
// and the objects switch. Each new entry schedules it again.
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class bombplanting : public Component {
public:
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;
    float bumbplantingtime = 0;
    EventList<> onbumbplantend;

    void PlantEnd();
    static void Describe(TypeBuilder<bombplanting>& t);

protected:
    void OnTriggerEnter(Collider& other) override;
};
