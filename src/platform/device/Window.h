#pragma once
// The game window (SDL2, OpenGL 3.3 core). Opening it installs the GL renderer as
// Renderer::Current() and the real device services (Device.h); closing it puts the headless ones
// back. Main thread only.
//
// Each frame, windowed:
//   Window::PumpEvents();              // input into Input::Feed*, resizes, F11, close -> Engine::Quit()
//   Engine::Step(realDelta);
//   Renderer::Current().RenderFrame(); // draws and presents
#include <string>

class Window {
public:
    // False with `error` (and nothing left open) when there is no display or no GL 3.3 context.
    static bool Open(int width, int height, const std::string& title, std::string& error);
    static void Close();
    static bool isOpen();

    // Handles every pending event. Keys, mouse and touches go to Input; losing focus releases what
    // was held; a resize updates the screen size; F11 toggles fullscreen; closing asks Engine::Quit.
    static void PumpEvents();

    static void SetFullscreen(bool fullscreen);
    static bool fullscreen();
    // When set, the left mouse button also drives finger 0 (touch controls on a desktop).
    static void SetMouseDrivesPointer(bool on);
};
