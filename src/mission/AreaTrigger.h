#pragma once
// A one-shot volume: when an object with one of the listed tags enters, it switches its objects, raises
// its event and removes itself.
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AreaTrigger : public Component {
public:
    std::vector<std::string> triggers;
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;
    EventList<> triggerEvent;

    static void Describe(TypeBuilder<AreaTrigger>& t);

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};
