/*
 * Turns a source's fields into mixer voices and keeps those voices in step while they sound. Play
 * starts the main voice and StartOneShot the layered ones; the source holds only their ids, so a
 * voice that ends in the mixer leaves an id behind until the next Sync drops it. SyncAll walks the
 * enabled sources and pushes fresh settings and positions. Disabling or destroying a source stops
 * its voices, while a voice from PlayClipAtPoint belongs to no source and carries the active scene
 * as its group.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/SceneManager.h"

NF_REGISTER(AudioSource)

namespace {
std::vector<AudioSource*>& Enabled() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("reverbZoneMix", &AudioSource::reverbZoneMix)
        .Field("duckUnderSpeech", &AudioSource::duckUnderSpeech)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    std::erase(Enabled(), this);
    StopVoices();
}

void AudioSource::OnEnable() {
    // A second entry for the same source would sync it twice a frame, so an old one goes first.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    Audio::EnsureRunning();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    std::erase(Enabled(), this);
    StopVoices();
}

// A volume of 0.5 with a scale of 3 gives 1.5, which the mixer accepts, since it cuts off only
// below 0.
VoiceSettings AudioSource::Settings(float volumeScale, bool speech) const {
    VoiceSettings s;
    // The source's own volume is a 0..1 level; a one-shot's scale may boost past it (the limiter copes).
    s.volume = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    s.pitch = pitch;
    // One-shots use these settings as they are and must end by themselves; Play and Sync put the
    // loop flag back for the main voice.
    s.loop = false;
    s.mute = mute;
    s.spatialBlend = spatialBlend;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.rolloffMode = rolloffMode;
    s.reverbSend = reverbZoneMix;
    s.duckable = duckUnderSpeech;
    s.speech = speech;
    s.position = transform().position();
    return s;
}

void AudioSource::StopVoices() {
    AudioMixer& m = Audio::mixer();
    // An id of 0, or of a voice that has already ended, matches nothing in the mixer, so neither
    // needs a check here.
    m.Stop(voice_);
    for (auto& o : oneShots_) m.Stop(o.id);
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioMixer& m = Audio::mixer();
    m.Stop(voice_);
    VoiceSettings s = Settings(1);
    s.loop = loop;
    voice_ = m.Start(clip.asset, s);
    // A pending time is used once: after SetTime(2.5) on a stopped source, this Play starts 2.5
    // seconds in and the next one at 0.
    if (startTime_ > 0) m.Seek(voice_, startTime_);
    startTime_ = 0;
    if (paused_) {
        // Play after Pause starts afresh: the one-shots that were held resume with it.
        for (auto& o : oneShots_) m.SetPaused(o.id, false);
        paused_ = false;
    }
}

void AudioSource::Stop() {
    StopVoices();
    // Reset here and not in StopVoices, so a time set while stopped outlives a disable and still
    // applies to the next Play.
    startTime_ = 0;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioMixer& m = Audio::mixer();
    m.SetPaused(voice_, true);
    for (auto& o : oneShots_) m.SetPaused(o.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioMixer& m = Audio::mixer();
    m.SetPaused(voice_, false);
    for (auto& o : oneShots_) m.SetPaused(o.id, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const AudioMixer& m = Audio::mixer();
    if (m.Active(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&m](const OneShot& o) { return m.Active(o.id); });
}

float AudioSource::time() const {
    const AudioMixer& m = Audio::mixer();
    // With no live main voice this is the time the next Play will start from, 0 unless SetTime
    // left one.
    return m.Active(voice_) ? static_cast<float>(m.TimeOf(voice_)) : startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    AudioMixer& m = Audio::mixer();
    if (m.Active(voice_))
        m.Seek(voice_, seconds);
    else
        startTime_ = seconds;
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    PlayOneShot(std::shared_ptr<const AudioClip>(oneShot.asset), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    StartOneShot(std::move(oneShot), volumeScale, false);
}

void AudioSource::PlaySpeech(const AssetRef<AudioClip>& line, float volumeScale) {
    StartOneShot(std::shared_ptr<const AudioClip>(line.asset), volumeScale, true);
}

void AudioSource::StartOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale, bool speech) {
    if (!clip || !isActiveAndEnabled()) return;
    VoiceId id = Audio::mixer().Start(std::move(clip), Settings(volumeScale, speech));
    // The id is 0 when the mixer is full of looping voices, and then there is nothing to track.
    // Scale and speech are kept because Sync rebuilds the settings from the fields and would
    // otherwise lose them.
    if (id) oneShots_.push_back({id, volumeScale, speech});
}

void AudioSource::PlayClipAtPoint(const AssetRef<AudioClip>& clip, const glm::vec3& position, float volume) {
    PlayClipAtPoint(std::shared_ptr<const AudioClip>(clip.asset), position, volume);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position, float volume) {
    if (!clip) return;
    Audio::EnsureRunning();
    VoiceSettings s;
    s.volume = volume;
    // Fully positional with the default distances: 10 units from the listener, the logarithmic
    // rolloff leaves 1/10 of the volume.
    s.spatialBlend = 1;
    s.position = position;
    // Tied to the scene it was started in, so a scene switch cuts it like the objects around it.
    Audio::mixer().Start(std::move(clip), s, reinterpret_cast<std::uintptr_t>(SceneManager::ActiveScene()));
}

void AudioSource::Sync() {
    AudioMixer& m = Audio::mixer();
    if (voice_ && !m.Active(voice_)) voice_ = 0;
    if (voice_) {
        VoiceSettings s = Settings(1);
        s.loop = loop;
        m.Update(voice_, s);
    }
    // Ended voices are forgotten before the update, so the list does not grow with each shot
    // fired.
    std::erase_if(oneShots_, [&m](const OneShot& o) { return !m.Active(o.id); });
    for (auto& o : oneShots_) m.Update(o.id, Settings(o.scale, o.speech));
}

void AudioSource::SyncAll() {
    for (AudioSource* s : Enabled()) s->Sync();
}
