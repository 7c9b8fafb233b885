#include "hud/TouchControlsManager.h"

NF_REGISTER(TouchControlsUI)
NF_REGISTER(TouchControlsManager)

void TouchControlsUI::Describe(TypeBuilder<TouchControlsUI>& t) {
    t.Field("name", &TouchControlsUI::name).Field("UIObject", &TouchControlsUI::UIObject);
}

void TouchControlsManager::Describe(TypeBuilder<TouchControlsManager>& t) {
    t.Field("touchControlsUI", &TouchControlsManager::touchControlsUI);
}

void TouchControlsManager::DisableSpecificLevelControls(const std::vector<std::string>& controlButtons) {
    for (const std::string& name : controlButtons)
        for (auto& record : touchControlsUI)
            if (record.name == name && record.UIObject) record.UIObject->SetActive(false);
}
