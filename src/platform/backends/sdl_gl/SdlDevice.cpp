/*
 * Answers questions about the machine from /proc/meminfo and SDL, and passes cursor and vsync
 * settings on to SDL.
 */
#include "platform/backends/sdl_gl/SdlDevice.h"

#include <SDL.h>
#include <fstream>
#include <sstream>

int SdlDevice::SystemMemorySize() {
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    int mb = Device::ParseMemInfoMB(text.str());
    // A parsed value of 0 or less falls back to SDL's figure, which is in megabytes too.
    return mb > 0 ? mb : SDL_GetSystemRAM();
}

RuntimePlatform SdlDevice::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void SdlDevice::ApplyCursor(bool locked, bool visible) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    // A locked pointer stays hidden even when `visible` is true.
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void SdlDevice::ApplyVSync(int count) {
    // Refused by some drivers (Xvfb); frames simply stay uncapped then.
    SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);
}
