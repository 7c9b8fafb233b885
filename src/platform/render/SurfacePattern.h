#pragma once
// The procedural surface patterns a material can carry. Each is a tileable picture made in code
// (SurfaceTextures) that modulates the material's colour, with a relief map where the relief shows.
#include <array>

#include "platform/core/Reflect.h"

enum class SurfacePattern { None, Concrete, Plaster, CorrugatedMetal, Wood, Sand, Asphalt, Camouflage };
template <>
struct EnumNames<SurfacePattern> {
    static constexpr std::array names{"none", "concrete", "plaster", "corrugated", "wood", "sand", "asphalt", "camouflage"};
};
inline constexpr int kSurfacePatternCount = 8;

struct SurfacePatternInfo {
    float tileMetres;  // what one repeat covers unless the material says otherwise
    float relief;      // how strongly the relief map bends the lighting normal
};
const SurfacePatternInfo& SurfaceInfo(SurfacePattern pattern);
