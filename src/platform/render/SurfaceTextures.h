#pragma once
// Makes the pictures behind the surface patterns: tileable (the right edge continues into the left,
// the top into the bottom), the same on every run, built only by a renderer that draws them.
// Albedo texels hold half the factor applied to the material colour (128 leaves it as it is, so a
// pattern can also brighten); relief texels hold the bent normal's x and y (128 is flat) in red and
// green, its x along the picture's width and y up its height (the world's up on walls).
#include <cstdint>
#include <vector>

#include "platform/render/SurfacePattern.h"

struct SurfaceImage {
    int size = 0;                       // width and height in texels
    std::vector<std::uint8_t> albedo;   // RGBA
    std::vector<std::uint8_t> relief;   // RGBA
};

class SurfaceTextures {
public:
    // `size` is a power of two from 8 up.
    static SurfaceImage Make(SurfacePattern pattern, int size);
    // Cloud density for the sky in the red channel (RGBA texels), tileable like the surfaces.
    static std::vector<std::uint8_t> Clouds(int size);
};
