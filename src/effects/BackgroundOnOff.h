#pragma once
// Two groups of pictures take turns: the second shown for 3 s, then the first for 2 s.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class BackgroundOnOff : public Component {
public:
    std::vector<Ref<SceneObject>> sprites1;
    std::vector<Ref<SceneObject>> sprites2;
    static void Describe(TypeBuilder<BackgroundOnOff>& t);

protected:
    void OnEnable() override { StartRoutine(Alternate()); }

private:
    Routine Alternate();
    void Show(bool second);
};
