/*
 * Owns the one SDL window with its OpenGL context and carries SDL's events to Input, Device and
 * Engine. Window::Open creates window, context, renderer and device backend in that order, and
 * Window::Close lets go of the renderer and backend before the context and window. In between,
 * PumpEvents empties SDL's queue and hands each event to the handler for its type. All of it
 * shares the WindowState behind W(), where a null `window` means closed. Touch and mouse positions
 * are converted to drawable pixels before they reach Input.
 */
#include "platform/device/Window.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <map>

#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/SdlDevice.h"
#include "platform/backends/sdl_gl/SdlKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"

namespace {
// Close replaces this with a fresh one, so the fullscreen flag, the mouse setting and the finger
// ids do not carry over to the next window.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    bool mouseDrivesPointer = false;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our small finger id
};
WindowState& W() {
    static WindowState s;
    return s;
}

void SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W().window, &w, &h);
    // An empty size is ignored and the last usable one stays in force.
    if (w > 0 && h > 0) Device::SetScreenSize(w, h);
}

// Gives a new finger the lowest free id: with 0 and 2 taken, the next gets 1. A finger that is not
// in the map gets -1 unless `begin` is set, so OnFinger drops a move or lift whose touch-down it
// never saw.
int FingerId(SDL_FingerID id, bool begin) {
    auto& map = W().fingers;
    auto it = map.find(id);
    if (it != map.end()) return it->second;
    if (!begin) return -1;
    int next = 0;
    while (std::any_of(map.begin(), map.end(), [&](const auto& kv) { return kv.second == next; })) ++next;
    map[id] = next;
    return next;
}

void OnFinger(const SDL_TouchFingerEvent& e) {
    int w = Device::screenWidth(), h = Device::screenHeight();
    // SDL reports touches as fractions of the window: 0.5 on a screen 1280 pixels wide gives 640.
    float x = e.x * static_cast<float>(w), y = e.y * static_cast<float>(h);
    bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
    int id = FingerId(e.fingerId, down);
    if (id < 0) return;
    Input::FeedPointer(id, down ? PointerKind::Down : up ? PointerKind::Up : PointerKind::Move, x, y);
    // The id is given up only after the Up has been fed, and the next finger to land may then
    // reuse it.
    if (up) W().fingers.erase(e.fingerId);
}

// Mouse coordinates come in window points; the game works in drawable pixels.
glm::vec2 ToPixels(int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(W().window, &ww, &wh);
    // With a window 800 points wide and 1600 pixels to draw on, x = 100 becomes 200. This is a
    // pure scale without an offset, which is why OnMouse can use it for relative motion too.
    return {static_cast<float>(x) * static_cast<float>(Device::screenWidth()) / static_cast<float>(ww),
            static_cast<float>(y) * static_cast<float>(Device::screenHeight()) / static_cast<float>(wh)};
}

void OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: SyncScreenSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::ReleaseDevice(); break;
        case SDL_WINDOWEVENT_CLOSE: Engine::Quit(); break;
        default: break;
    }
}

void OnMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as fingers already
        glm::vec2 p = ToPixels(e.motion.x, e.motion.y), d = ToPixels(e.motion.xrel, e.motion.yrel);
        Input::FeedMousePosition(p.x, p.y);
        Input::FeedMouseMotion(d.x, d.y);
        // Stands in for a touch: the left button plays pointer 0, so moves count only while it is
        // held, as a finger's do.
        if (W().mouseDrivesPointer && (e.motion.state & SDL_BUTTON_LMASK))
            Input::FeedPointer(0, PointerKind::Move, p.x, p.y);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        int b = MouseButtonFromSdl(e.button.button);
        // A button without a number of ours is not fed, yet its event still updates the mouse
        // position below.
        if (b >= 0) Input::FeedMouseButton(b, down);
        glm::vec2 p = ToPixels(e.button.x, e.button.y);
        Input::FeedMousePosition(p.x, p.y);
        if (W().mouseDrivesPointer && b == 0) Input::FeedPointer(0, down ? PointerKind::Down : PointerKind::Up, p.x, p.y);
    } else if (e.type == SDL_MOUSEWHEEL) {
        // The precise value keeps the fractions that smooth wheels and touchpads send.
        Input::FeedMouseWheel(e.wheel.preciseY);
    }
}

void OnKey(const SDL_KeyboardEvent& e) {
    bool down = e.type == SDL_KEYDOWN;
    // F11 toggles on the first press only, since holding it sends repeats. It is not swallowed:
    // the key goes on to Input below like the others.
    if (down && e.keysym.sym == SDLK_F11 && !e.repeat) Window::SetFullscreen(!Window::fullscreen());
    if (e.repeat) return;
    KeyCode k = KeyCodeFromSdl(e.keysym.sym);
    if (k != KeyCode::None) Input::FeedKey(k, down);
}
}  // namespace

bool Window::Open(int width, int height, const std::string& title, std::string& error) {
    // With a window already open this succeeds at once, and the new size and title are not
    // applied.
    if (W().window) return true;
    // The video system and the GL library stay loaded once started: drivers do not take kindly to
    // being unloaded and reloaded within one process (tests open several windows).
    static bool videoStarted = false;
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("Cannot start the video system: ") + SDL_GetError();
            return false;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("Cannot load OpenGL: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        // Set only once both steps have worked, so a failed start is tried again from the
        // beginning by the next Open.
        videoStarted = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("Cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // The state is filled in before the calls below because SyncScreenSize reads the window from
    // it, and Close does nothing while it is null.
    W().window = window;
    W().context = context;
    SyncScreenSize();
    auto renderer = std::make_unique<GlRenderer>([] { SDL_GL_SwapWindow(W().window); });
    if (!renderer->Init(error)) {
        // The renderer goes first, while its context still exists; Close then deletes the context
        // and the window.
        renderer.reset();
        Close();
        return false;
    }
    Renderer::Install(std::move(renderer));
    Device::SetBackend(std::make_unique<SdlDevice>());
    Gamepads::Start();  // a missing controller system only costs the controller
    Log::Info(std::string("Window open: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              std::to_string(Device::screenWidth()) + "x" + std::to_string(Device::screenHeight()));
    return true;
}

void Window::Close() {
    if (!W().window) return;
    // The GL renderer frees its objects while the context is still current.
    Renderer::Install(nullptr);
    Device::SetBackend(nullptr);
    // Relative mode belongs to SDL's mouse, not to one window, so it would outlast this one.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (W().context) SDL_GL_DeleteContext(W().context);
    SDL_DestroyWindow(W().window);
    W() = WindowState();
}

bool Window::isOpen() { return W().window != nullptr; }

void Window::PumpEvents() {
    if (!W().window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // SDL also sends this after the close event of the last window, so one click on the
            // close button can reach Engine::Quit twice.
            case SDL_QUIT: Engine::Quit(); break;
            case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: OnKey(e.key); break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL: OnMouse(e); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: OnFinger(e.tfinger); break;
            case SDL_APP_LOWMEMORY: Device::lowMemory.Invoke(); break;
            default: break;
        }
    }
}

void Window::SetFullscreen(bool on) {
    if (!W().window || on == W().fullscreen) return;
    // Desktop fullscreen covers the screen at its present resolution without changing the display
    // mode; 0 goes back to a window.
    if (SDL_SetWindowFullscreen(W().window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL has agreed, so a refused switch leaves the flag matching the window.
    W().fullscreen = on;
    SyncScreenSize();
}

bool Window::fullscreen() { return W().fullscreen; }

// Can be set with no window open, but Close puts it back to false.
void Window::SetMouseDrivesPointer(bool on) { W().mouseDrivesPointer = on; }
