#pragma once
// Rendering front. Components (each in platform/render/): Camera, MeshRenderer (built-in meshes with
// a Material), Light (directional), RenderSettings (fog, ambient), ScreenEffect (screen colour effects),
// ParticleSystem, LineRenderer, TrailRenderer, SpriteRenderer, TextMesh, Decal (marks on surfaces).
//
// Conventions: world x right, y up, z forward (left-handed, as Transform: +90 degrees about y turns
// +z into +x); a camera looking along +z sees +x on its right. Screen points are pixels from the
// top-left, y down (as Input and the UI).
//
// Renderer::Current() is the null renderer until the window installs the GL one. The GL one and a
// NullRenderer made to build draw lists build the same frame (FrameBuilder: culling, instanced groups,
// static batches); only the GL one draws. The current null renderer builds only what the simulation
// reads (visibility, the UI's world camera and screen size). Each
// RenderFrame draws every enabled camera by depth through its screen effect, then the UI on top: the
// screen-space canvases (Ui::BuildDrawList) and any extra overlay list. World-space canvases are
// drawn in the world by each camera that renders their layer (not clipped by scroll views), and the
// main camera is handed to the UI so pointers can hit them.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/FrameData.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Ui.h"

class Renderer {
public:
    virtual ~Renderer() = default;
    static Renderer& Current();
    // Backends: the window installs its renderer; null goes back to the null renderer.
    static void Install(std::unique_ptr<Renderer> renderer);

    virtual const char* name() const = 0;
    // Draws (and presents) one frame of the current scene state.
    virtual void RenderFrame() = 0;
    // Writes the current picture as a PNG; false with `error` when there is no picture to take.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;

    const FrameStats& stats() const { return stats_; }
    const std::vector<CameraFrame>& frames() const { return frames_; }
    const StaticWorld& staticWorld() const { return builder_.staticWorld(); }

    // This frame's screen-space UI, in pixels from the top-left.
    const DrawList2D& uiDrawList() const { return ui_; }
    // An extra list of screen-space triangles drawn over the UI each frame (diagnostics, tests); the
    // caller owns it and keeps it alive while it is set (null: none).
    static void SetOverlay(const DrawList2D* list) { overlay_ = list; }
    static const DrawList2D* overlay() { return overlay_; }

protected:
    // Builds the frame data for this frame into frames_ and stats_.
    void BuildFrame();
    // Only what the simulation reads of a frame (visibility, the UI's world camera, its screen
    // size): for runs that draw nothing. frames_ and the UI list stay empty.
    void BuildSimulationFrame();
    FrameBuilder builder_;
    std::vector<CameraFrame> frames_;
    FrameStats stats_;
    DrawList2D ui_;

private:
    void BeginFrame();
    void AddWorldCanvases();
    void FollowUi();
    std::vector<Ui::WorldCanvasDraw> worldUi_;
    static inline const DrawList2D* overlay_ = nullptr;
};
