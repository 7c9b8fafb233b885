// A player who stands where he spawned in the Compound, played in the built game: the soldiers shoot
// him down, he sees the death panel, soldiers end up in covers, and the recorded mix has their shots
// and the whiz of a bullet just missing his head.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "CompoundRun.h"
#include "platform/audio/AudioWav.h"
#include "support/TempFolder.h"

namespace {
constexpr int kDecimate = 4;

bool ReadWav(const std::string& path, WavData& wav) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    return DecodeWav(bytes.str(), path, wav, error);
}

// One channel at a quarter of the rate: enough to recognise a clip, and four times cheaper to search.
std::vector<float> Mono(const WavData& wav) {
    std::vector<float> out;
    const std::size_t step = static_cast<std::size_t>(wav.channels) * kDecimate;
    for (std::size_t at = 0; at + step <= wav.samples.size(); at += step) {
        float sum = 0;
        for (std::size_t i = at; i < at + step; ++i) sum += wav.samples[i];
        out.push_back(sum / static_cast<float>(step));
    }
    return out;
}

// The best normalised match of `clip` anywhere in `mix` between two times (seconds).
float BestMatch(const std::vector<float>& mix, const std::vector<float>& clip, double rate, double from, double to) {
    double clipEnergy = 0;
    for (float c : clip) clipEnergy += c * c;
    const std::size_t n = clip.size();
    const std::size_t first = static_cast<std::size_t>(from * rate), last = std::min(mix.size() - n, static_cast<std::size_t>(to * rate));
    double window = 0;
    for (std::size_t i = first; i < first + n; ++i) window += mix[i] * mix[i];
    float best = 0;
    for (std::size_t o = first; o < last; ++o) {
        if (window > 1e-9) {
            double dot = 0;
            for (std::size_t i = 0; i < n; ++i) dot += mix[o + i] * clip[i];
            best = std::max(best, static_cast<float>(dot / std::sqrt(window * clipEnergy)));
        }
        window += mix[o + n] * mix[o + n] - mix[o] * mix[o];
    }
    return best;
}

TEST(CompoundUnderFireTest, AnIdlePlayerIsShotDownHearingTheShotsAndTheNearMisses) {
    TempFolder data;
    ASSERT_TRUE(PlayCompound(data, "", 60, "--audio-out " + (data / "mix.wav"))) << ReadLog(data);
    const JsonValue dump = ReadDump(data);
    const JsonValue* player = DumpFields(dump, "/Player", "CharacterDamage");
    const JsonValue* gm = DumpFields(dump, "", "GameplayManager");
    const JsonValue* panel = DumpObject(dump, "/HUD/Panels/PlayerDeath");
    ASSERT_TRUE(player && gm && panel);
    EXPECT_TRUE((*player)["isDead"].get<bool>());
    EXPECT_TRUE((*gm)["levelFailed"].get<bool>());
    EXPECT_TRUE((*panel)["active"].get<bool>()) << "the death panel is up";

    int taken = 0;
    std::set<std::string> states;
    for (auto& o : dump["objects"])
        for (auto& c : o["components"]) {
            if (c["type"] == "Cover") taken += o["tag"] == "Untagged";
            if (c["type"] == "EnemyBehavior") states.insert(c["fields"]["state"].get<std::string>());
        }
    // They move between covers as the fight goes (CompoundEnemiesTest counts how many hold one at once);
    // when the player has fallen, one still sits in his.
    EXPECT_GE(taken, 1) << "a soldier sits in a cover";
    EXPECT_FALSE(states.count("Idle")) << "every soldier left its starting state";

    WavData mix, whiz1, whiz2, shot;
    ASSERT_TRUE(ReadWav(data / "mix.wav", mix));
    const std::string sounds = std::string(NINEFOLD_ASSET_DIR) + "/sounds/";
    ASSERT_TRUE(ReadWav(sounds + "bullet_whiz_1.wav", whiz1) && ReadWav(sounds + "bullet_whiz_2.wav", whiz2) &&
                ReadWav(sounds + "rifle_shot.wav", shot));
    const std::vector<float> heard = Mono(mix);
    const double rate = static_cast<double>(mix.frequency) / kDecimate;
    auto head = [&](const WavData& w, double seconds) {
        std::vector<float> m = Mono(w);
        m.resize(std::min(m.size(), static_cast<std::size_t>(seconds * rate)));
        return m;
    };
    // Before the soldiers spot the player (they call out at launch, about 10.5 s in) nothing of theirs is
    // heard; under fire, both kinds of sound are.
    EXPECT_LT(BestMatch(heard, head(shot, 0.1), rate, 1, 10), 0.5f);
    EXPECT_GT(BestMatch(heard, head(shot, 0.1), rate, 13, 30), 0.7f) << "enemy rifle shots";
    const float whiz = std::max(BestMatch(heard, head(whiz1, 0.2), rate, 13, 45),
                                BestMatch(heard, head(whiz2, 0.2), rate, 13, 45));
    EXPECT_GT(whiz, 0.7f) << "a near miss: " << whiz;
}
}  // namespace
