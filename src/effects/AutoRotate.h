#pragma once
// Turns its object steadily (shop models, menu props); a positive speed keeps gaining `speedOffset`.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AutoRotate : public Component {
public:
    float angle_x = 0;
    float angle_y = 1;
    float angle_z = 0;
    float speed = 1;
    float speedOffset = 0;
    static void Describe(TypeBuilder<AutoRotate>& t);

protected:
    void Update() override;
};
