#pragma once
// On the system's low-memory warning: lets go of its pictures and has every asset nothing uses any
// more unloaded.
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSprite.h"

class LowMemoryTrigger : public Component {
public:
    std::vector<AssetRef<Sprite>> textures;
    void OnLowMemory();
    static void Describe(TypeBuilder<LowMemoryTrigger>& t);

protected:
    void Awake() override;
};
