#pragma once
// When the player steps on, he and the listed objects ride along with a moving parent.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MakeChildObject : public Component {
public:
    Ref<Transform> parentObject;
    std::vector<Ref<Transform>> toChildObjects;
    static void Describe(TypeBuilder<MakeChildObject>& t);

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    bool done_ = false;
};
