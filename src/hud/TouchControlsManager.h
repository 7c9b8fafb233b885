#pragma once
// Switches the named on-screen control sets and single controls on and off.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ButtonPos;

struct TouchControlsUI {
    std::string name;
    Ref<SceneObject> UIObject;
    static void Describe(TypeBuilder<TouchControlsUI>& t);
};

struct ScopeUI {
    Ref<SceneObject> scopeButton;
    Ref<SceneObject> scopePanel;
    static void Describe(TypeBuilder<ScopeUI>& t);
};

class TouchControlsManager : public Component {
public:
    std::vector<TouchControlsUI> touchControlsUI;
    ScopeUI scopeUI;
    // What the last DisableCurrentlyActiveTouchControlsUI switched off, to switch on again.
    std::vector<Ref<SceneObject>> currentActiveUIList;

    // Every record of each name is switched off (names may repeat).
    void DisableSpecificLevelControls(const std::vector<std::string>& controlButtons);
    // The first record of that name only.
    void EnableTouchControlsUI(const std::string& uiName);
    void DisableTouchControlsUI(const std::string& uiName);
    void EnableCompleteUI();
    void DisableCompleteUI();
    void DisableCurrentlyActiveTouchControlsUI();
    void EnableLastActiveTouchControlsUI();
    SceneObject* GetTouchControlsUI(const std::string& uiName) const;
    // Every record's controls (the record object and the controls under it) read their stored layout again.
    void UpdateTouchControlsCustomizationPref();
    void UpdateTouchControlsCustomizationLocal(ButtonPos* buttonPos);
    void OnClickOpenScopePanel();
    void OnClickCloseScopePanel();
    void SelectPrimaryScope(int scopeIndex);

    static void Describe(TypeBuilder<TouchControlsManager>& t);
};
