// A burst of pistol fire in the Compound mission, played as a person would on a phone: turn right towards
// the inner wall, tap the pistol button, hold FIRE. The recorded mix must show one loud peak per shot and
// nothing before the burst, the magazine and the HUD's magazine label must agree with the number of
// shots (the other label shows the reserve), and the wall must show the pooled impact dust where the shots land.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "CompoundRun.h"
#include "platform/audio/AudioWav.h"
#include "platform/core/Reflect.h"
#include "support/TempFolder.h"

namespace {
constexpr double kWindow = 0.01;  // seconds per envelope step

// Root-mean-square level of each 10 ms of the mix's sample-to-sample change (all channels): the crack of
// a shot is all edges, the music under it is mostly smooth, so the music does not hide where shots start.
std::vector<double> Envelope(const WavData& wav) {
    const std::size_t ch = static_cast<std::size_t>(wav.channels);
    const std::size_t step = static_cast<std::size_t>(wav.frequency * kWindow) * ch;
    std::vector<double> env;
    for (std::size_t at = ch; at + step <= wav.samples.size(); at += step) {
        double sum = 0;
        for (std::size_t i = at; i < at + step; ++i) {
            const double edge = wav.samples[i] - wav.samples[i - ch];
            sum += edge * edge;
        }
        env.push_back(std::sqrt(sum / static_cast<double>(step)));
    }
    return env;
}

// Times at which the level rises through `threshold`, once it has fallen to half of it since the last:
// the room's first echoes of a shot ride on its tail and are not shots of their own.
std::vector<double> Onsets(const std::vector<double>& env, double threshold) {
    std::vector<double> at;
    bool armed = !env.empty() && env[0] < threshold;
    for (std::size_t i = 1; i < env.size(); ++i) {
        if (armed && env[i] >= threshold) {
            at.push_back(static_cast<double>(i) * kWindow);
            armed = false;
        }
        if (env[i] < threshold / 2) armed = true;
    }
    return at;
}

struct BurstRun {
    JsonValue dump;
    WavData wav;
};

bool PlayBurst(const TempFolder& data, BurstRun& run) {
    // The mission launches about ten seconds in; the run ends before the sentries' first shots (14.1 s
    // on). A drag on the look pad turns the view onto the wall east of the gate; PISTOL sits at the top
    // right, FIRE at the bottom right.
    const bool played = PlayCompound(data, R"(
        {"t": 10.8, "pointer": "down", "x": 640, "y": 250, "id": 2}, {"t": 10.9, "pointer": "move", "x": 685, "y": 250, "id": 2},
        {"t": 11.0, "pointer": "move", "x": 730, "y": 250, "id": 2}, {"t": 11.05, "pointer": "up", "id": 2},
        {"t": 11.2, "pointer": "down", "x": 1080, "y": 45}, {"t": 11.3, "pointer": "up"},
        {"t": 12.0, "pointer": "down", "x": 1130, "y": 550})",
                                     14.05, "--audio-out " + (data / "mix.wav"));
    if (!played) return false;
    run.dump = ReadDump(data);
    std::ifstream wavIn(data / "mix.wav", std::ios::binary);
    std::stringstream bytes;
    bytes << wavIn.rdbuf();
    std::string error;
    return DecodeWav(bytes.str(), (data / "mix.wav"), run.wav, error);
}

TEST(CompoundFireTest, EveryShotOfABurstIsHeardCountedOnTheHudAndMarksTheWall) {
    TempFolder data;
    ASSERT_TRUE(ReturningPlayer(data));
    BurstRun run;
    ASSERT_TRUE(PlayBurst(data, run));

    const JsonValue* pistol = DumpFields(run.dump, "/Player/ViewPivot/Holder/Hand/Pistol0", "WeaponBehavior");
    ASSERT_TRUE(pistol);
    const int ammo = (*pistol)["ammo"].get<int>();
    const int shots = (*pistol)["magazineSize"].get<int>() - ammo;
    EXPECT_GE(shots, 5) << "two seconds of held fire";
    // The magazine, and beside it the reserve, which a burst does not touch.
    const std::pair<const char*, int> labels[] = {{"/HUD/Canvas/BulletText1", ammo},
                                                  {"/HUD/Canvas/BulletText2", (*pistol)["maxAmmo"].get<int>()}};
    for (const auto& [label, shown] : labels) {
        const JsonValue* text = DumpFields(run.dump, label, "Text");
        ASSERT_TRUE(text) << label;
        EXPECT_EQ((*text)["text"].get<std::string>(), std::to_string(shown)) << label;
    }

    const std::vector<double> onsets = Onsets(Envelope(run.wav), 0.05);
    ASSERT_FALSE(onsets.empty()) << "the burst is silent";
    EXPECT_GT(onsets.front(), 11.5) << "nothing loud before the trigger is pulled";
    EXPECT_LT(onsets.back(), 14.1);
    EXPECT_EQ(static_cast<int>(onsets.size()), shots);
    for (std::size_t i = 1; i < onsets.size(); ++i) EXPECT_GT(onsets[i] - onsets[i - 1], 0.15) << "shot " << i;

    // The inner wall's face is at z = -20.4; its dust is the pooled "HitAnything" effect, whose copies
    // the dump tells apart as "HitAnything", "HitAnything[1]", ...
    int dustOnWall = 0;
    for (auto& o : run.dump["objects"])
        if (o["path"].get<std::string>().starts_with("/MissionPools/HitAnything") && o["active"].get<bool>()) {
            const double x = o["position"][0].get<double>(), z = o["position"][2].get<double>();
            dustOnWall += x > 3.4 && std::abs(z + 20.4) < 0.05;
        }
    EXPECT_GE(dustOnWall, 1);
}

// Aiming hands the selected weapon's scope setting to the camera: the view narrows to its field of view.
TEST(CompoundFireTest, AimingThePistolNarrowsTheViewToItsScope) {
    TempFolder data;
    ASSERT_TRUE(ReturningPlayer(data));
    ASSERT_TRUE(PlayCompound(data, R"(
        {"t": 11.0, "pointer": "down", "x": 1080, "y": 45}, {"t": 11.1, "pointer": "up"},
        {"t": 12.0, "pointer": "down", "x": 980, "y": 600, "id": 1})",
                             13.5))
        << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    const JsonValue* pistol = DumpFields(dump, "/Player/ViewPivot/Holder/Hand/Pistol0", "WeaponBehavior");
    const JsonValue* inventory = DumpFields(dump, "/Player", "CharacterInventory");
    const JsonValue* lens = DumpFields(dump, "/MainCamera", "Camera");
    const JsonValue* normal = DumpFields(dump, "/Player/ViewPivot/NormalCamera", "VirtualCamera");
    ASSERT_TRUE(pistol && inventory && lens && normal);
    const int scope = (*inventory)["currentSecondaryScopeIndex"].get<int>();
    const float wanted = (*pistol)["weaponScopeSetting"]["scopeSetting"][scope]["fieldOfView"].get<float>();
    EXPECT_FLOAT_EQ((*lens)["fieldOfView"].get<float>(), wanted);
    EXPECT_LT(wanted, (*normal)["fieldOfView"].get<float>());
}

// In desktop mode the pointer is locked to the view, so the weapon buttons are the keys 1 and 2.
TEST(CompoundFireTest, OnTheDesktopTwoTakesThePistolAndOneTheKnifeBack) {
    TempFolder data;
    ASSERT_TRUE(ReturningPlayer(data));
    std::ofstream(data / "prefs.json") << R"({"PCMode": 1})";
    ASSERT_TRUE(PlayCompound(data, R"(
        {"t": 11.0, "key": "2", "down": true}, {"t": 11.1, "key": "2", "down": false},
        {"t": 12.0, "key": "mouse0", "down": true}, {"t": 13.0, "key": "mouse0", "down": false},
        {"t": 13.2, "key": "1", "down": true}, {"t": 13.3, "key": "1", "down": false})",
                             13.5))
        << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    const JsonValue* pistol = DumpFields(dump, "/Player/ViewPivot/Holder/Hand/Pistol0", "WeaponBehavior");
    ASSERT_TRUE(pistol);
    EXPECT_LT((*pistol)["ammo"].get<int>(), (*pistol)["magazineSize"].get<int>());
    // Back to the knife: it never runs dry, and the HUD says so instead of keeping the pistol's count.
    const JsonValue* label = DumpFields(dump, "/HUD/Canvas/BulletText1", "Text");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"].get<std::string>(), "-");
}

}  // namespace
