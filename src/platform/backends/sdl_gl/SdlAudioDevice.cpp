#include "platform/backends/sdl_gl/SdlAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {
constexpr std::uint32_t kBytesPerFrame = 2 * sizeof(float);

// The sound libraries SDL probes (ALSA above all) print their own complaints on stderr when there is
// no sound card, several lines each; what went wrong still comes back through SDL_GetError, and the
// caller logs that as one line. Start-up runs on one thread, so nothing else writes meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int rate, std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants behind the queue.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("no sound device opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string_view d = driver ? driver : "";
    bool audible = d != "dummy" && d != "disk";
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, rate, "sdl:" + std::string(d), audible));
}

SdlAudioDevice::SdlAudioDevice(std::uint32_t id, int rate, std::string name, bool audible)
    : id_(id), rate_(rate), name_(std::move(name)), audible_(audible) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint32_t SdlAudioDevice::queuedFrames() const { return SDL_GetQueuedAudioSize(id_) / kBytesPerFrame; }

void SdlAudioDevice::Submit(const float* interleaved, int frames) {
    if (frames <= 0) return;
    std::uint32_t queued = queuedFrames();
    if (queued > static_cast<std::uint32_t>(kMaxLatencySeconds * rate_)) {
        // The game ran ahead of the sound card (or the card stalled): drop the backlog, stay in sync.
        SDL_ClearQueuedAudio(id_);
        queued = 0;
    }
    if (queued == 0) {
        // Starting, or starved by a slow frame: lay down a little silence so the next frames are on time.
        std::vector<float> cushion(static_cast<std::size_t>(kCushionSeconds * rate_) * 2, 0.0f);
        SDL_QueueAudio(id_, cushion.data(), static_cast<Uint32>(cushion.size() * sizeof(float)));
    }
    SDL_QueueAudio(id_, interleaved, static_cast<Uint32>(frames) * kBytesPerFrame);
}
