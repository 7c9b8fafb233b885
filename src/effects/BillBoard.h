#pragma once
// Props that keep facing the main camera: BillBoard turns square on to it; LookAt aims its forward
// axis at it, level when `ignoreYAxis` keeps the look target at the object's own height.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class BillBoard : public Component {
public:
    static void Describe(TypeBuilder<BillBoard>& t);

protected:
    void LateUpdate() override;
};

class LookAt : public Component {
public:
    bool ignoreYAxis = false;
    static void Describe(TypeBuilder<LookAt>& t);

protected:
    void LateUpdate() override;
};
