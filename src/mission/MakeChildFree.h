#pragma once
// A carried object that lands on the terrain sets its carrier down in the scene root.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MakeChildFree : public Component {
public:
    static void Describe(TypeBuilder<MakeChildFree>&) {}

protected:
    void OnCollisionEnter(const Collision& collision) override;
};
