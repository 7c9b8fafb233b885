/*
 * Drives four audio sources plus an intense layer that runs alongside the mission music. Starting
 * a gameplay track also starts its layer, silent unless a wave is on; RaiseIntensity and
 * LowerIntensity count waves in activeWaves and fade only the layer's volume, so its playback
 * position is not disturbed. The mixer track has its own fades and is muted while the low-health
 * loop plays. Level stings stop both music and layer and then play through the music source. A
 * source that is not set makes its calls do nothing.
 */
#include "menus/SoundManager.h"

#include <algorithm>

#include "platform/anim/Tween.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(GameplaySounds)
NF_REGISTER(SoundManager)

void GameplaySounds::Describe(TypeBuilder<GameplaySounds>& t) {
    t.Field("gameplayAudioClip1", &GameplaySounds::gameplayAudioClip1)
        .Field("gameplayAudioClip2", &GameplaySounds::gameplayAudioClip2)
        .Field("intenseAudioClip1", &GameplaySounds::intenseAudioClip1)
        .Field("intenseAudioClip2", &GameplaySounds::intenseAudioClip2);
}

void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
    using S = SoundManager;
    t.Field("backgroundSource", &S::backgroundSource)
        .Field("bgMixerSource", &S::bgMixerSource)
        .Field("soundFXSource", &S::soundFXSource)
        .Field("lowHealthAudioSource", &S::lowHealthAudioSource)
        .Field("menuAudioClip", &S::menuAudioClip)
        .Field("gameplaySounds", &S::gameplaySounds)
        .Field("levelCompleteAudioClip", &S::levelCompleteAudioClip)
        .Field("levelFailAudioClip", &S::levelFailAudioClip)
        .Field("originalBackgroundVolume", &S::originalBackgroundVolume)
        .Field("mixerFadeSpeed", &S::mixerFadeSpeed)
        .Field("intenseSource", &S::intenseSource)
        .Field("intenseVolume", &S::intenseVolume)
        .Field("intensityFadeSeconds", &S::intensityFadeSeconds)
        .State("activeWaves", &S::activeWaves)
        .Op("PlayMenuAudio", &S::PlayMenuAudio)
        .Op("PlayGameplayAudio1", &S::PlayGameplayAudio1)
        .Op("PlayGameplayAudio2", &S::PlayGameplayAudio2)
        .Op("Stop", &S::Stop)
        .Op("PlayLevelCompleteAudio", &S::PlayLevelCompleteAudio)
        .Op("PlayLevelFailedAudio", &S::PlayLevelFailedAudio)
        .Op("SetBackgroundVolume", &S::SetBackgroundVolume)
        .Op("SetMixerVolume", &S::SetMixerVolume)
        .Op("StopMixerAudio", &S::StopMixerAudio)
        .Op("SetMixerFadeSpeed", &S::SetMixerFadeSpeed)
        .Op("SetMixerLoop", &S::SetMixerLoop)
        .Op("SetMixerSpatialBlend", &S::SetMixerSpatialBlend)
        .Op("SetSoundFXVolume", &S::SetSoundFXVolume)
        .Op("PlayLowHealthAudio", &S::PlayLowHealthAudio)
        .Op("StopLowHealthAudio", &S::StopLowHealthAudio)
        .Op("unmutegame", &S::unmutegame)
        .Op("RaiseIntensity", &S::RaiseIntensity)
        .Op("LowerIntensity", &S::LowerIntensity);
}

void SoundManager::Awake() {
    // A later instance returns before setting up its sources, and Instance keeps pointing at the
    // first.
    if (Instance) return;
    Instance = this;
    if (AudioSource* music = backgroundSource.get()) {
        music->playOnAwake = true;
        music->loop = true;
    }
    if (AudioSource* fx = soundFXSource.get()) fx->playOnAwake = true;
}

void SoundManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a later one leaves the first
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlayMusic(const AssetRef<AudioClip>& clip, float volume) {
    AudioSource* music = backgroundSource.get();
    if (!music) return;
    music->volume = volume;
    music->clip = clip;
    music->Play();
}

void SoundManager::PlayMenuAudio() { PlayMusic(menuAudioClip, originalBackgroundVolume); }
void SoundManager::PlayGameplayAudio1() {
    // Mission tracks start at full volume; the menu track starts at originalBackgroundVolume.
    PlayMusic(gameplaySounds.gameplayAudioClip1, 1);
    StartLayer(gameplaySounds.intenseAudioClip1);
}
void SoundManager::PlayGameplayAudio2() {
    PlayMusic(gameplaySounds.gameplayAudioClip2, 1);
    StartLayer(gameplaySounds.intenseAudioClip2);
}

void SoundManager::Stop() {
    if (AudioSource* music = backgroundSource.get()) music->Stop();
    if (AudioSource* layer = intenseSource.get()) layer->Stop();
}

// Started with the music on the same frame, so both loops begin together; heard only at a wave.
void SoundManager::StartLayer(const AssetRef<AudioClip>& clip) {
    AudioSource* layer = intenseSource.get();
    if (!layer) return;
    // A track without an intense clip stops the layer, or the previous track's layer would go on
    // over the new music.
    if (!clip) {
        layer->Stop();
        return;
    }
    layer->loop = true;
    layer->clip = clip;
    // Music started during a wave comes in with the layer already up; otherwise it runs at 0,
    // ready to be faded in.
    layer->volume = activeWaves > 0 ? intenseVolume : 0;
    layer->Play();
}

void SoundManager::FadeLayer(float to) {
    AudioSource* layer = intenseSource.get();
    if (!layer) return;
    // Ends a fade still running on this source, or a fall and a rise would both write the volume.
    Tween::Kill(layer);
    // Fading from the current volume avoids a jump: a wave that comes when the fall has reached
    // 0.4 rises from 0.4, over the same intensityFadeSeconds.
    Tween::Float(layer, layer->volume, to, intensityFadeSeconds, [layer](float x) { layer->volume = x; });
}

void SoundManager::RaiseIntensity() {
    ++activeWaves;
    FadeLayer(intenseVolume);
}

void SoundManager::LowerIntensity() {
    // Clamped so that a call with no wave on leaves 0, not -1; from -1 the next wave would bring
    // the count only to 0, and StartLayer would take it for calm.
    activeWaves = std::max(activeWaves - 1, 0);
    // With two waves on, the first call goes from 2 to 1 and leaves the layer up; the second
    // reaches 0 and fades it.
    if (activeWaves == 0) FadeLayer(0);
}

void SoundManager::Sting(const AssetRef<AudioClip>& clip) {
    AudioSource* music = backgroundSource.get();
    if (!music) return;
    // The sting shares the music source, which a mission track left at volume 1, so the background
    // volume is put back first.
    music->volume = originalBackgroundVolume;
    music->Stop();
    if (AudioSource* layer = intenseSource.get()) layer->Stop();
    music->PlayOneShot(clip, 1);
}

void SoundManager::PlayLevelCompleteAudio() { Sting(levelCompleteAudioClip); }
void SoundManager::PlayLevelFailedAudio() { Sting(levelFailAudioClip); }

void SoundManager::SetBackgroundVolume(float v) {
    // Kept as well as applied, because the menu music and the stings set the source back to this
    // value later.
    originalBackgroundVolume = v;
    if (AudioSource* music = backgroundSource.get()) music->volume = v;
}

void SoundManager::PlayMixerAudio(const AssetRef<AudioClip>& clip) {
    AudioSource* mixer = bgMixerSource.get();
    if (!mixer) return;
    if (mixer->isPlaying()) mixer->Stop();
    mixer->clip = clip;
    mixer->Play();
}

void SoundManager::SetMixerVolume(float v) {
    AudioSource* mixer = bgMixerSource.get();
    if (!mixer) return;
    // This fade begins at 0 even when the track was already audible, while StopMixerAudio begins
    // at the current volume.
    mixer->volume = 0;
    Tween::Float(mixer, 0, v, mixerFadeSpeed, [mixer](float x) { mixer->volume = x; });
}

// The pending stop still stops whatever plays on the track when the fade ends.
void SoundManager::StopMixerAudio() {
    AudioSource* mixer = bgMixerSource.get();
    if (!mixer) return;
    Tween::Float(mixer, mixer->volume, 0, mixerFadeSpeed, [mixer](float x) { mixer->volume = x; })
        .OnComplete([mixer] { mixer->Stop(); });
}

// Despite the name this is a duration: 6 fades half as fast as 3. It counts for fades started
// afterwards.
void SoundManager::SetMixerFadeSpeed(int seconds) { mixerFadeSpeed = static_cast<float>(seconds); }

void SoundManager::SetMixerLoop(bool loop) {
    if (AudioSource* mixer = bgMixerSource.get()) mixer->loop = loop;
}

void SoundManager::SetMixerSpatialBlend(float blend) {
    if (AudioSource* mixer = bgMixerSource.get()) mixer->spatialBlend = blend;
}

void SoundManager::PlayOneShot(const AssetRef<AudioClip>& clip, float volume) {
    if (AudioSource* fx = soundFXSource.get()) fx->PlayOneShot(clip, volume);
}

void SoundManager::SetSoundFXVolume(float v) {
    if (AudioSource* fx = soundFXSource.get()) fx->volume = v;
}

void SoundManager::PlayLowHealthAudio() {
    AudioSource* low = lowHealthAudioSource.get();
    if (!low) return;
    if (low->isPlaying()) low->Stop();
    // Muting leaves the track's volume value alone, so StopLowHealthAudio only has to lift the
    // mute.
    if (AudioSource* mixer = bgMixerSource.get()) mixer->mute = true;
    low->Play();
}

void SoundManager::StopLowHealthAudio() {
    AudioSource* low = lowHealthAudioSource.get();
    if (!low) return;
    if (AudioSource* mixer = bgMixerSource.get()) mixer->mute = false;
    if (low->isPlaying()) low->Stop();
}

// Acts on the listener, so it affects the overall output and not just this object's sources.
void SoundManager::unmutegame() { AudioListener::volume = 1; }
