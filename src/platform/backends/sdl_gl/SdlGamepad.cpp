// Game controllers through SDL's controller database, polled once a frame before Input's snapshot.
#include <SDL.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace {
// BeginFrame reads the axes through this table and ReleaseAll zeroes them through it, so an entry
// added here is covered by both. The same goes for kButtons.
constexpr std::pair<SDL_GameControllerAxis, PadAxis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};
constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// Feeds zero and "not pressed" for the mapped controls, so a stick or button held when the
// controller goes away does not stay held in Input.
void ReleaseAll() {
    for (auto [sdl, pad] : kAxes) Input::FeedPadAxis(pad, 0);
    for (auto [sdl, pad] : kButtons) Input::FeedPadButton(pad, false);
}

// Keeps at most one controller open. While none is open, each frame looks for one again, so a
// controller plugged in later is picked up without a restart.
class GamepadSystem : public EngineSystem {
public:
    bool started = false;
    SDL_GameController* controller = nullptr;

    void BeginFrame() override {
        if (!started) return;
        SDL_GameControllerUpdate();
        // The check for a lost controller comes before the search, so another one already plugged
        // in can take over in the same frame.
        if (controller && !SDL_GameControllerGetAttached(controller)) Close();
        if (!controller) Open();
        if (!controller) return;
        for (auto [sdl, pad] : kAxes) {
            // SDL's axis values end at 32767, so 32767 becomes 1.0 and 16384 about 0.5; triggers
            // start at 0.
            float v = static_cast<float>(SDL_GameControllerGetAxis(controller, sdl)) / 32767.f;
            // SDL's sticks read down as positive; ours read up.
            if (pad == PadAxis::LeftY || pad == PadAxis::RightY) v = -v;
            Input::FeedPadAxis(pad, v);
        }
        for (auto [sdl, pad] : kButtons) Input::FeedPadButton(pad, SDL_GameControllerGetButton(controller, sdl) != 0);
    }
    int order() const override { return -1001; }  // just before Input takes its snapshot

    // Takes the first joystick that SDL can treat as a game controller and that opens; otherwise
    // `controller` stays null.
    void Open() {
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller = SDL_GameControllerOpen(i);
            if (controller) {
                const char* name = SDL_GameControllerName(controller);
                Log::Info(std::string("Game controller: ") + (name ? name : "unnamed"));
                return;
            }
        }
    }
    // Also runs from Stop with no controller open, and then only feeds the releases.
    void Close() {
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
        ReleaseAll();
    }
};

GamepadSystem& System() {
    // Engine is given the address of this object, so it has to outlive its registration; a
    // function static does.
    static GamepadSystem system;
    return system;
}
}  // namespace

bool Gamepads::Start() {
    GamepadSystem& s = System();
    // A repeated Start must not register the system or raise SDL's subsystem count twice. After a
    // failed start the flag is still false, so a later call tries again.
    if (s.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    s.started = true;
    Engine::AddSystem(&s);
    return true;
}

// Stays false after Start until a BeginFrame has opened a controller.
bool Gamepads::connected() { return System().controller != nullptr; }

void Gamepads::Stop() {
    GamepadSystem& s = System();
    if (!s.started) return;
    // The controller has to be closed while SDL's controller subsystem is still running.
    s.Close();
    Engine::RemoveSystem(&s);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.started = false;
}
