#pragma once
// Game controller controls as the input table names them. Sticks read -1..1 with y positive upward
// (the backend turns its device's y round); triggers read 0..1 and also count as buttons, held past
// half way. Names: sticks "leftx", "lefty", "rightx", "righty"; triggers "lefttrigger",
// "righttrigger"; buttons "a", "b", "x", "y", "back", "start", "leftstick", "rightstick",
// "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
#include <optional>
#include <string_view>

enum class PadAxis { None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,  // the triggers as buttons
    RightTrigger,
    Count
};

std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::optional<PadButton> PadButtonFromName(std::string_view name);

// A stick pushed less than this reads 0, so a worn stick does not drift.
inline constexpr float kPadDeadZone = 0.2f;
// A trigger counts as a held button past this.
inline constexpr float kPadTriggerPress = 0.5f;

// The controllers behind the pad names: the first game controller SDL's controller database knows
// is read every frame and fed to Input (Input::FeedPadAxis, FeedPadButton); one plugged in later is
// picked up, one pulled out releases everything it held. Started by the window; tests may start it
// without one.
class Gamepads {
public:
    static bool Start();
    static bool connected();
    static void Stop();
};
