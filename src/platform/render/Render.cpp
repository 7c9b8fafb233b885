/*
 * Keeps the one installed renderer and gathers what a frame needs before a backend draws it. Both
 * build paths start from BeginFrame, so the statistics count a single frame, and both pass the
 * screen size and main camera on to the UI. BuildFrame also fills the camera frames and UI lists,
 * then adds world-space canvases to the cameras that see them.
 */
#include "platform/render/Render.h"

#include "platform/backends/headless/NullRenderer.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

namespace {
std::unique_ptr<Renderer>& Installed() {
    static std::unique_ptr<Renderer> r;
    return r;
}
}  // namespace

Renderer& Renderer::Current() {
    static NullRenderer null(NullRenderer::Builds::SimulationOnly);
    auto& r = Installed();
    return r ? *r : static_cast<Renderer&>(null);
}

// The previous renderer is destroyed here, so a reference from Current() must not be kept across
// this call.
void Renderer::Install(std::unique_ptr<Renderer> renderer) { Installed() = std::move(renderer); }

void Renderer::BeginFrame() {
    // The frame number is the one statistic that survives the reset.
    std::uint64_t frame = stats_.frame;
    stats_ = FrameStats();
    stats_.frame = frame;
}

// The UI follows the device's screen, and pointers hit world-space canvases through the main camera.
void Renderer::FollowUi() {
    Ui::SetScreenSize(Device::screenWidth(), Device::screenHeight());
    if (Camera* main = Camera::main()) Ui::SetWorldCamera(main->viewProjectionMatrix());
}

void Renderer::BuildSimulationFrame() {
    BeginFrame();
    frames_.clear();
    ui_.Clear();
    builder_.KeepViews(stats_);
    FollowUi();
}

void Renderer::BuildFrame() {
    BeginFrame();
    builder_.Build(frames_, stats_);
    // Must come before the draw lists, which are laid out at the current screen size.
    FollowUi();
    Ui::BuildFrameDrawLists(ui_, worldUi_);
    AddWorldCanvases();
    stats_.overlayBatches = static_cast<int>(ui_.batches.size());
    stats_.triangles += static_cast<long long>(ui_.indices.size() / 3);
    if (const DrawList2D* extra = overlay_) {
        stats_.overlayBatches += static_cast<int>(extra->batches.size());
        stats_.triangles += static_cast<long long>(extra->indices.size() / 3);
    }
    stats_.drawCalls += stats_.overlayBatches;
}

void Renderer::AddWorldCanvases() {
    for (const Ui::WorldCanvasDraw& w : worldUi_) {
        const DrawList2D& list = w.list;
        glm::mat4 toWorld = w.canvas->worldMatrix();
        int layer = w.canvas->gameObject().layer;
        for (const DrawBatch2D& b : list.batches) {
            TriangleBatch tris;
            tris.texture = b.texture;
            // Clamps a batch that runs past the list: first index 6 with count 12 in a list of 15
            // indices stops at 15.
            std::uint32_t end = std::min<std::uint32_t>(b.firstIndex + b.indexCount,
                                                        static_cast<std::uint32_t>(list.indices.size()));
            for (std::uint32_t i = b.firstIndex; i < end; ++i) {
                const Vertex2D& v = list.vertices.at(list.indices[i]);
                tris.indices.push_back(static_cast<std::uint32_t>(tris.vertices.size()));
                tris.vertices.push_back({glm::vec3(toWorld * glm::vec4(v.position, 0, 1)), v.uv, v.color});
            }
            if (tris.indices.empty()) continue;
            for (CameraFrame& f : frames_)
                if (f.camera->RendersLayer(layer)) {
                    // Each camera gets its own copy and is counted separately: 12 indices seen by
                    // two cameras add 2 draw calls and 8 triangles.
                    f.triangles.push_back(tris);
                    stats_.drawCalls++;
                    stats_.triangles += static_cast<long long>(tris.indices.size() / 3);
                }
        }
    }
}
