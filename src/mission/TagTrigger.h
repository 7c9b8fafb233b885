#pragma once
// What the scene's one-shot volumes share: the tags that set them off and the objects they switch
// (every present entry of the first list shown, then every present entry of the second hidden).
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Collider;

void SwitchObjects(const std::vector<Ref<SceneObject>>& enable, const std::vector<Ref<SceneObject>>& disable);

class TagTrigger : public Component {
public:
    NF_REGISTRY_BASE(TagTrigger)
    std::vector<std::string> triggers;
    std::vector<Ref<SceneObject>> enableObjects;
    std::vector<Ref<SceneObject>> disableObjects;

    static void Describe(TypeBuilder<TagTrigger>& t);

protected:
    void OnTriggerEnter(Collider& other) override;
    // Runs once, for the first collider with one of the tags.
    virtual void Fire(Collider& other) = 0;
    void SwitchObjects() { ::SwitchObjects(enableObjects, disableObjects); }

private:
    bool fired_ = false;
};
