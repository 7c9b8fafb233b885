#pragma once
// How a surface looks: base colour (alpha used when transparent), an optional texture (a PNG in the
// asset folder), a procedural surface pattern tiled in world space (static renderers) or along the
// object (moving ones), emitted colour, and named float and colour parameters for shaders that read
// them (the screen effect reads "_Grayscale" and "_Contract"). Authored inline on a renderer, or as
// a shared asset file (AssetRef<Material>, e.g. "materials/PostProcess" -> materials/PostProcess.json,
// holding the same fields); changes to a shared asset show wherever it is used.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/render/SurfacePattern.h"

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void Describe(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    glm::vec4 value{1, 1, 1, 1};
    static void Describe(TypeBuilder<MaterialColor>& t);
};

struct Material {
    glm::vec4 color{1, 1, 1, 1};
    std::string texture;  // asset path of a PNG; empty: none
    SurfacePattern surface = SurfacePattern::None;
    float tiling = 0;  // metres one repeat of the pattern covers; 0: the pattern's own size
    glm::vec3 emission{0, 0, 0};
    // Shifts the texture and the pattern along the surface, in repeats (scrolling signs and belts).
    glm::vec2 textureOffset{0, 0};
    bool transparent = false;  // blended by color.a and drawn after opaque geometry, far to near
    bool unlit = false;        // ignores lights and fog shading (still fogged)
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1)) const;
    void SetColor(std::string_view name, const glm::vec4& value);

    static void Describe(TypeBuilder<Material>& t);
    static std::shared_ptr<Material> LoadAsset(const std::string& path, std::string& error);
};
