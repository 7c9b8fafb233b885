// Turning a laid-out frame into the renderer's triangles: graphics in draw order, their group and
// renderer alpha applied, consecutive pieces with the same texture and clip sharing one batch.
#include "platform/ui/Ui.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiLayout.h"

namespace {
void Append(DrawList2D& out, const UiMesh::Part& part, const glm::mat4& toOut, float alpha, glm::vec4 clip) {
    if (part.indices.empty()) return;
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const Vertex2D& v : part.vertices) {
        Vertex2D w = v;
        w.position = glm::vec2(toOut * glm::vec4(v.position, 0, 1));
        w.color.a *= alpha;
        out.vertices.push_back(w);
    }
    bool extend = !out.batches.empty() && out.batches.back().texture == part.texture && out.batches.back().clip == clip;
    if (!extend) {
        DrawBatch2D b;
        b.texture = part.texture;
        b.clip = clip;
        b.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        out.batches.push_back(b);
    }
    for (std::uint32_t i : part.indices) out.indices.push_back(base + i);
    out.batches.back().indexCount += static_cast<std::uint32_t>(part.indices.size());
}

// Clip of a node in output space as x, y, width, height; "no clip" is the default huge rectangle.
glm::vec4 ClipOf(const UiNode& n, const glm::mat4& canvasToOut) {
    if (!n.clipped) return DrawBatch2D{}.clip;
    glm::vec2 a(canvasToOut * glm::vec4(n.clip.x, n.clip.y, 0, 1)), b(canvasToOut * glm::vec4(n.clip.z, n.clip.w, 0, 1));
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo, hi - lo};
}

void EmitCanvas(const UiCanvasFrame& cf, const glm::mat4& canvasToOut, DrawList2D& out) {
    for (const UiNode& n : cf.nodes) {
        if (n.alpha <= 0 || n.hideGraphic) continue;
        auto* cr = n.object->GetComponent<CanvasRenderer>();
        float objectAlpha = n.alpha * (cr && cr->enabled() ? cr->alpha : 1.f);
        glm::mat4 toOut = canvasToOut * n.place.toCanvas;
        glm::vec4 clip = ClipOf(n, canvasToOut);
        n.object->ForEachComponent<Graphic>([&](Graphic* g) {
            if (!g->enabled()) return;
            float alpha = objectAlpha * g->rendererAlpha();
            // Clear graphics (touch areas, faded-out overlays) still take pointers but draw nothing;
            // a full-screen one would cost a whole screen of blending.
            if (alpha <= 0 || g->drawColor().a <= 0) return;
            UiMesh mesh;
            g->PopulateMesh(mesh, n.place.rect);
            for (const auto& part : mesh.parts) Append(out, part, toOut, alpha, clip);
        });
    }
}

void EmitScreen(const UiFrame& frame, DrawList2D& out) {
    out.Clear();
    for (const UiCanvasFrame& cf : frame.canvases)
        if (cf.canvas->screenSpace()) EmitCanvas(cf, UiLayout::CanvasToWorld(*cf.canvas), out);
}
}  // namespace

void Ui::BuildDrawList(DrawList2D& out, int screenWidth, int screenHeight) {
    SetScreenSize(screenWidth, screenHeight);
    EmitScreen(UiFrame::Build(), out);
}

void Ui::BuildCanvasDrawList(const Canvas& canvas, DrawList2D& out) {
    out.Clear();
    UiFrame frame = UiFrame::Build();
    for (const UiCanvasFrame& cf : frame.canvases)
        if (cf.canvas == &canvas) EmitCanvas(cf, glm::mat4(1), out);
}

void Ui::BuildFrameDrawLists(DrawList2D& screen, std::vector<WorldCanvasDraw>& world) {
    const UiFrame& frame = UiFrame::Current();
    EmitScreen(frame, screen);
    std::size_t n = 0;
    for (const UiCanvasFrame& cf : frame.canvases) {
        if (cf.canvas->screenSpace()) continue;
        if (n == world.size()) world.emplace_back();
        WorldCanvasDraw& w = world[n];
        w.canvas = cf.canvas;
        w.list.Clear();
        EmitCanvas(cf, glm::mat4(1), w.list);
        if (!w.list.batches.empty()) ++n;
    }
    world.resize(n);
}
