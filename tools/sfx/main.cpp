// ninefold_sfx: synthesises the game's sound clips.
//   ninefold_sfx DIR            writes every clip as DIR/<name>.wav (48 kHz mono 16-bit)
//   ninefold_sfx --check DIR    fails when a clip in DIR is missing or differs from its recipe
//   ninefold_sfx --list         prints the clip names with their lengths
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/AudioWav.h"
#include "sfx/SfxRecipes.h"

namespace {
WavData Wav(const Buffer& b) {
    WavData w;
    w.frequency = kRate;
    w.channels = 1;
    w.samples = b;
    return w;
}

int Write(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::size_t total = 0;
    for (const auto& r : SfxRecipes()) {
        std::string path = (dir / (std::string(r.name) + ".wav")).string(), error;
        WavData w = Wav(r.make());
        if (!WriteWavFile(path, w, error)) {
            std::fprintf(stderr, "ninefold_sfx: %s\n", error.c_str());
            return 1;
        }
        total += 44 + w.samples.size() * 2;
    }
    std::printf("%zu clips, %zu bytes in %s\n", SfxRecipes().size(), total, dir.string().c_str());
    return 0;
}

// Rendering may differ in the last bit between builds; anything more means the file is stale.
bool Matches(const std::string& path, const Buffer& expected, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return why = "missing", false;
    std::stringstream ss;
    ss << in.rdbuf();
    WavData got;
    if (!DecodeWav(ss.str(), path, got, why)) return false;
    if (got.frequency != kRate || got.channels != 1 || got.samples.size() != expected.size())
        return why = "different format or length", false;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::abs(ToPcm16(got.samples[i]) - ToPcm16(expected[i])) > 2)
            return why = "differs from its recipe at sample " + std::to_string(i), false;
    return true;
}

int Check(const std::filesystem::path& dir) {
    int stale = 0;
    for (const auto& r : SfxRecipes()) {
        std::string path = (dir / (std::string(r.name) + ".wav")).string(), why;
        if (!Matches(path, r.make(), why)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
            ++stale;
        }
    }
    if (stale) std::fprintf(stderr, "ninefold_sfx: %d clip(s) out of date; run ninefold_sfx %s\n", stale,
                            dir.string().c_str());
    return stale ? 1 : 0;
}

int List() {
    for (const auto& r : SfxRecipes())
        std::printf("%-26s %.3f s\n", r.name, static_cast<double>(r.make().size()) / kRate);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string a = argc > 1 ? argv[1] : "";
    if (argc == 2 && a == "--list") return List();
    if (argc == 3 && a == "--check") return Check(argv[2]);
    if (argc == 2 && !a.empty() && a[0] != '-') return Write(a);
    std::fputs("usage: ninefold_sfx DIR | --check DIR | --list\n", stderr);
    return 2;
}
