#pragma once
// Picks the rendering quality and frame rate from the device's memory at start-up.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Quality : public Component {
public:
    // Into the live profile, not saved: the settings screen may change it later.
    void SetQuality();
    static void Describe(TypeBuilder<Quality>& t);

protected:
    void Start() override;
};
