#include "kits/TouchControls.h"

#include <map>

#include "kits/TouchControl.h"
#include "kits/TouchRig.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace {
struct ButtonState {
    bool held = false;
    bool before = false;  // held on the previous frame
};

struct Kit {
    std::map<std::string, bool, std::less<>> rigs;
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
};
Kit& K() {
    static Kit kit;
    return kit;
}

// Buttons the kit also takes from the desktop table (its keys and the script alike): desktop mode reads
// its crouch from the kit. Left Control and Space are read by the game itself, next to the kit.
constexpr std::string_view kFromTable[] = {"Crouch"};

void SampleControls() {
    TouchFrame frame;
    for (TouchControl* c : TouchControl::Enabled()) c->Sample(frame);
    auto& kit = K();
    std::erase_if(kit.buttons, [](const auto& kv) { return !kv.second.held; });
    for (auto& [name, b] : kit.buttons) {
        b.before = true;
        b.held = false;
    }
    for (const std::string& name : frame.held) kit.buttons[name].held = true;
    kit.axes = std::move(frame.axes);
}

// After Input and the UI (which delivers the frame's pointer events), before the game reads anything.
class TouchSystem final : public EngineSystem {
public:
    void BeginFrame() override { SampleControls(); }
    int order() const override { return -400; }
};

// Held now and held on the previous frame, over every source of a button.
struct Combined {
    bool held = false;
    bool before = false;
    void Add(bool isHeld, bool wentDown, bool wentUp) {
        held = held || isHeld;
        before = before || (isHeld ? !wentDown : wentUp);
    }
};

Combined Combine(std::string_view name) {
    TouchControls::EnsureSystem();
    Combined c;
    c.Add(Input::ScriptedButton(name), Input::ScriptedButtonDown(name), Input::ScriptedButtonUp(name));
    for (std::string_view t : kFromTable)
        if (t == name) c.Add(Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name));
    auto& buttons = K().buttons;
    if (auto it = buttons.find(name); it != buttons.end()) {
        c.held = c.held || it->second.held;
        c.before = c.before || it->second.before;
    }
    return c;
}
}  // namespace

void TouchControls::EnsureSystem() {
    static TouchSystem system;
    static const bool added = (Engine::AddSystem(&system), true);
    (void)added;
}

float TouchControls::GetAxis(std::string_view name) {
    EnsureSystem();
    if (float scripted = Input::ScriptedAxis(name); scripted != 0) return scripted;
    auto it = K().axes.find(name);
    return it != K().axes.end() ? it->second : 0.f;
}

bool TouchControls::GetButton(std::string_view name) {
    return Combine(name).held;
}

bool TouchControls::GetButtonDown(std::string_view name) {
    Combined c = Combine(name);
    return c.held && !c.before;
}

bool TouchControls::GetButtonUp(std::string_view name) {
    Combined c = Combine(name);
    return !c.held && c.before;
}

void TouchControls::SetRigActive(const std::string& name, bool active) {
    K().rigs[name] = active;
    for (TouchRig* rig : SceneManager::FindObjectsOfType<TouchRig>(true))
        if (rig->name() == name) rig->gameObject().SetActive(active);
}

bool TouchControls::IsRigActive(std::string_view name) {
    bool found = false;
    for (TouchRig* rig : SceneManager::FindObjectsOfType<TouchRig>(true)) {
        if (rig->name() != name) continue;
        if (rig->gameObject().activeInHierarchy()) return true;
        found = true;
    }
    if (found) return false;
    auto it = K().rigs.find(name);
    return it != K().rigs.end() && it->second;
}

void TouchControls::Reset() {
    K() = Kit{};
}
