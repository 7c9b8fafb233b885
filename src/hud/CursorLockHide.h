#pragma once
// Desktop play: the mouse pointer stays hidden and locked to the window.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CursorLockHide : public Component {
public:
    void Update() override;
    static void Describe(TypeBuilder<CursorLockHide>&) {}

protected:
    void Start() override;
};
