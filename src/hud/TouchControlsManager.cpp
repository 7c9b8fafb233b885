/*
 * Switches on-screen controls by going through a list of named records, each holding a scene
 * object. Controls can be switched by name or all together, or hidden as a group and later
 * restored through currentActiveUIList. Layout refreshes are passed on to the ButtonPos
 * components, and a scope choice goes to SharedEventManager. Records whose object is gone are
 * skipped throughout.
 */
#include "hud/TouchControlsManager.h"

#include "hud/ButtonPos.h"
#include "mission/SharedEventManager.h"

NF_REGISTER(TouchControlsUI)
NF_REGISTER(ScopeUI)
NF_REGISTER(TouchControlsManager)

void TouchControlsUI::Describe(TypeBuilder<TouchControlsUI>& t) {
    t.Field("name", &TouchControlsUI::name).Field("UIObject", &TouchControlsUI::UIObject);
}

void ScopeUI::Describe(TypeBuilder<ScopeUI>& t) {
    t.Field("scopeButton", &ScopeUI::scopeButton).Field("scopePanel", &ScopeUI::scopePanel);
}

void TouchControlsManager::Describe(TypeBuilder<TouchControlsManager>& t) {
    using T = TouchControlsManager;
    t.Field("touchControlsUI", &T::touchControlsUI)
        .Field("scopeUI", &T::scopeUI)
        .State("currentActiveUIList", &T::currentActiveUIList)
        .Op("EnableTouchControlsUI", &T::EnableTouchControlsUI)
        .Op("DisableTouchControlsUI", &T::DisableTouchControlsUI)
        .Op("EnableCompleteUI", &T::EnableCompleteUI)
        .Op("DisableCompleteUI", &T::DisableCompleteUI)
        .Op("DisableCurrentlyActiveTouchControlsUI", &T::DisableCurrentlyActiveTouchControlsUI)
        .Op("EnableLastActiveTouchControlsUI", &T::EnableLastActiveTouchControlsUI)
        .Op("UpdateTouchControlsCustomizationPref", &T::UpdateTouchControlsCustomizationPref)
        .Op("OnClickOpenScopePanel", &T::OnClickOpenScopePanel)
        .Op("OnClickCloseScopePanel", &T::OnClickCloseScopePanel)
        .Op("SelectPrimaryScope", &T::SelectPrimaryScope);
}

namespace {
// The search ends at the first record with this name, even when its object is gone, so a later
// duplicate is not tried. An unknown name changes nothing.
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

// Only records that are on at this moment are remembered, so controls that were already hidden
// stay hidden after the restore. A second call before the restore finds the first batch off and
// adds nothing twice; the list keeps growing until EnableLastActiveTouchControlsUI empties it.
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
    // Without this, a later restore would also switch on controls from an earlier round.
    currentActiveUIList.clear();
}

// There is no early exit here, unlike SwitchFirst: a level that bans a name must lose each record
// carrying it.
void TouchControlsManager::DisableSpecificLevelControls(const std::vector<std::string>& controlButtons) {
    for (const std::string& name : controlButtons)
        for (auto& record : touchControlsUI)
            if (record.name == name && record.UIObject) record.UIObject->SetActive(false);
}

// The result is null for an unknown name and also when the first match has lost its object, so
// callers must check it.
SceneObject* TouchControlsManager::GetTouchControlsUI(const std::string& uiName) const {
    for (auto& record : touchControlsUI)
        if (record.name == uiName) return record.UIObject.get();
    return nullptr;
}

// A record may be a whole control set: its controls sit below it.
void TouchControlsManager::UpdateTouchControlsCustomizationPref() {
    for (auto& record : touchControlsUI)
        if (SceneObject* o = record.UIObject.get())
            for (ButtonPos* b : o->GetComponentsInChildren<ButtonPos>(true)) b->UpdateTouchControlsPref();
}

void TouchControlsManager::UpdateTouchControlsCustomizationLocal(ButtonPos* buttonPos) {
    if (buttonPos) buttonPos->UpdateTouchControlsLocal();
}

// A second press on the same button closes the panel again, while OnClickCloseScopePanel can only
// close it.
void TouchControlsManager::OnClickOpenScopePanel() {
    if (SceneObject* p = scopeUI.scopePanel.get()) p->SetActive(!p->activeSelf());
}

void TouchControlsManager::OnClickCloseScopePanel() {
    if (SceneObject* p = scopeUI.scopePanel.get()) p->SetActive(false);
}

// The index is passed on unchecked, and the choice is dropped when no event hub exists.
void TouchControlsManager::SelectPrimaryScope(int scopeIndex) {
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->SetPrimaryScopeRuntime(scopeIndex);
}
