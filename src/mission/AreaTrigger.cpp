#include "mission/AreaTrigger.h"

#include <algorithm>

#include "platform/physics/Collider.h"

NF_REGISTER(AreaTrigger)

void AreaTrigger::Describe(TypeBuilder<AreaTrigger>& t) {
    t.Field("triggers", &AreaTrigger::triggers)
        .Field("enableObjects", &AreaTrigger::enableObjects)
        .Field("disableObjects", &AreaTrigger::disableObjects)
        .Field("triggerEvent", &AreaTrigger::triggerEvent);
}

void AreaTrigger::OnTriggerEnter(Collider& other) {
    // The object is only gone at the end of the frame; a second collider this frame must not fire again.
    if (fired_) return;
    const std::string& tag = other.gameObject().tag;
    if (std::find(triggers.begin(), triggers.end(), tag) == triggers.end()) return;
    fired_ = true;
    for (auto& o : enableObjects)
        if (o) o->SetActive(true);
    for (auto& o : disableObjects)
        if (o) o->SetActive(false);
    triggerEvent.Invoke();
    Destroy(&gameObject());
}
