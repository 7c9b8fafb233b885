/*
 * Generates tileable surface and cloud images from hashed noise. Each pattern function turns a
 * position in the tile, 0 to 1 each way, into a colour factor and a height, using lattices that
 * wrap at the edges. An image takes two passes: the first stores colours and heights, and the
 * second derives the relief normals from neighbouring heights, so it needs the first to be
 * complete. Fixed seeds and no shared mutable state make the result depend only on the pattern and
 * size.
 */
#include "platform/render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace {
constexpr float kTau = 6.28318531f;

// Unsigned arithmetic wraps on overflow by definition, so large products and negative coordinates
// are well defined here.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Keeps 24 bits, which a float holds exactly, and divides by the largest such value, so both 0 and
// 1 can occur.
float Hash01(int x, int y, std::uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.f; }

// C++ remainders keep the sign of the dividend: with period 4, -1 gives -1, then 3 after the
// addition. The period must be positive.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of px by py cells across the tile; the lattice wraps, so the tile does.
float Noise(float u, float v, int px, int py, std::uint32_t seed) {
    float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the blend weight so its slope is zero at cell borders; plain linear weights would show
    // the lattice as creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int dx, int dy) { return Hash01(Wrap(x0 + dx, px), Wrap(y0 + dy, py), seed); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), fx), glm::mix(at(0, 1), at(1, 1), fx), fy);
}

// Octaves double the lattice, so every one of them still wraps at the tile's edge.
float Fbm(float u, float v, int px, int py, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // A different seed per octave keeps the layers from repeating each other's lattice values.
        sum += Noise(u, v, px << o, py << o, seed + static_cast<std::uint32_t>(o) * 101u) * amp;
        total += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1. At least
    // one octave is needed, or this is 0 / 0.
    return sum / total;
}

float Smooth(float a, float b, float x) { return glm::smoothstep(a, b, x); }

struct Texel {
    glm::vec3 albedo{1};
    float height = 0.5f;
};

// Texels on a fine grid: speckles, pits and grains that stay one texel-cluster wide.
float Speckle(float u, float v, int cells, std::uint32_t seed) {
    // Every position within a cell gets the same value; 96 cells across 256 texels makes each
    // about 2.7 texels wide.
    return Hash01(Wrap(static_cast<int>(u * static_cast<float>(cells)), cells),
                  Wrap(static_cast<int>(v * static_cast<float>(cells)), cells), seed);
}

Texel Concrete(float u, float v, float texel) {
    float n = Fbm(u, v, 4, 4, 5, 1), fine = Fbm(u, v, 32, 32, 2, 2);
    float tone = 0.93f + (n - 0.5f) * 0.38f + (fine - 0.5f) * 0.14f;
    float height = n * 0.4f + fine * 0.6f;
    // The hash is spread over 0..1, so about one cell in twenty becomes a dark, sunken pit.
    if (Speckle(u, v, 96, 3) < 0.05f) {
        tone *= 0.72f;
        height -= 0.35f;
    }
    // Cast panels: a joint along the bottom and one side of every tile.
    float joint = std::min({v, 1 - v, u, 1 - u});
    if (joint < 1.5f * texel) {
        tone *= 0.72f;
        height -= 0.6f;
    }
    return {{tone, tone, tone * 0.98f}, height};
}

Texel Plaster(float u, float v, float) {
    float big = Fbm(u, v, 2, 2, 4, 4), fine = Fbm(u, v, 48, 48, 2, 5);
    float tone = 0.96f + (big - 0.5f) * 0.32f + (fine - 0.5f) * 0.12f;
    float warm = (big - 0.5f) * 0.08f;
    return {{tone + warm, tone, tone - warm}, fine * 0.7f + big * 0.2f};
}

Texel Corrugated(float u, float v, float texel) {
    // Twelve whole waves fit the tile, so the ridge at one edge continues at the other.
    float ridge = 0.5f + 0.5f * std::cos(kTau * u * 12);
    // With 24 cells across but only 3 along, the noise stretches into streaks that run with the
    // ridges.
    float streak = Fbm(u, v, 24, 3, 3, 6);
    float rust = Smooth(0.56f, 0.78f, streak);
    float tone = 0.86f + ridge * 0.16f;
    glm::vec3 a = glm::mix(glm::vec3(tone), glm::vec3(1.1f, 0.74f, 0.55f) * 0.85f, rust);
    if (u < 1.5f * texel || u > 1 - 1.5f * texel) a *= 0.7f;  // where two sheets overlap
    return {a, ridge};
}

Texel Wood(float u, float v, float texel) {
    constexpr int kBoards = 5;
    // The minimum guards against v reaching 1, which would name a sixth board. At v = 0.5, v * 5
    // is 2.5: board 2, halfway across.
    int board = std::min(kBoards - 1, static_cast<int>(v * kBoards));
    float across = v * kBoards - static_cast<float>(board);
    // A per-board offset staggers the board ends so they do not line up across the tile.
    float shift = Hash01(board, 0, 7);
    float grain = Fbm(std::fmod(u + shift, 1.f), v, 3, 40, 4, 8);
    float tone = (0.82f + 0.3f * Hash01(board, 1, 7)) * (0.82f + 0.36f * grain);
    float height = grain * 0.4f + 0.4f;
    // Converted from board widths back to tile units, so it can be compared with the texel size.
    float edge = std::min(across, 1 - across) / kBoards;
    float end = std::fmod(u + shift, 1.f);
    if (edge < 1.5f * texel || end < 1.2f * texel) {
        tone *= 0.45f;
        height = 0;
    }
    return {glm::vec3(1.06f, 0.95f, 0.84f) * tone, height};
}

Texel Sand(float u, float v, float) {
    float fine = Fbm(u, v, 64, 64, 2, 9);
    // Wind ripples that wander and fade in and out, so they do not read as stripes from afar.
    float wander = Fbm(u, v, 3, 3, 3, 10);
    // The whole-number factors 9 and 2 make the wave meet itself at the tile's edges. The noise
    // bends its phase, and the second factor flattens it to zero where that noise is below 0.35.
    float ripples = (0.5f + 0.5f * std::sin(kTau * (v * 9 + u * 2 + wander * 3))) * Smooth(0.35f, 0.7f, Fbm(u, v, 2, 2, 2, 18));
    float patches = Fbm(u, v, 2, 2, 3, 11);
    float tone = 0.95f + (patches - 0.5f) * 0.3f + (fine - 0.5f) * 0.22f + (ripples - 0.5f) * 0.03f;
    if (Speckle(u, v, 128, 12) < 0.02f) tone *= 0.75f;
    return {{tone * 1.01f, tone, tone * 0.97f}, ripples * 0.25f + fine * 0.75f};
}

Texel Asphalt(float u, float v, float) {
    float tone = 0.9f + (Fbm(u, v, 8, 8, 3, 13) - 0.5f) * 0.22f;
    float grain = Speckle(u, v, 128, 14), height = 0.4f;
    // About 14% of the cells become bright raised stones and a tenth become dark pits; the rest
    // keep the middle height.
    if (grain > 0.86f) {
        tone += 0.35f;
        height = 0.8f;
    } else if (grain < 0.1f) {
        tone *= 0.7f;
        height = 0.1f;
    }
    return {glm::vec3(tone), height};
}

Texel Camouflage(float u, float v, float texel) {
    glm::vec3 a(1.0f, 1.0f, 0.95f);
    // Each test overwrites the colour before it, so later patches lie on top of earlier ones.
    if (Fbm(u, v, 3, 3, 4, 15) > 0.55f) a = {0.62f, 0.62f, 0.5f};
    if (Fbm(u, v, 4, 4, 4, 16) > 0.58f) a = {1.25f, 1.12f, 0.88f};
    if (Fbm(u, v, 5, 5, 3, 17) > 0.62f) a = {0.42f, 0.42f, 0.4f};
    // The weave of the cloth.
    float weave = 0.5f + 0.25f * (std::sin(kTau * u / (texel * 4)) + std::sin(kTau * v / (texel * 4)));
    return {a * (0.94f + 0.12f * weave), weave};
}

Texel Sample(SurfacePattern pattern, float u, float v, float texel) {
    switch (pattern) {
        case SurfacePattern::Concrete: return Concrete(u, v, texel);
        case SurfacePattern::Plaster: return Plaster(u, v, texel);
        case SurfacePattern::CorrugatedMetal: return Corrugated(u, v, texel);
        case SurfacePattern::Wood: return Wood(u, v, texel);
        case SurfacePattern::Sand: return Sand(u, v, texel);
        case SurfacePattern::Asphalt: return Asphalt(u, v, texel);
        case SurfacePattern::Camouflage: return Camouflage(u, v, texel);
        case SurfacePattern::None: break;
    }
    return {};
}

// Adding 0.5 before truncating rounds to nearest, so 0.5 becomes 128.
std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::clamp(x, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

const SurfacePatternInfo& SurfaceInfo(SurfacePattern pattern) {
    // Indexed by the enum's value, so the rows must keep the order of SurfacePattern.
    static const SurfacePatternInfo info[kSurfacePatternCount] = {
        {1, 0},       // none
        {2, 0.5f},    // concrete: cast panels of two metres
        {3, 0.35f},   // plaster
        {1.5f, 1.2f}, // corrugated metal: the ridges are the point
        {1.2f, 0.8f}, // wood: boards of 24 cm
        {4, 0.3f},    // sand
        {2, 0.4f},    // asphalt
        {0.8f, 0.3f}, // camouflage cloth
    };
    int i = static_cast<int>(pattern);
    // A value outside the table falls back to the entry for no pattern.
    return info[i >= 0 && i < kSurfacePatternCount ? i : 0];
}

SurfaceImage SurfaceTextures::Make(SurfacePattern pattern, int size) {
    SurfaceImage img;
    img.size = size;
    auto n = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    img.albedo.resize(n * 4);
    img.relief.resize(n * 4);
    std::vector<float> height(n);
    float texel = 1.f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples texel centres, so u and v stay strictly inside 0..1; at size 4 the first is
            // 0.125.
            Texel t = Sample(pattern, (static_cast<float>(x) + 0.5f) * texel, (static_cast<float>(y) + 0.5f) * texel, texel);
            std::size_t i = static_cast<std::size_t>(y * size + x);
            height[i] = t.height;
            // Halved so that factors above 1 fit in a byte: 1 is stored as 128, and brightening is
            // kept up to a factor of 2.
            for (int c = 0; c < 3; ++c) img.albedo[i * 4 + static_cast<std::size_t>(c)] = Byte(t.albedo[c] * 0.5f);
            img.albedo[i * 4 + 3] = 255;
        }
    // Slopes per texel, scaled so the relief looks alike whatever the size.
    float scale = static_cast<float>(size) / 64.f;
    // Wrapping the lookup gives border texels slopes that match the opposite side, so the relief
    // has no seam.
    auto h = [&](int x, int y) { return height[static_cast<std::size_t>(Wrap(y, size) * size + Wrap(x, size))]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The height difference across both neighbours gives the slope. It is negated because
            // ground rising towards +x tilts the normal towards -x.
            glm::vec3 normal = glm::normalize(glm::vec3(-(h(x + 1, y) - h(x - 1, y)) * scale, -(h(x, y + 1) - h(x, y - 1)) * scale, 1));
            std::size_t i = static_cast<std::size_t>(y * size + x) * 4;
            img.relief[i] = Byte(normal.x * 0.5f + 0.5f);
            img.relief[i + 1] = Byte(normal.y * 0.5f + 0.5f);
            // z is positive by construction and is stored directly, while x and y are shifted from
            // -1..1, so flat ground reads 128, 128, 255.
            img.relief[i + 2] = Byte(normal.z);
            img.relief[i + 3] = 255;
        }
    return img;
}

std::vector<std::uint8_t> SurfaceTextures::Clouds(int size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    float texel = 1.f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Six octaves run from 4 cells across up to 128, giving broad cloud masses with fine
            // edges.
            float d = Fbm((static_cast<float>(x) + 0.5f) * texel, (static_cast<float>(y) + 0.5f) * texel, 4, 4, 6, 20);
            std::size_t i = static_cast<std::size_t>(y * size + x) * 4;
            // Density up to 0.3 becomes black and from 0.8 white, with 0.55 landing at 128. Alpha
            // keeps the 255 it was filled with.
            px[i] = px[i + 1] = px[i + 2] = Byte(Smooth(0.3f, 0.8f, d));
        }
    return px;
}
