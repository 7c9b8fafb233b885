#pragma once
// The renderer's shader programs. Sources (GlShaderSources) are written once for GLSL 330 core and
// stay inside what GLSL ES 3.00 accepts, so a phone build only swaps the first line. What the
// quality level leaves out is compiled out, not branched over.
#include <epoxy/gl.h>
#include <string>

#include "platform/render/RenderQuality.h"

struct GlProgram {
    GLuint id = 0;
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
};

struct GlPrograms {
    GlProgram lit;        // meshes: instanced groups and static batches
    GlProgram litPoints;  // the same while point lights shine (flashes are brief; the loop is not free)
    GlProgram shadow;     // depth only, into the shadow map
    GlProgram sky;        // behind everything, for cameras clearing to the sky
    GlProgram billboard;  // particles
    GlProgram color;      // lines, trails, text in the world
    GlProgram overlay;    // the UI, in pixels

    bool Build(const RenderQuality& quality, std::string& error);
    const GlProgram& Lit(bool pointLights) const { return pointLights ? litPoints : lit; }
    void Destroy();
};

// Vertex attribute slots shared by the programs and the vertex arrays.
namespace GlSlot {
constexpr GLuint Position = 0, Normal = 1, Uv = 2, Model = 3 /* 3..6 */, Color = 7, Emission = 8, Surface = 9;
constexpr GLuint Corner = 0, PositionSize = 1, BillboardColor = 2, BillboardRotation = 3;
}  // namespace GlSlot

// Texture units: 0 is the material's own texture.
namespace GlUnit {
constexpr GLint SurfaceAlbedo = 1, SurfaceRelief = 2, Clouds = 3, ShadowMap = 4;
}  // namespace GlUnit
