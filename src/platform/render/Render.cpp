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
    static NullRenderer null;
    auto& r = Installed();
    return r ? *r : static_cast<Renderer&>(null);
}

void Renderer::Install(std::unique_ptr<Renderer> renderer) { Installed() = std::move(renderer); }

void Renderer::BuildFrame() {
    std::uint64_t frame = stats_.frame;
    stats_ = FrameStats();
    stats_.frame = frame;
    builder_.Build(frames_, stats_);
    AddWorldCanvases();
    Ui::BuildDrawList(ui_, Device::screenWidth(), Device::screenHeight());
    KeepPickingCurrent();
    stats_.overlayBatches = static_cast<int>(ui_.batches.size());
    if (const DrawList2D* extra = overlay_) stats_.overlayBatches += static_cast<int>(extra->batches.size());
    stats_.drawCalls += stats_.overlayBatches;
    for (auto& f : frames_)
        if (f.effect.active) stats_.drawCalls++;
}

void Renderer::KeepPickingCurrent() {
    if (Camera* main = Camera::main()) Ui::SetWorldCamera(main->viewProjectionMatrix());
}

void Renderer::AddWorldCanvases() {
    for (Canvas* canvas : Ui::WorldCanvases()) {
        Ui::BuildCanvasDrawList(*canvas, scratch_);
        if (scratch_.batches.empty()) continue;
        glm::mat4 toWorld = canvas->worldMatrix();
        int layer = canvas->gameObject().layer;
        for (const DrawBatch2D& b : scratch_.batches) {
            TriangleBatch tris;
            tris.texture = b.texture;
            std::uint32_t end = std::min<std::uint32_t>(b.firstIndex + b.indexCount,
                                                        static_cast<std::uint32_t>(scratch_.indices.size()));
            for (std::uint32_t i = b.firstIndex; i < end; ++i) {
                const Vertex2D& v = scratch_.vertices.at(scratch_.indices[i]);
                tris.indices.push_back(static_cast<std::uint32_t>(tris.vertices.size()));
                tris.vertices.push_back({glm::vec3(toWorld * glm::vec4(v.position, 0, 1)), v.uv, v.color});
            }
            if (tris.indices.empty()) continue;
            for (CameraFrame& f : frames_)
                if (f.camera->RendersLayer(layer)) {
                    f.triangles.push_back(tris);
                    stats_.drawCalls++;
                }
        }
    }
}
