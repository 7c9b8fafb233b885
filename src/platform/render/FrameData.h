#pragma once
// What one rendered frame consists of, worked out by FrameBuilder without any GL: per camera, the
// instanced groups, static batches, billboards and triangle lists to draw. The GL renderer draws
// these; the null renderer stops here, so tests and benchmarks see the same grouping.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/ScreenEffect.h"

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;  // rgb; a: the texture's scroll offset in y (0..1)
    glm::vec4 surface;   // pattern (SurfacePattern), metres per repeat, relief; w: scroll offset in x
};

struct InstanceGroup {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    int lod = 0;
    std::shared_ptr<const MeshData> model;  // a model's part, drawn instead of `mesh` when set
    const MeshData& data() const { return model ? *model : PrimitiveMeshData(mesh, lod); }
    std::shared_ptr<const Texture2D> texture;
    bool transparent = false;
    bool unlit = false;
    float farthest = 0;  // transparent groups draw far to near
    std::vector<InstanceData> instances;
};

struct StaticVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec3 emission;
    glm::vec3 surface;  // as InstanceData::surface
};

struct StaticBatch {
    int layer = 0;
    std::shared_ptr<const Texture2D> texture;
    bool unlit = false;
    bool castsShadows = true;
    std::vector<StaticVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Every static renderer merged; `version` changes whenever the batches are rebuilt.
struct StaticWorld {
    std::uint64_t version = 0;
    std::uint64_t signature = 0;
    int renderers = 0;
    std::vector<StaticBatch> batches;
};

struct BillboardInstance {
    glm::vec4 positionSize;  // xyz, size
    glm::vec4 color;
    float rotation = 0;      // radians about the view axis
};

// Blended groups come first, each far to near; additive ones (light that adds up in any order) after.
struct BillboardGroup {
    std::shared_ptr<const Texture2D> texture;
    bool additive = false;
    std::vector<BillboardInstance> instances;
};

struct ColorVertex {
    glm::vec3 position;
    glm::vec2 uv;  // image axes: v = 0 is the top row
    glm::vec4 color;
};

// Lines, trails and text: unlit, blended triangles.
struct TriangleBatch {
    std::shared_ptr<const Texture2D> texture;
    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct PointLightData {
    glm::vec4 positionRange;  // xyz, range
    glm::vec4 color;          // colour times intensity; a unused
};
inline constexpr int kMaxPointLights = 4;

struct SkyData {
    glm::vec3 top{0.22f, 0.42f, 0.75f}, horizon{0.7f, 0.8f, 0.9f}, ground{0.45f, 0.42f, 0.38f};
    glm::vec3 cloudColor{1};
    float sunSize = 1.5f;  // degrees across
    float cloudCover = 0.4f;
};

struct FrameLighting {
    glm::vec3 direction{0, -1, 0};  // the way light travels
    glm::vec3 color{0};             // colour times intensity
    glm::vec3 ambient{0.35f, 0.38f, 0.42f};        // on surfaces facing up
    glm::vec3 groundAmbient{0.35f, 0.38f, 0.42f};  // on surfaces facing down
    bool shadows = false;  // the sun casts a shadow map (when the renderer's quality allows)
    float shadowStrength = 0;
    bool fog = false;
    glm::vec3 fogColor{0.5f};
    float fogDensity = 0;
    float exposure = 1;
    bool toneMapping = false;
    std::vector<PointLightData> points;  // nearest the main camera first
    SkyData sky;
};

struct CameraFrame {
    Camera* camera = nullptr;  // valid for the frame only
    glm::mat4 view{1}, projection{1};
    glm::vec3 eye{0};
    glm::vec4 pixelRect{0};  // x, y from the top-left, width, height
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 background{0};
    FrameLighting lighting;
    ScreenEffect::Params effect;
    std::vector<InstanceGroup> opaque;
    std::vector<InstanceGroup> transparent;
    std::vector<int> staticBatches;  // indices into StaticWorld::batches this camera draws
    std::vector<BillboardGroup> billboards;
    std::vector<TriangleBatch> triangles;
};

struct FrameStats {
    std::uint64_t frame = 0;
    int cameras = 0;
    int drawCalls = 0;       // what the frame costs in draws: the built frame (both renderers) plus the
                             // GL renderer's own passes (shadow map, sky)
    long long triangles = 0; // and in triangles, counted the same way
    int shadowDraws = 0;     // draws of the shadow map pass (GL only; counted in drawCalls too)
    int instancedGroups = 0;
    int instances = 0;
    int staticBatches = 0;
    int staticRenderers = 0;
    int culled = 0;          // renderers outside every camera's view
    int particles = 0;
    int overlayBatches = 0;
    bool screenEffect = false;
    float grayscale = 0, contrast = 1;  // of the last camera with a screen effect
};
