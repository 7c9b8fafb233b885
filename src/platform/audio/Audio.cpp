/*
 * Turns the unscaled time that has passed into a number of samples at the end of each frame, has
 * the enabled sources push their settings, then lets the mixer render or merely advance by that
 * amount and passes the block to the device and the recorder. The static Audio calls work on one
 * shared AudioSystem, made on first use, which holds the mixer, device, recorder and latest block.
 * Frames are processed only once EnsureRunning has registered that system with the engine; Open
 * and SetCaptureFile do so themselves.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioWav.h"
#include "platform/backends/headless/SilentAudioDevice.h"
#include "platform/backends/sdl_gl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {
// A long hitch must not turn into seconds of catch-up mixing.
constexpr std::int64_t kMaxBlock = AudioMixer::kRate;

class AudioSystem final : public EngineSystem {
public:
    AudioMixer mixer;
    std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    WavStreamWriter capture;
    std::vector<float> block;
    std::uint64_t mixed = 0;
    bool mixUnheard = true;

    int order() const override { return 1000; }  // after every other system: the frame is settled
    void EndFrame() override {
        // Counted even while paused, so the clock keeps moving and resuming leaves no backlog to
        // mix.
        int frames = FramesOwed();
        AudioSource::SyncAll();
        // Zeroed up front because a paused or merely advanced frame writes nothing here, yet its
        // silence is still submitted and recorded at full length.
        block.assign(static_cast<std::size_t>(frames) * AudioMixer::kChannels, 0.0f);
        const bool heard = mixUnheard || device->audible() || capture.isOpen();
        if (!AudioListener::pause) {
            if (heard)
                mixer.Render(block.data(), frames, Pose(), AudioListener::volume);
            else
                mixer.Advance(frames);
        }
        if (frames > 0) {
            device->Submit(block.data(), frames);
            capture.Append(block.data(), static_cast<std::size_t>(frames));
        }
        mixed += static_cast<std::uint64_t>(frames);
    }

private:
    std::int64_t renderedTo_ = 0;  // absolute sample index of the unscaled clock
    std::int64_t lastFrame_ = -1;

    // Rounds absolute positions, so errors do not add up: at 144 frames a second the targets
    // 333.33, 666.67 and 1000 give blocks of 333, 334 and 333 samples.
    static std::int64_t SampleAt(double seconds) { return std::llround(seconds * AudioMixer::kRate); }

    // Counted against the clock rather than summed from deltas, so 60 frames are exactly one second.
    int FramesOwed() {
        double now = Time::unscaledTimeAsDouble();
        if (Time::frameCount() <= lastFrame_ || lastFrame_ < 0) {
            // First frame, or the clocks were reset: count from the start of this frame.
            renderedTo_ = SampleAt(now - Time::unscaledDeltaTime());
            mixed = 0;
        }
        lastFrame_ = Time::frameCount();
        std::int64_t target = SampleAt(now);
        std::int64_t owed = std::clamp<std::int64_t>(target - renderedTo_, 0, kMaxBlock);
        // Jumps to the target rather than by the clamped amount: after a 2.5 s hitch 48000 samples
        // are mixed and the other 72000 are dropped, not carried into the next frame.
        renderedTo_ = target;
        return static_cast<int>(owed);
    }

    static ListenerPose Pose() {
        ListenerPose p;
        if (AudioListener* l = AudioListener::active()) {
            p.position = l->transform().position();
            p.right = l->transform().right();
        }
        return p;
    }
};

AudioSystem& System() {
    // Never destroyed: sources torn down during exit may still stop their voices.
    static AudioSystem* system = new AudioSystem();
    return *system;
}
}  // namespace

void Audio::EnsureRunning() {
    // The static initializer runs once, so repeated calls cannot register the system or the unload
    // handler twice.
    static const bool added = [] {
        Engine::AddSystem(&System());
        // The scene's address is the group key that PlayClipAtPoint gives its voices; both must
        // use the same one.
        SceneManager::onSceneUnloaded.push_back(
            [](Scene& s) { System().mixer.StopGroup(reinterpret_cast<std::uintptr_t>(&s)); });
        return true;
    }();
    (void)added;
}

void Audio::SetMixUnheard(bool mix) { System().mixUnheard = mix; }

AudioMixer& Audio::mixer() { return System().mixer; }

bool Audio::Open(bool wantDevice) {
    EnsureRunning();
    AudioSystem& s = System();
    if (wantDevice) {
        std::string error;
        if (auto sdl = SdlAudioDevice::Open(kSampleRate, error)) {
            s.device = std::move(sdl);
            Log::Info("Sound output: " + s.device->name());
            return true;
        }
        Log::Info("Playing without sound: " + error);
    }
    // Replaces any earlier device too, so a false return means the silent one is in place.
    s.device = std::make_unique<SilentAudioDevice>();
    return false;
}

void Audio::Close() {
    FinishCapture();
    System().device = std::make_unique<SilentAudioDevice>();
}

const std::string& Audio::deviceName() { return System().device->name(); }
bool Audio::deviceAudible() { return System().device->audible(); }

bool Audio::SetCaptureFile(const std::string& path) {
    EnsureRunning();
    std::string error;
    if (!System().capture.Open(path, kSampleRate, AudioMixer::kChannels, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

bool Audio::FinishCapture() {
    std::string error;
    if (System().capture.Finish(error)) return true;
    Log::Error(error);
    return false;
}

// The span views the block itself, which the next EndFrame refills and may reallocate.
std::span<const float> Audio::lastMix() { return System().block; }
std::uint64_t Audio::framesMixed() { return System().mixed; }
