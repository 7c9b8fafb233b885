#pragma once
// Spins a decoration of the result screen about the world's z axis.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class RotateLevelCompPanel : public Component {
public:
    float speed = 0;  // degrees per second

    void Update() override;
    static void Describe(TypeBuilder<RotateLevelCompPanel>& t);
};
