#pragma once
// A sound player on a scene object. Its main voice plays `clip` (Play/Stop/Pause/UnPause, `time`);
// PlayOneShot layers extra voices of any clip on top, and PlayClipAtPoint plays a clip at a world point
// with no source at all (the voice ends with the clip, or when the scene it was started in unloads).
// Settings are read every frame, so changing volume or pitch affects what is already playing.
// Disabling or destroying the source silences all its voices.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;         // 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled
    bool mute = false;        // silent, but playback goes on
    float spatialBlend = 0;   // 0: plain stereo, 1: positional
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float reverbZoneMix = 1;  // 0..1 of this source sent to the place's reverb (music: 0)
    bool duckUnderSpeech = false;  // music: steps back while a spoken line (PlaySpeech) sounds

    // Restarts `clip` from the beginning (or from a time set while stopped); nothing when there is no
    // clip or the source is not active and enabled.
    void Play();
    // Ends the main voice and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Something of this source is sounding (not paused).
    bool isPlaying() const;
    // Seconds into `clip` of the main voice.
    float time() const;
    void SetTime(float seconds);

    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // A one-shot of a spoken line, under which the ducking sources step back.
    void PlaySpeech(const AssetRef<AudioClip>& line, float volumeScale = 1);
    static void PlayClipAtPoint(const AssetRef<AudioClip>& clip, const glm::vec3& position, float volume = 1);
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position, float volume = 1);

    ~AudioSource() override;
    static void Describe(TypeBuilder<AudioSource>& t);

    // Engine side: pushes every enabled source's settings and pose into its voices, forgets ended ones.
    static void SyncAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
        bool speech = false;
    };
    VoiceSettings Settings(float volumeScale, bool speech = false) const;
    void StartOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale, bool speech);
    void Sync();
    void StopVoices();
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float startTime_ = 0;
};
