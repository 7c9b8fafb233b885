#pragma once
// Scrolls its renderer's picture sideways, `speed` repeats a second (signs, screens, moving belts).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MaterialRotor : public Component {
public:
    float speed = 0.1f;
    static void Describe(TypeBuilder<MaterialRotor>& t);

protected:
    void Update() override;
};
