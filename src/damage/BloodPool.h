#pragma once
// A pool of blood under a corpse that spreads out over three seconds.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class BloodPool : public Component {
public:
    static constexpr float kFinalScale = 10;
    static constexpr float kSpreadSeconds = 3;

protected:
    void Start() override;
};
