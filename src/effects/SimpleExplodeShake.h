#pragma once
// Shown with a blast: tells the mission's event hub an explosion went off (the camera shakes).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class SimpleExplodeShake : public Component {
public:
    static void Describe(TypeBuilder<SimpleExplodeShake>& t);

protected:
    void OnEnable() override;
};
