#pragma once
// Toggle: an on/off switch; its graphic (the check mark) shows while it is on. Toggles sharing a
// ToggleGroup are exclusive: turning one on turns the others off, and unless the group allows switching
// off, clicking the one that is on leaves it on.
// Set isOn from code through SetIsOn (raises onValueChanged) or SetIsOnWithoutNotify.
#include <vector>

#include "platform/ui/UiSelectable.h"

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    EventList<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);
    void OnPointerClick(PointerEventData& e) override;
    void OnUiRefresh() override;
    static void Describe(TypeBuilder<Toggle>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    // With switching off not allowed, exactly one toggle stays on: the first one on, or the first one.
    void EnsureValidState();
    static void Describe(TypeBuilder<ToggleGroup>& t);

protected:
    void Start() override;  // every toggle of the group has registered by now

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};
