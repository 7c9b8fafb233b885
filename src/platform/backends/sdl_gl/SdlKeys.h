#pragma once
// SDL key codes to the game's key codes.
#include <SDL.h>

#include "platform/input/KeyCode.h"

KeyCode KeyCodeFromSdl(SDL_Keycode key);
// SDL's button numbers (1 left, 2 middle, 3 right, ...) to ours (0 left, 1 right, 2 middle); -1 if none.
int MouseButtonFromSdl(Uint8 button);
