/*
 * Turns the control names used by the input table into pad axis and button values by searching two
 * small constant tables. Axes and buttons are looked up apart, so the caller decides which kind a
 * name means: "lefttrigger" and "righttrigger" stand in both tables and give an analog level from
 * one lookup and a button from the other.
 */
#include "platform/input/Gamepad.h"

#include <array>
#include <utility>

namespace {
// The array size is written out, so it must grow with the list. A size larger than the list would
// leave entries with an empty name and the value None, which an empty name would then match.
constexpr std::array<std::pair<std::string_view, PadAxis>, 6> kAxes{{{"leftx", PadAxis::LeftX},
                                                                     {"lefty", PadAxis::LeftY},
                                                                     {"rightx", PadAxis::RightX},
                                                                     {"righty", PadAxis::RightY},
                                                                     {"lefttrigger", PadAxis::LeftTrigger},
                                                                     {"righttrigger", PadAxis::RightTrigger}}};
constexpr std::array<std::pair<std::string_view, PadButton>, 16> kButtons{{{"a", PadButton::A},
                                                                           {"b", PadButton::B},
                                                                           {"x", PadButton::X},
                                                                           {"y", PadButton::Y},
                                                                           {"back", PadButton::Back},
                                                                           {"start", PadButton::Start},
                                                                           {"leftstick", PadButton::LeftStick},
                                                                           {"rightstick", PadButton::RightStick},
                                                                           {"leftshoulder", PadButton::LeftShoulder},
                                                                           {"rightshoulder", PadButton::RightShoulder},
                                                                           {"dpup", PadButton::DpadUp},
                                                                           {"dpdown", PadButton::DpadDown},
                                                                           {"dpleft", PadButton::DpadLeft},
                                                                           {"dpright", PadButton::DpadRight},
                                                                           {"lefttrigger", PadButton::LeftTrigger},
                                                                           {"righttrigger", PadButton::RightTrigger}}};
}  // namespace

// The match is exact and case matters: "leftx" is found, "LeftX" is not. An unknown name gives
// nullopt rather than PadAxis::None, so the caller can tell a misspelling from an axis without a
// pad control.
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    for (auto& [n, a] : kAxes)
        if (n == name) return a;
    return std::nullopt;
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (auto& [n, b] : kButtons)
        if (n == name) return b;
    return std::nullopt;
}
