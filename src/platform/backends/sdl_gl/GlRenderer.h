#pragma once
// Draws the frames FrameBuilder works out with OpenGL 3.3 core (ES 3.0-compatible shaders): first the
// sun's shadow map (when the light casts shadows and the quality level has one), then per camera one
// instanced draw per group, one draw per static batch, the sky, billboards and triangle lists, each
// surface shaded through the camera's screen effect (a colour map, applied as it is shaded); then the
// UI overlay. The device quality
// level (RenderQuality) is read every frame; a change rebuilds the programs. Needs a current context
// (the window makes one) and presents through `swap`.
#include <functional>

#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/GlShaders.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/ShadowView.h"

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(std::function<void()> swap) : swap_(std::move(swap)) {}
    ~GlRenderer() override;
    // Compiles the programs and makes the buffers; false with `error` when the context cannot.
    bool Init(std::string& error);

    const char* name() const override { return "gl"; }
    void RenderFrame() override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    void Draw();
    bool ApplyQuality();
    void DrawShadowMap();
    void DrawShadowCasters(const GlMesh& mesh, const std::vector<InstanceData>& instances);
    void DrawSky(const CameraFrame& f);
    void DrawCamera(const CameraFrame& f, int screenH);
    void ClearCamera(const CameraFrame& f);
    void SetFrameUniforms(const GlProgram& p, const CameraFrame& f);
    void SetGradeUniforms(const GlProgram& p, const CameraFrame& f);
    void DrawGroups(const std::vector<InstanceGroup>& groups, const CameraFrame& f);
    void DrawStatic(const CameraFrame& f);
    void DrawBillboards(const CameraFrame& f);
    void DrawTriangles(const CameraFrame& f);
    void DrawOverlay(int screenW, int screenH);
    void DrawList(const DrawList2D& list, int screenW, int screenH);
    void SyncStatic();

    std::function<void()> swap_;
    GlPrograms programs_;
    GlTextures textures_;
    GlMeshes meshes_;
    GLuint instanceBuffer_ = 0;
    GlStream billboards_, triangles_, overlayStream_;
    GLuint corners_ = 0, emptyVao_ = 0;
    RenderQuality quality_;
    GlSurfaces surfaces_;
    GlShadowTarget shadow_;
    ShadowView shadowView_;
    bool shadowsDrawn_ = false;
    std::vector<InstanceGroup> casters_;
    struct StaticGl {
        GlMesh mesh;
    };
    std::vector<StaticGl> static_;
    std::uint64_t staticVersion_ = 0;
    bool ready_ = false;
    int frameNumber_ = 0;
};
