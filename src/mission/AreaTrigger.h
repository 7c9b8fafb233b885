#pragma once
// A one-shot volume: when an object with one of the listed tags enters, it switches its objects, raises
// its event and removes itself.
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/Reflect.h"
#include "platform/Scene.h"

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
