#include "hud/TouchControlsManager.h"

NF_REGISTER(TouchControlsUI)
NF_REGISTER(TouchControlsManager)

void TouchControlsUI::Describe(TypeBuilder<TouchControlsUI>& t) {
    t.Field("name", &TouchControlsUI::name).Field("UIObject", &TouchControlsUI::UIObject);
}

void TouchControlsManager::Describe(TypeBuilder<TouchControlsManager>& t) {
    using T = TouchControlsManager;
    t.Field("touchControlsUI", &T::touchControlsUI)
        .State("currentActiveUIList", &T::currentActiveUIList)
        .Op("EnableTouchControlsUI", &T::EnableTouchControlsUI)
        .Op("DisableTouchControlsUI", &T::DisableTouchControlsUI)
        .Op("EnableCompleteUI", &T::EnableCompleteUI)
        .Op("DisableCompleteUI", &T::DisableCompleteUI)
        .Op("DisableCurrentlyActiveTouchControlsUI", &T::DisableCurrentlyActiveTouchControlsUI)
        .Op("EnableLastActiveTouchControlsUI", &T::EnableLastActiveTouchControlsUI);
}

namespace {
void SwitchFirst(std::vector<TouchControlsUI>& records, const std::string& name, bool on) {
    for (auto& record : records)
        if (record.name == name) {
            if (record.UIObject) record.UIObject->SetActive(on);
            return;
        }
}
}  // namespace

void TouchControlsManager::EnableTouchControlsUI(const std::string& uiName) { SwitchFirst(touchControlsUI, uiName, true); }
void TouchControlsManager::DisableTouchControlsUI(const std::string& uiName) { SwitchFirst(touchControlsUI, uiName, false); }

void TouchControlsManager::EnableCompleteUI() {
    for (auto& record : touchControlsUI)
        if (record.UIObject) record.UIObject->SetActive(true);
}

void TouchControlsManager::DisableCompleteUI() {
    for (auto& record : touchControlsUI)
        if (record.UIObject) record.UIObject->SetActive(false);
}

void TouchControlsManager::DisableCurrentlyActiveTouchControlsUI() {
    for (auto& record : touchControlsUI)
        if (record.UIObject && record.UIObject->activeSelf()) {
            currentActiveUIList.push_back(record.UIObject);
            record.UIObject->SetActive(false);
        }
}

void TouchControlsManager::EnableLastActiveTouchControlsUI() {
    for (auto& o : currentActiveUIList)
        if (o) o->SetActive(true);
    currentActiveUIList.clear();
}

void TouchControlsManager::DisableSpecificLevelControls(const std::vector<std::string>& controlButtons) {
    for (const std::string& name : controlButtons)
        for (auto& record : touchControlsUI)
            if (record.name == name && record.UIObject) record.UIObject->SetActive(false);
}
