#pragma once
// Draws the eye to three objective marks: all hidden, then each in turn blinks ten times (every
// 0.05 s) and stays on.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ObjectiveOnOff : public Component {
public:
    std::vector<Ref<SceneObject>> images;
    static void Describe(TypeBuilder<ObjectiveOnOff>& t);

protected:
    void OnEnable() override { StartRoutine(Blink()); }

private:
    Routine Blink();
};
