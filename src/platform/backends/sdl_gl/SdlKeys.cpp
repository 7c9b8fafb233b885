/*
 * Translates SDL's key and mouse button codes into the game's, keeping no state; a code without a
 * counterpart gives KeyCode::None or -1.
 */
#include "platform/backends/sdl_gl/SdlKeys.h"

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // Printable keys and the ASCII controls share their codes with ours.
    if (key == 8 || key == 9 || key == 13 || key == 27 || (key >= 32 && key <= 127)) {
        // Capitals fold to small letters: 'A' (65) becomes 'a' (97), so both give the same key.
        if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
        return static_cast<KeyCode>(key);
    }
    // Needs F1 to F12 to be consecutive in both enumerations: SDLK_F5 lies 4 past SDLK_F1 and
    // gives the code 4 past KeyCode::F1.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        // The keypad's Enter cannot be told apart from the main Return key after this.
        case SDLK_KP_ENTER: return KeyCode::Return;
        default: return KeyCode::None;
    }
}

int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}
