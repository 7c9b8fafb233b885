#pragma once
// Works out a frame from the live render components: culls by layer mask and view frustum, groups
// repeated meshes into instanced groups (one per mesh, texture and blend mode), keeps the merged
// static batches current, and turns particles, lines, trails, sprites and text into billboards and
// triangle lists. Pure CPU work, shared by the GL and the null renderer.
#include <vector>

#include "platform/render/FrameData.h"

class FrameBuilder {
public:
    // One CameraFrame per enabled camera, in ascending depth.
    void Build(std::vector<CameraFrame>& frames, FrameStats& stats);
    // Only what the simulation reads of a frame: the cameras' views, against which
    // MeshRenderer::isVisible answers when asked, with the frame and camera counts; nothing to draw
    // is built and nothing is culled here.
    void KeepViews(FrameStats& stats);
    const StaticWorld& staticWorld() const { return static_; }
    // The moving opaque, lit meshes on `layerMask` inside `volume`, one group per mesh, for a
    // renderer that draws a shadow map (only such a renderer calls it). Static ones are in the batches.
    void BuildShadowCasters(const Frustum& volume, std::uint32_t layerMask, std::vector<InstanceGroup>& out) const;

private:
    void BeginFrame(FrameStats& stats);
    void UpdateStatic();
    void AddMeshes(CameraFrame& f, const Frustum& frustum, FrameStats& stats);
    void AddSprites(CameraFrame& f);
    void AddDecals(CameraFrame& f, const Frustum& frustum);
    void AddParticles(CameraFrame& f, FrameStats& stats);
    void AddRibbons(CameraFrame& f);
    void AddText(CameraFrame& f);
    StaticWorld static_;
};

// A camera-facing strip through `points`, widths and colours interpolated from the first point to
// the last. Appended to `out`.
void AppendRibbon(TriangleBatch& out, const std::vector<glm::vec3>& points, const glm::vec3& eye, float startWidth,
                  float endWidth, const glm::vec4& startColor, const glm::vec4& endColor);
