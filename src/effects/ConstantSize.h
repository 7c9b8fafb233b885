#pragma once
// Holds its object at the authored local scale whatever else scales it.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ConstantSize : public Component {
public:
    float scale_x = 1, scale_y = 1, scale_z = 1;
    static void Describe(TypeBuilder<ConstantSize>& t);

protected:
    void LateUpdate() override { transform().SetLocalScale({scale_x, scale_y, scale_z}); }
};
