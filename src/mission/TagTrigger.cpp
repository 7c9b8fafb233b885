#include "mission/TagTrigger.h"

#include <algorithm>

#include "platform/physics/Collider.h"

NF_REGISTER(TagTrigger)

void SwitchObjects(const std::vector<Ref<SceneObject>>& enable, const std::vector<Ref<SceneObject>>& disable) {
    for (auto& o : enable)
        if (o) o->SetActive(true);
    for (auto& o : disable)
        if (o) o->SetActive(false);
}

void TagTrigger::Describe(TypeBuilder<TagTrigger>& t) {
    t.Field("triggers", &TagTrigger::triggers)
        .Field("enableObjects", &TagTrigger::enableObjects)
        .Field("disableObjects", &TagTrigger::disableObjects);
}

void TagTrigger::OnTriggerEnter(Collider& other) {
    // The object is only gone at the end of the frame; a second collider this frame must not fire again.
    if (fired_) return;
    const std::string& tag = other.gameObject().tag;
    if (std::find(triggers.begin(), triggers.end(), tag) == triggers.end()) return;
    fired_ = true;
    Fire(other);
}
