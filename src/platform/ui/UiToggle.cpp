/*
 * Keeps a switch's value, its graphic and its group in step. A click or a setter ends in Set,
 * where a strict group may refuse the change; otherwise the value is stored, the group turns the
 * other toggles off, the graphic is redrawn and listeners are told last. Toggles join their
 * group's list when enabled and leave it when disabled, so the group's rules act on registered
 * toggles only.
 */
#include "platform/ui/UiToggle.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/ui/UiGraphic.h"

NF_REGISTER(Toggle)
NF_REGISTER(ToggleGroup)

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Op("SetIsOn", &Toggle::SetIsOn)
        .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Even with nothing to change the graphic is redrawn, since isOn is a public field and may
    // have been written directly.
    if (on == isOn) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = group.get();
    // The last toggle on in a strict group cannot go off.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff) {
        auto active = g->ActiveToggles();
        if (active.size() == 1 && active[0] == this) return;
    }
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on.
    isOn = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetRendererAlpha(isOn ? 1.f : 0.f);
}

// A disabled toggle only stores the new group; OnEnable registers it later.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.get()) old->Unregister(this);
    group = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnUiRefresh() {
    Selectable::OnUiRefresh();
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) {
        g->Register(this);
        if (isOn) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.get()) g->Unregister(this);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff).Op("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Iterates over a copy: a listener called below may enable or disable toggles, which changes
    // toggles_ and would invalidate the loop.
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (Toggle* t = r.get(); t && t != on && t->isOn) {
            t->isOn = false;
            t->ShowGraphic();
            t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff;
    // Lifts the strict rule for the loop, as Set would otherwise refuse to turn off the last
    // toggle that is on.
    allowSwitchOff = true;
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (Toggle* t = r.get()) t->SetIsOn(false);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto active = ActiveToggles();
    if (!allowSwitchOff && active.empty()) {
        for (auto& r : toggles_)
            if (Toggle* t = r.get(); t && t->isActiveAndEnabled()) {
                t->SetIsOn(true);
                return;
            }
    }
    // Starts at 1 to spare the first: with A, B and C on, B and C go off and A stays.
    for (std::size_t i = 1; i < active.size(); ++i) active[i]->SetIsOn(false);
}
