#pragma once
// Sound: clips (AudioClip.h), sources and one-shots (AudioSource.h), the listener (AudioListener.h)
// and our own mixer (AudioMixer.h). Once a frame, after everything else, the mixer renders exactly the
// samples of that frame's unscaled delta (1/60 s headless: 800 frames at 48 kHz) and hands them to
// the device. The device is SDL's when one opens, else a silent one that still advances playback, so
// a run without a sound card (or headless) behaves the same, only quietly. Main thread only.
//
//   Audio::Open(!headless);              // before the first frame; falls back to silence by itself
//   Audio::SetCaptureFile("run.wav");    // optional: record everything mixed
//   ...frames...
//   Audio::Close();                      // finishes the recording, releases the device
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

class AudioDevice;

class Audio {
public:
    static constexpr int kSampleRate = AudioMixer::kRate;

    // Opens SDL's output when `wantDevice`, else (or when that fails, logged) the silent device.
    // True when a real device opened.
    static bool Open(bool wantDevice);
    // Finishes any recording and goes back to the silent device.
    static void Close();
    static const std::string& deviceName();
    static bool deviceAudible();

    // Records every mixed frame from now on into a 16-bit stereo WAV at `path`; false (logged) when
    // the file cannot be created. The header is completed by FinishCapture (Close calls it too).
    static bool SetCaptureFile(const std::string& path);
    static bool FinishCapture();

    // Whether frames that nobody hears (the silent device and no recording) are still mixed, so that
    // lastMix() has them; on by default. Off, such frames only advance playback: every voice moves,
    // loops and ends exactly as it would when mixed, and lastMix() holds silence.
    static void SetMixUnheard(bool mix);

    static AudioMixer& mixer();
    static void StopAll() { mixer().StopAll(); }
    // The block mixed by the latest frame (interleaved stereo, after volume and limiting).
    static std::span<const float> lastMix();
    // Frames mixed since the clock was last reset.
    static std::uint64_t framesMixed();

    // Engine side: registers the per-frame mixing (sources and listeners call it when enabled).
    static void EnsureRunning();
};
