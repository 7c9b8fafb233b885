/*
 * Forwards axis and button reads unchanged to the scripted input source. Rig switches live apart
 * from that, in one map by name that SetRigActive writes, IsRigActive reads and Reset empties.
 */
#include "platform/TouchControls.h"

#include <map>

#include "platform/Input.h"

namespace {
std::map<std::string, bool, std::less<>>& Rigs() {
    static std::map<std::string, bool, std::less<>> rigs;
    return rigs;
}
}  // namespace

float TouchControls::GetAxis(std::string_view name) {
    return Input::ScriptedAxis(name);
}
bool TouchControls::GetButton(std::string_view name) {
    return Input::ScriptedButton(name);
}
bool TouchControls::GetButtonDown(std::string_view name) {
    return Input::ScriptedButtonDown(name);
}
bool TouchControls::GetButtonUp(std::string_view name) {
    return Input::ScriptedButtonUp(name);
}

void TouchControls::SetRigActive(const std::string& name, bool active) {
    Rigs()[name] = active;
}

bool TouchControls::IsRigActive(std::string_view name) {
    // find adds no entry for an unknown name, and std::less<> lets it take the string_view
    // directly.
    auto it = Rigs().find(name);
    return it != Rigs().end() && it->second;
}

void TouchControls::Reset() {
    Rigs().clear();
}
