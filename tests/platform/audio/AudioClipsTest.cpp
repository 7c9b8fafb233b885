// The game's own sound clips: they all load, and each has the shape its name promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"

namespace {
// Chooses which extra checks a clip gets in EachClipSoundsLikeWhatItIs. Other gets none beyond the
// common ones for length, peak and a quiet end.
enum class Shape { Shot, Rumble, Tick, Sting, Other };

// The name is the file name without folder or extension, and maxSeconds is an inclusive upper
// limit.
struct Expected {
    const char* name;
    float maxSeconds;
    Shape shape;
};

// This table serves both ways: a .wav file in the folder that is not listed here fails, and so
// does a listed name without a file. A new clip therefore needs a row here.
const Expected kClips[] = {
    {"rifle_shot", 0.8f, Shape::Shot},          {"pistol_shot", 0.6f, Shape::Shot},
    {"shotgun_shot", 1.0f, Shape::Shot},        {"sniper_shot", 1.5f, Shape::Shot},
    {"reload", 1.2f, Shape::Other},             {"empty_click", 0.12f, Shape::Tick},
    {"footstep_concrete_1", 0.35f, Shape::Other}, {"footstep_concrete_2", 0.35f, Shape::Other},
    {"footstep_concrete_3", 0.35f, Shape::Other}, {"footstep_concrete_4", 0.35f, Shape::Other},
    {"footstep_dirt_1", 0.35f, Shape::Other},   {"footstep_dirt_2", 0.35f, Shape::Other},
    {"footstep_dirt_3", 0.35f, Shape::Other},   {"footstep_dirt_4", 0.35f, Shape::Other},
    {"footsteps_concrete_loop", 1.0f, Shape::Other}, {"footsteps_dirt_loop", 1.0f, Shape::Other},
    {"jump", 0.5f, Shape::Other},               {"land", 0.5f, Shape::Other},
    {"hit_flesh", 0.4f, Shape::Other},          {"body_fall", 1.2f, Shape::Other},
    {"explosion", 3.5f, Shape::Rumble},         {"ricochet", 1.0f, Shape::Other},
    {"bullet_whiz_1", 0.6f, Shape::Other},      {"bullet_whiz_2", 0.6f, Shape::Other},
    {"knife_swing", 0.3f, Shape::Other},        {"glass_smash", 0.8f, Shape::Other},
    {"fire_loop", 1.0f, Shape::Other},          {"rocket_launch", 1.0f, Shape::Other},
    {"drone_hum", 1.0f, Shape::Other},          {"rotor_thump", 1.0f, Shape::Other},
    {"jeep_drive", 1.0f, Shape::Other},         {"jeep_idle", 1.0f, Shape::Other},
    {"enemy_shout_1", 0.5f, Shape::Other},      {"enemy_shout_2", 0.5f, Shape::Other},
    {"enemy_shout_3", 0.5f, Shape::Other},
    {"ui_click", 0.08f, Shape::Tick},           {"ui_confirm", 0.4f, Shape::Other},
    {"level_complete", 3.0f, Shape::Sting},     {"level_failed", 3.0f, Shape::Sting},
};

// Takes its window in seconds and assumes 48 kHz mono, which the folder test checks for. The end
// is cut to the clip's length, and a window that begins past the end gives 0. For example 0.3 to
// 0.4 covers samples 14400 to 19200, but in a clip of 0.35 s it stops at 16800 and averages 2400
// samples.
float Rms(const std::vector<float>& d, float from, float to) {
    std::size_t a = static_cast<std::size_t>(from * 48000), b = std::min(d.size(), static_cast<std::size_t>(to * 48000));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += d[i] * d[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0;
}

// Share of the energy below about 250 Hz.
float LowShare(const std::vector<float>& d) {
    // The coefficient of a one-pole low-pass filter: exp(-0.0327) is about 0.968, so each new
    // sample contributes about 3 percent to the smoothed value.
    const float a = std::exp(-2 * 3.14159265f * 250 / 48000);
    float y1 = 0, y2 = 0;
    double low = 0, all = 0;
    for (float v : d) {
        // The second pole filters the output of the first, which makes the cut above 250 Hz
        // steeper than one pole would. The order matters, as y2 uses the y1 just computed.
        y1 = (1 - a) * v + a * y1;
        y2 = (1 - a) * y1 + a * y2;
        low += y2 * y2;
        all += v * v;
    }
    // A silent clip has no energy to share out, so it gives 0 and avoids a division by zero.
    return all > 0 ? static_cast<float>(low / all) : 0;
}

// A failed load is reported here but does not stop the test, so callers have to check for null
// before using the clip.
std::shared_ptr<AudioClip> Load(const std::string& name) {
    std::string error;
    auto clip = Assets::Load<AudioClip>("sounds/" + name + ".wav", error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(AudioClips, EveryClipInTheFolderLoadsAndTheSetIsSmall) {
    // Names are struck off as their files turn up; what remains at the end has no file.
    std::set<std::string> expected;
    for (const auto& e : kClips) expected.insert(e.name);
    std::uintmax_t bytes = 0;
    // This iterator does not go into subfolders, so the music is outside both the listing and the
    // 4 MiB limit (4194304 bytes) below.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(NINEFOLD_ASSET_DIR) + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        bytes += entry.file_size();
        std::string name = entry.path().stem().string();
        EXPECT_TRUE(expected.count(name)) << name << " is not listed here";
        expected.erase(name);
        if (auto clip = Load(name)) {
            EXPECT_EQ(clip->frequency(), 48000) << name;
            EXPECT_EQ(clip->channels(), 1) << name;
        }
    }
    for (const auto& missing : expected) ADD_FAILURE() << "sounds/" << missing << ".wav is missing";
    // The two stings take about a seventh of it.
    EXPECT_LT(bytes, 4u << 20);
}

TEST(AudioClips, EachClipSoundsLikeWhatItIs) {
    for (const auto& e : kClips) {
        auto clip = Load(e.name);
        // Load has already recorded the failure, and going on lets the other clips still be
        // checked.
        if (!clip) continue;
        const auto& d = clip->data();
        SCOPED_TRACE(e.name);
        EXPECT_LE(clip->length(), e.maxSeconds);
        float peak = 0;
        // A sample index, not a time. At 48 kHz, 48 samples are one millisecond, which is how the
        // limits below are written.
        std::size_t peakAt = 0;
        for (std::size_t i = 0; i < d.size(); ++i)
            if (std::fabs(d[i]) > peak) peak = std::fabs(d[i]), peakAt = i;
        EXPECT_GT(peak, 0.3f);   // audible at full volume
        EXPECT_LT(peak, 0.97f);  // headroom left for the mixer
        // Ends at rest, so neither a one-shot nor a loop clicks at its end.
        EXPECT_LT(std::fabs(d.back()), 0.01f);
        switch (e.shape) {
            case Shape::Shot:
                // 240 samples, so the loudest point must come within 5 ms of the start.
                EXPECT_LT(peakAt, 48u * 5);  // a sharp transient
                // The first 30 ms must be over four times, or about 12 dB, above the stretch from
                // 300 to 400 ms. A shot shorter than 0.3 s has 0 there and passes.
                EXPECT_GT(Rms(d, 0, 0.03f), 4 * Rms(d, 0.3f, 0.4f));
                break;
            case Shape::Rumble:
                EXPECT_GE(clip->length(), 2.0f);
                EXPECT_GT(LowShare(d), 0.6f);                       // low...
                EXPECT_GT(Rms(d, 1.0f, 1.1f), 0.05f * peak);        // ...and long
                // A factor of 10 in amplitude is 20 dB between the opening and the stretch around
                // 2.4 s.
                EXPECT_GT(Rms(d, 0, 0.1f), 10 * Rms(d, 2.4f, 2.5f));  // rolling away
                break;
            case Shape::Tick:
                // Stricter than for a shot: the peak must come within 3 ms, and under a tenth of
                // the energy may lie low.
                EXPECT_LT(peakAt, 48u * 3);
                EXPECT_LT(LowShare(d), 0.1f);
                break;
            case Shape::Sting:
                // A phrase of a couple of seconds that dies away by its end.
                EXPECT_GE(clip->length(), 1.5f);
                EXPECT_GT(Rms(d, 0.5f, 1.0f), 0.1f * peak);
                // The last window is measured back from the clip's own end, so the check holds for
                // a phrase of any length.
                EXPECT_GT(Rms(d, 0.5f, 1.0f), 4 * Rms(d, clip->length() - 0.15f, clip->length()));
                break;
            case Shape::Other: break;
        }
    }
    // Hard floors sound brighter and snappier than soft ground.
    auto concrete = Load("footstep_concrete_1"), dirt = Load("footstep_dirt_1");
    // Both pointers are dereferenced next, so a missing clip has to end the test here.
    ASSERT_TRUE(concrete && dirt);
    EXPECT_LT(LowShare(concrete->data()), LowShare(dirt->data()));
}
}  // namespace

namespace {
float Peak(const AudioClip& c) {
    float p = 0;
    for (float v : c.data()) p = std::max(p, std::fabs(v));
    return p;
}

// Mean square level over a stretch of a clip of any rate and channel count.
float RmsOver(const AudioClip& c, float from, float to) {
    const auto& d = c.data();
    const std::size_t ch = static_cast<std::size_t>(c.channels());
    // Times become whole frames first and are then multiplied by the channel count, so a window
    // begins on the first channel of a frame. One second at 44100 Hz stereo is index 88200.
    std::size_t a = static_cast<std::size_t>(from * c.frequency()) * ch;
    std::size_t b = std::min(d.size(), static_cast<std::size_t>(to * c.frequency()) * ch);
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += d[i] * d[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0;
}
}  // namespace

TEST(AudioClips, TheMusicLoopsForAMinuteOrMoreWithItsIntenseLayerInStep) {
    const std::filesystem::path folder = std::filesystem::path(NINEFOLD_ASSET_DIR) / "sounds" / "music";
    int pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(entry.path().extension(), ".wav");
        std::string error;
        auto clip = Assets::Load<AudioClip>("sounds/music/" + name + ".wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GE(clip->length(), 60.0f);
        EXPECT_LT(Peak(*clip), 0.97f);
        // Plays all the way through at one loudness: no quarter falls quiet.
        const float whole = RmsOver(*clip, 0, clip->length());
        EXPECT_GT(whole, 0.03f);  // -30 dBFS: a mission's intense layer is the quietest
        // Each quarter is compared with the level of the whole piece; a third of it is about 9.5
        // dB down.
        for (int q = 0; q < 4; ++q)
            EXPECT_GT(RmsOver(*clip, q * clip->length() / 4, (q + 1) * clip->length() / 4), whole / 3) << q;
        // An intense layer is also visited by the loop as a file of its own, so it has to pass the
        // length and loudness checks too. The comparison with its partner runs when the plain
        // piece is visited.
        const std::string intense = name + "_intense.wav";
        if (std::filesystem::exists(folder / intense)) {
            auto layer = Assets::Load<AudioClip>("sounds/music/" + intense, error);
            ASSERT_TRUE(layer) << error;
            // Equal sample counts and rates keep the two layers together over any number of loops.
            // A difference of even one sample would add up with every pass.
            EXPECT_EQ(layer->samples(), clip->samples());
            EXPECT_EQ(layer->frequency(), clip->frequency());
        }
        // Counting the files makes an empty folder fail, where the loop alone would pass without
        // checking anything.
        ++pieces;
    }
    EXPECT_GT(pieces, 0);
}

TEST(AudioClips, AllTheGamesSoundStaysUnderSixtyMegabytes) {
    std::uintmax_t bytes = 0;
    // Unlike the clip test this walks the subfolders as well, so the music counts, and so does any
    // regular file whatever its extension. The limit is 62914560 bytes.
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(NINEFOLD_ASSET_DIR) + "/sounds"))
        if (e.is_regular_file()) bytes += e.file_size();
    EXPECT_LT(bytes, 60ull << 20);
}
