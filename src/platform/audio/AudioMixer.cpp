#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kKnee = 0.75f;
// A source straight to one side still leaks a little into the far ear, as it would in a room.
constexpr float kPanSpread = 0.85f;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Whole multiples of 2^-20 below 2^32 frames.
bool OnGrid(double x) {
    const double scaled = std::ldexp(x, 20);
    return x >= 0 && x < 4294967296.0 && scaled == std::floor(scaled);
}
}  // namespace

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, std::uintptr_t group) {
    if (!clip) return 0;
    if (voices_.size() >= kMaxVoices) {
        // Steal the oldest voice that will end by itself; loops are kept (music, engines).
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.settings.loop; });
        if (it == voices_.end()) return 0;
        voices_.erase(it);
    }
    Voice v;
    v.id = next_++;
    v.clip = std::move(clip);
    v.settings = settings;
    v.group = group;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopGroup(std::uintptr_t group) {
    if (group == 0) return;
    std::erase_if(voices_, [group](const Voice& v) { return v.group == group; });
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

bool AudioMixer::Paused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

void AudioMixer::Update(VoiceId id, const VoiceSettings& settings) {
    if (Voice* v = Find(id)) v->settings = settings;
}

double AudioMixer::TimeOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position / v->clip->frequency() : 0.0;
}

void AudioMixer::Seek(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    double frames = v->clip->samples();
    double at = std::isfinite(seconds) ? seconds * v->clip->frequency() : 0.0;
    // Seeking to (or past) the end of a one-shot ends it on the next block; a loop wraps to its start.
    v->position = std::clamp(at, 0.0, frames);
    if (v->settings.loop && v->position >= frames) v->position = 0;
}

float AudioMixer::Attenuation(const VoiceSettings& s, float distance) {
    float minD = std::max(Finite(s.minDistance, 1), 1e-3f);
    float maxD = std::max(Finite(s.maxDistance, minD), minD);
    float d = std::clamp(Finite(distance, maxD), minD, maxD);
    if (s.rolloffMode == AudioRolloffMode::Linear) return maxD > minD ? 1 - (d - minD) / (maxD - minD) : 1;
    return minD / d;
}

float AudioMixer::SoftLimit(float x) {
    if (!std::isfinite(x)) return 0;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return std::copysign(bent, x);
}

AudioMixer::Gains AudioMixer::TargetGains(const Voice& v, const ListenerPose& listener) {
    const VoiceSettings& s = v.settings;
    float volume = s.mute ? 0 : std::max(Finite(s.volume, 0), 0.0f);
    float blend = std::clamp(Finite(s.spatialBlend, 0), 0.0f, 1.0f);
    float flat = volume * (1 - blend), positional = 0, panL = 1, panR = 1;
    if (blend > 0) {
        glm::vec3 toSource = s.position - listener.position;
        float distance = glm::length(toSource);
        positional = volume * blend * Attenuation(s, distance);
        float side = 0;
        float rightLength = glm::length(listener.right);
        if (distance > 1e-4f && rightLength > 1e-6f)
            side = std::clamp(glm::dot(toSource / distance, listener.right / rightLength), -1.0f, 1.0f);
        // Constant-power pan, scaled so the louder ear is at unit gain (a centred source is unchanged).
        float angle = (side * kPanSpread + 1) * kPi / 4;
        panL = std::cos(angle);
        panR = std::sin(angle);
        float loud = std::max(panL, panR);
        panL /= loud;
        panR /= loud;
    }
    Gains g;
    if (v.clip->channels() == 2) {
        // The positional part hears the clip as mono; the flat part keeps its stereo image.
        g.ll = flat + positional * panL * 0.5f;
        g.lr = positional * panL * 0.5f;
        g.rl = positional * panR * 0.5f;
        g.rr = flat + positional * panR * 0.5f;
    } else {
        g.ll = flat + positional * panL;
        g.rr = flat + positional * panR;
    }
    return g;
}

double AudioMixer::StepOf(Voice& v) {
    const AudioClip& clip = *v.clip;
    if (clip.samples() == 0 || v.position >= static_cast<double>(clip.samples())) {
        v.finished = true;
        return 0;
    }
    return std::clamp(Finite(v.settings.pitch, 1), 0.0f, kMaxPitch) * static_cast<double>(clip.frequency()) / kRate;
}

void AudioMixer::Mix(Voice& v, float* out, int frames, const Gains& target) {
    const double step = StepOf(v);
    if (v.finished) return;
    const AudioClip& clip = *v.clip;
    const float* data = clip.data().data();
    const std::size_t length = static_cast<std::size_t>(clip.samples());
    const int ch = clip.channels();
    const bool loop = v.settings.loop;
    Gains g = v.rendered ? v.gains : target;
    const float inv = 1.0f / static_cast<float>(frames);
    const Gains d{(target.ll - g.ll) * inv, (target.lr - g.lr) * inv, (target.rl - g.rl) * inv,
                  (target.rr - g.rr) * inv};
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        std::size_t i0 = static_cast<std::size_t>(pos);
        std::size_t i1 = i0 + 1;
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        bool haveNext = i1 < length || loop;
        if (i1 >= length) i1 = 0;
        float l0 = data[i0 * ch], l1 = haveNext ? data[i1 * ch] : 0.0f;
        float r0 = data[i0 * ch + ch - 1], r1 = haveNext ? data[i1 * ch + ch - 1] : 0.0f;
        float sl = l0 + (l1 - l0) * frac, sr = r0 + (r1 - r0) * frac;
        g.ll += d.ll;
        g.lr += d.lr;
        g.rl += d.rl;
        g.rr += d.rr;
        out[2 * i] += g.ll * sl + g.lr * sr;
        out[2 * i + 1] += g.rl * sl + g.rr * sr;
        pos += step;
        if (pos >= static_cast<double>(length)) {
            if (!loop) {
                v.finished = true;
                break;
            }
            pos = std::fmod(pos, static_cast<double>(length));
        }
    }
    v.position = pos;
    v.gains = target;
    v.rendered = true;
}

// The same walk as Mix, sample for sample, so a voice ends on the very frame it would have sounded to.
void AudioMixer::Skip(Voice& v, int frames) {
    const double step = StepOf(v);
    if (v.finished) return;
    const double length = static_cast<double>(v.clip->samples());
    double pos = v.position;
    // On a grid of 2^-20 frames (a pitch of 1 at the mix rate, say) every partial sum is exact, so
    // one multiply lands where the walk would; other steps, and blocks that reach the end, walk.
    const double ahead = pos + step * frames;
    if (OnGrid(step) && OnGrid(pos) && ahead < length) {
        v.position = ahead;
        v.rendered = false;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        pos += step;
        if (pos >= length) {
            if (!v.settings.loop) {
                v.finished = true;
                break;
            }
            pos = std::fmod(pos, length);
        }
    }
    v.position = pos;
    // A mix resumed later starts at its target gains, as a fresh voice would.
    v.rendered = false;
}

void AudioMixer::Render(float* out, int frames, const ListenerPose& listener, float masterVolume) {
    const std::size_t n = static_cast<std::size_t>(std::max(frames, 0)) * kChannels;
    std::fill(out, out + n, 0.0f);
    if (frames <= 0) return;
    const bool room = reverb_.settings().enabled;
    if (room) send_.assign(n, 0.0f);
    StepDuck(frames);
    for (auto& v : voices_) {
        if (v.paused) continue;
        Gains target = TargetGains(v, listener);
        if (v.settings.duckable) target = {target.ll * duck_, target.lr * duck_, target.rl * duck_, target.rr * duck_};
        const float send = std::clamp(Finite(v.settings.reverbSend, 0), 0.0f, 1.0f);
        if (!room || send <= 0) {
            Mix(v, out, frames, target);
            continue;
        }
        voiceBlock_.assign(n, 0.0f);
        Mix(v, voiceBlock_.data(), frames, target);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += voiceBlock_[i];
            send_[i] += voiceBlock_[i] * send;
        }
    }
    if (room) reverb_.Process(send_.data(), out, frames);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    float master = std::clamp(Finite(masterVolume, 0), 0.0f, 1.0f);
    for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftLimit(out[i] * master);
}

// Down quickly as a line starts, back up gently after it; the voices' gain ramps smooth each step.
void AudioMixer::StepDuck(int frames) {
    const bool speaking = std::any_of(voices_.begin(), voices_.end(),
                                      [](const Voice& v) { return v.settings.speech && !v.paused && !v.finished; });
    const float target = speaking ? kDuckGain : 1.0f;
    const float seconds = speaking ? kDuckDownSeconds : kDuckUpSeconds;
    const float step = (1 - kDuckGain) * static_cast<float>(frames) / (seconds * kRate);
    duck_ = duck_ > target ? std::max(target, duck_ - step) : std::min(target, duck_ + step);
}

void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    StepDuck(frames);
    for (auto& v : voices_)
        if (!v.paused) Skip(v, frames);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}
