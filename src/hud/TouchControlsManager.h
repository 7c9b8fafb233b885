#pragma once
// Switches the named on-screen control sets and single controls on and off.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

struct TouchControlsUI {
    std::string name;
    Ref<SceneObject> UIObject;
    static void Describe(TypeBuilder<TouchControlsUI>& t);
};

class TouchControlsManager : public Component {
public:
    std::vector<TouchControlsUI> touchControlsUI;

    // Every record of each name is switched off (names may repeat).
    void DisableSpecificLevelControls(const std::vector<std::string>& controlButtons);
    // TODO: the other rig switches, the remembered set, the scope panel and the layout preference.

    static void Describe(TypeBuilder<TouchControlsManager>& t);
};
