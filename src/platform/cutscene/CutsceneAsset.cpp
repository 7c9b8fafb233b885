/*
 * Turns cutscene JSON into a CutsceneAsset and works out what a track does at a given time.
 * LoadAsset reads the file and hands it to FromJson, which gives each entry to ReadTrack; that
 * reads the name and type and passes on to the reader for the type. A FieldScope names the field
 * being read, and Fail leaves by a LoadError that FromJson turns into an error text and a null
 * result. PositionAt and RotationAt later rely on the time order that ReadList enforced.
 */
#include "platform/cutscene/CutsceneAsset.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>

#include "platform/anim/Tween.h"
#include "platform/core/Assets.h"
#include "platform/cutscene/CutsceneClipBehaviour.h"

namespace {
// Names of the enums as authored, in enum order.
constexpr std::array kTrackTypes{"Transform", "Activation", "Animation", "Audio", "Signal", "Behaviour"};
constexpr std::array kInterpolations{"Linear", "Smooth", "Step"};
constexpr std::array kPostPlayback{"LeaveAsIs", "Active", "Inactive", "Revert"};
constexpr std::array kSpaces{"Local", "World"};

// Gives the index of the authored name, which callers cast to the enum: "Smooth" in
// kInterpolations gives 1. A missing key gives the fallback, while a value that is not a string or
// not in the list fails and names the choices.
template <std::size_t N>
int ReadName(const JsonValue& j, const char* key, const std::array<const char*, N>& names, int fallback,
             ReadContext& c) {
    if (!j.contains(key)) return fallback;
    FieldScope s(c, key);
    const JsonValue& v = j[key];
    if (v.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (v.get<std::string>() == names[i]) return static_cast<int>(i);
    std::string all;
    for (auto* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    c.Fail("expected one of " + all);
}

// Makes a misspelled optional key an error instead of letting its default apply unnoticed. It also
// checks that `j` is an object, so readers call it before they look up keys.
void OnlyKeys(const JsonValue& j, std::initializer_list<const char*> keys, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object");
    for (const auto& item : j.items()) {
        const std::string& k = item.key();
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; });
        if (!known) {
            FieldScope s(c, k);
            c.Fail("unknown field");
        }
    }
}

// The result refers into `j`, so it lasts only as long as `j` does. Some callers drop it and use
// the call just to insist on the key before ReadOptional.
const JsonValue& Required(const JsonValue& j, const char* key, ReadContext& c) {
    if (!j.contains(key)) c.Fail(std::string("missing \"") + key + "\"");
    return j[key];
}

float ReadTime(const JsonValue& j, const char* key, ReadContext& c) {
    const JsonValue& v = Required(j, key, c);
    FieldScope s(c, key);
    float t = 0;
    Codec<float>::Read(t, v, c);
    // Written as a negation so that NaN, which compares false with everything, fails too.
    if (!(t >= 0)) c.Fail("a time must be 0 or more");
    return t;
}

// Leaves `out` alone when the key is missing, so the default already in it stands.
template <class T>
void ReadOptional(const JsonValue& j, const char* key, T& out, ReadContext& c) {
    if (!j.contains(key)) return;
    FieldScope s(c, key);
    Codec<T>::Read(out, j[key], c);
}

// Each item is read by `fn`; their times must not go backwards.
template <class Fn>
void ReadList(const JsonValue& track, const char* key, ReadContext& c, Fn fn) {
    const JsonValue& list = Required(track, key, c);
    FieldScope s(c, key);
    if (!list.is_array()) c.Fail("expected a list");
    // Starting at 0 is fine because ReadTime refuses negative times. Equal times pass: 0, 1, 1 is
    // accepted and 0, 2, 1 fails at item [2].
    float last = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        FieldScope item(c, "[" + std::to_string(i) + "]");
        float t = fn(list[i]);
        if (t < last) c.Fail("times must not go backwards");
        last = t;
    }
}

// Splits the keys into two lists, so a key with only a position adds nothing to the rotations and
// the lists may differ in length. Each list still inherits the time order of the keys.
void ReadTransform(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    OnlyKeys(j, {"name", "type", "space", "interpolation", "keys"}, c);
    t.worldSpace = ReadName(j, "space", kSpaces, 0, c) == 1;
    t.interpolation = static_cast<CutsceneInterpolation>(ReadName(j, "interpolation", kInterpolations, 0, c));
    ReadList(j, "keys", c, [&](const JsonValue& k) {
        OnlyKeys(k, {"time", "position", "rotation"}, c);
        float time = ReadTime(k, "time", c);
        if (!k.contains("position") && !k.contains("rotation")) c.Fail("a key needs a position or a rotation");
        if (k.contains("position")) {
            glm::vec3 p{0};
            ReadOptional(k, "position", p, c);
            t.positions.emplace_back(time, p);
        }
        if (k.contains("rotation")) {
            glm::quat q{1, 0, 0, 0};
            ReadOptional(k, "rotation", q, c);
            t.rotations.emplace_back(time, q);
        }
        return time;
    });
}

// `clip` reads what a clip carries beyond its times.
template <class Fn>
void ReadClips(CutsceneTrack& t, const JsonValue& j, ReadContext& c, std::initializer_list<const char*> keys, Fn clip) {
    ReadList(j, "clips", c, [&](const JsonValue& k) {
        OnlyKeys(k, keys, c);
        // Runs before the times are read, but a later failure abandons the whole load, so what the
        // callback stores and `clips` keep matching indexes in a loaded track.
        clip(k);
        float start = ReadTime(k, "start", c);
        float end = ReadTime(k, "end", c);
        // An empty half-open range would never contain the playhead.
        if (end <= start) {
            FieldScope s(c, "end");
            c.Fail("a clip must end after it starts");
        }
        // Touching clips are allowed: after [1, 2) a start of 2 passes and 1.5 fails.
        if (!t.clips.empty() && start < t.clips.back().second) c.Fail("clips must not overlap");
        t.clips.emplace_back(start, end);
        return start;
    });
}

void ReadActivation(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    OnlyKeys(j, {"name", "type", "postPlayback", "clips"}, c);
    t.postPlayback = static_cast<ActivationPostPlayback>(ReadName(j, "postPlayback", kPostPlayback, 0, c));
    ReadClips(t, j, c, {"start", "end"}, [](const JsonValue&) {});
}

void ReadBehaviour(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    OnlyKeys(j, {"name", "type", "behaviour", "clips"}, c);
    Required(j, "behaviour", c);
    ReadOptional(j, "behaviour", t.behaviourType, c);
    // Checked before the clips, so an unknown type is reported even on a track without clips, and
    // Make has a factory to call for each clip.
    if (!CutsceneClipBehaviour::Known(t.behaviourType)) {
        FieldScope s(c, "behaviour");
        c.Fail("no clip behaviour " + t.behaviourType);
    }
    ReadClips(t, j, c, {"start", "end", "fields"}, [&](const JsonValue& k) {
        // Static, so that `fields` can refer to it for a clip that gives no settings.
        static const JsonValue kNone = JsonValue::object();
        const JsonValue& fields = k.contains("fields") ? k["fields"] : kNone;
        FieldScope s(c, "fields");
        t.behaviours.push_back(CutsceneClipBehaviour::Make(t.behaviourType, fields, c));
    });
}

void ReadAnimation(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    OnlyKeys(j, {"name", "type", "cues"}, c);
    ReadList(j, "cues", c, [&](const JsonValue& k) {
        OnlyKeys(k, {"time", "state", "layer", "crossFade"}, c);
        CutsceneAnimationCue cue;
        cue.time = ReadTime(k, "time", c);
        Required(k, "state", c);
        ReadOptional(k, "state", cue.state, c);
        if (cue.state.empty()) c.Fail("a cue needs a state");
        ReadOptional(k, "layer", cue.layer, c);
        ReadOptional(k, "crossFade", cue.crossFade, c);
        if (cue.crossFade < 0) c.Fail("crossFade must be 0 or more");
        t.animations.push_back(cue);
        return cue.time;
    });
}

void ReadAudio(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    OnlyKeys(j, {"name", "type", "cues"}, c);
    ReadList(j, "cues", c, [&](const JsonValue& k) {
        OnlyKeys(k, {"time", "clip", "volume"}, c);
        CutsceneAudioCue cue;
        cue.time = ReadTime(k, "time", c);
        AssetRef<AudioClip> clip;
        const JsonValue& path = Required(k, "clip", c);
        {
            FieldScope s(c, "clip");
            // Required only looks for the key, so a null value gets this far and is refused before
            // the path is read.
            if (path.is_null()) c.Fail("expected an asset path");
            Codec<AssetRef<AudioClip>>::Read(clip, path, c);
        }
        cue.clipPath = clip.path;
        cue.clip = clip.asset;
        ReadOptional(k, "volume", cue.volume, c);
        t.sounds.push_back(cue);
        return cue.time;
    });
}

void ReadSignals(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    OnlyKeys(j, {"name", "type", "signals"}, c);
    ReadList(j, "signals", c, [&](const JsonValue& k) {
        OnlyKeys(k, {"time", "name", "retroactive"}, c);
        CutsceneSignal sig;
        sig.time = ReadTime(k, "time", c);
        Required(k, "name", c);
        ReadOptional(k, "name", sig.name, c);
        if (sig.name.empty()) c.Fail("a signal needs a name");
        ReadOptional(k, "retroactive", sig.retroactive, c);
        t.signals.push_back(sig);
        return sig.time;
    });
}

// Leaves the check for unknown keys to the type's reader, since the allowed keys differ by type.
// Each reader fills only the lists of its own type; code that walks every list, such as LastTime,
// finds the others empty.
void ReadTrack(CutsceneTrack& t, const JsonValue& j, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object");
    Required(j, "name", c);
    ReadOptional(j, "name", t.name, c);
    if (t.name.empty()) c.Fail("a track needs a name");
    Required(j, "type", c);
    t.type = static_cast<CutsceneTrackType>(ReadName(j, "type", kTrackTypes, 0, c));
    switch (t.type) {
        case CutsceneTrackType::Transform: ReadTransform(t, j, c); break;
        case CutsceneTrackType::Activation: ReadActivation(t, j, c); break;
        case CutsceneTrackType::Animation: ReadAnimation(t, j, c); break;
        case CutsceneTrackType::Audio: ReadAudio(t, j, c); break;
        case CutsceneTrackType::Signal: ReadSignals(t, j, c); break;
        case CutsceneTrackType::Behaviour: ReadBehaviour(t, j, c); break;
    }
}

// Index of the key at or before `t` (keys are in time order and not empty).
template <class V>
std::size_t KeyBefore(const std::vector<std::pair<float, V>>& keys, float t) {
    // Finds the first key later than `t` and steps back one. With keys at 0, 2, 2, 5 and `t` 2 it
    // finds index 3 and returns 2, so the later of two keys at the same time wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.first; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

template <class V>
std::optional<V> Sample(const std::vector<std::pair<float, V>>& keys, float t, CutsceneInterpolation mode) {
    if (keys.empty()) return std::nullopt;
    // These two tests hold the end values, and they also guarantee that a key follows the one
    // KeyBefore finds, so keys[i + 1] below exists. A single key is settled here.
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    std::size_t i = KeyBefore(keys, t);
    const auto& [t0, a] = keys[i];
    const auto& [t1, b] = keys[i + 1];
    // Keys at the same time have no span to divide by, so they count as a step.
    if (mode == CutsceneInterpolation::Step || t1 <= t0) return a;
    // Share of the way between the two keys: with keys at 1 and 3, a time of 1.5 gives 0.25.
    float u = (t - t0) / (t1 - t0);
    if (mode == CutsceneInterpolation::Smooth) u = EaseValue(Ease::InOutSine, u);
    return Tween::Interpolate(a, b, u);
}
}  // namespace

std::optional<glm::vec3> CutsceneTrack::PositionAt(float t) const { return Sample(positions, t, interpolation); }
std::optional<glm::quat> CutsceneTrack::RotationAt(float t) const { return Sample(rotations, t, interpolation); }

// The index also picks the record in `behaviours`. With a duration of 6, a clip [1, 6) is found at
// 5.9 by the first test and at 6 by the second, while a clip [1, 4) is not found at 6.
int CutsceneTrack::ClipAt(float t, float duration) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto [start, end] = clips[i];
        if (t >= start && t < end) return static_cast<int>(i);
        if (t >= duration && end >= duration && t >= start) return static_cast<int>(i);  // holds on the last frame
    }
    return -1;
}

// The lists are joined without sorting; the order holds because a loaded track fills only one of
// them.
std::vector<float> CutsceneTrack::CueTimes() const {
    std::vector<float> out;
    for (auto& a : animations) out.push_back(a.time);
    for (auto& s : sounds) out.push_back(s.time);
    for (auto& s : signals) out.push_back(s.time);
    return out;
}

// Clips count by their end, everything else by its own time. A track with nothing in it gives 0.
float CutsceneTrack::LastTime() const {
    float last = 0;
    for (auto& k : positions) last = std::max(last, k.first);
    for (auto& k : rotations) last = std::max(last, k.first);
    for (auto& k : clips) last = std::max(last, k.second);
    for (float t : CueTimes()) last = std::max(last, t);
    return last;
}

int CutsceneAsset::FindTrack(const std::string& name) const {
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].name == name) return static_cast<int>(i);
    return -1;
}

bool CutsceneAsset::HasSignal(const std::string& name) const {
    for (auto& t : tracks)
        for (auto& s : t.signals)
            if (s.name == name) return true;
    return false;
}

// Errors name the full path, while the asset keeps the path it was asked for. An asset made
// straight from FromJson has an empty `path`.
std::shared_ptr<CutsceneAsset> CutsceneAsset::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    auto asset = FromJson(*j, Assets::FullPath(path), error);
    if (asset) asset->path = path;
    return asset;
}

std::shared_ptr<CutsceneAsset> CutsceneAsset::FromJson(const JsonValue& j, const std::string& file,
                                                       std::string& error) {
    auto asset = std::make_shared<CutsceneAsset>();
    ReadContext c;
    c.file = file;
    try {
        OnlyKeys(j, {"duration", "tracks"}, c);
        const JsonValue& tracks = Required(j, "tracks", c);
        {
            FieldScope s(c, "tracks");
            if (!tracks.is_array()) c.Fail("expected a list");
            std::set<std::string> names;
            asset->tracks.resize(tracks.size());
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                FieldScope item(c, "[" + std::to_string(i) + "]");
                ReadTrack(asset->tracks[i], tracks[i], c);
                // Bindings find their track by name, so a second track of the same name could not
                // be told apart.
                if (!names.insert(asset->tracks[i].name).second) {
                    FieldScope n(c, "name");
                    c.Fail("another track is named " + asset->tracks[i].name);
                }
            }
        }
        // With a last key at 3, a clip ending at 4 and a signal at 5.5, the duration defaults to
        // 5.5; an authored 6 is accepted and 5 is refused.
        float last = 0;
        for (auto& t : asset->tracks) last = std::max(last, t.LastTime());
        asset->duration = last;
        if (j.contains("duration")) {
            asset->duration = ReadTime(j, "duration", c);
            FieldScope s(c, "duration");
            if (asset->duration < last) c.Fail("shorter than its tracks, which run to " + std::to_string(last));
        }
    } catch (const LoadError& e) {
        // The half-filled asset is dropped here, so the caller gets a complete cutscene or null.
        error = e.what();
        return nullptr;
    }
    return asset;
}
