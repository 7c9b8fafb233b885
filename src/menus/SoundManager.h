#pragma once
// The mission scene's music and effects player: background music, a second "mixer" track for cutscene
// and dialogue music, one-shot effects, the low-health loop and the level stings. The first one wins.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;

struct GameplaySounds {
    AssetRef<AudioClip> gameplayAudioClip1;
    AssetRef<AudioClip> gameplayAudioClip2;
    // The louder layer over each, the same length so the two stay in step as they loop.
    AssetRef<AudioClip> intenseAudioClip1;
    AssetRef<AudioClip> intenseAudioClip2;
    static void Describe(TypeBuilder<GameplaySounds>& t);
};

class SoundManager : public Component {
public:
    static inline SoundManager* Instance = nullptr;

    Ref<AudioSource> backgroundSource;
    Ref<AudioSource> bgMixerSource;
    Ref<AudioSource> soundFXSource;
    Ref<AudioSource> lowHealthAudioSource;
    AssetRef<AudioClip> menuAudioClip;
    GameplaySounds gameplaySounds;
    AssetRef<AudioClip> levelCompleteAudioClip;
    AssetRef<AudioClip> levelFailAudioClip;
    float originalBackgroundVolume = 1;
    float mixerFadeSpeed = 3;
    // The mission music's intense layer: silent until a wave comes, faded up while any wave fights.
    Ref<AudioSource> intenseSource;
    float intenseVolume = 1;
    float intensityFadeSeconds = 2;
    int activeWaves = 0;

    void PlayMenuAudio();
    void PlayGameplayAudio1();
    void PlayGameplayAudio2();
    void Stop();
    void PlayLevelCompleteAudio();
    void PlayLevelFailedAudio();
    void SetBackgroundVolume(float v);
    void PlayMixerAudio(const AssetRef<AudioClip>& clip);
    void SetMixerVolume(float v);
    void StopMixerAudio();
    void SetMixerFadeSpeed(int seconds);
    void SetMixerLoop(bool loop);
    void SetMixerSpatialBlend(float blend);
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volume);
    void SetSoundFXVolume(float v);
    void PlayLowHealthAudio();
    void StopLowHealthAudio();
    void unmutegame();
    // A wave has come / a wave is over; the layer falls back once the last one is over.
    void RaiseIntensity();
    void LowerIntensity();

    static void Describe(TypeBuilder<SoundManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayMusic(const AssetRef<AudioClip>& clip, float volume);
    void Sting(const AssetRef<AudioClip>& clip);
    void StartLayer(const AssetRef<AudioClip>& clip);
    void FadeLayer(float to);
};
