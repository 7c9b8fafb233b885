#pragma once
// The full-screen scope picture of the mission HUD. Scopes on weapons made at run time cannot name an
// object of the HUD, so the newest overlay in play is the one they show when none is authored.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ScopeOverlay : public Component {
public:
    static SceneObject* Current();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<ScopeOverlay> current_;
};
