#pragma once
// The boot scene's one job once the long-lived holders exist: go on to the splash.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class loadingads : public Component {
public:
    static void Describe(TypeBuilder<loadingads>& t);

protected:
    void Start() override;
};
