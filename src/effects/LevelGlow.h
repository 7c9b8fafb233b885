#pragma once
// Four glow images pulse in turn around the selected level: each springs to full size and shrinks away.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class LevelGlow : public Component {
public:
    std::vector<Ref<SceneObject>> glows;
    static void Describe(TypeBuilder<LevelGlow>& t);

protected:
    // The cycle starts from the first image each time the object is shown; hiding it stops the cycle.
    void OnEnable() override { StartRoutine(Pulse()); }

private:
    Routine Pulse();
};
