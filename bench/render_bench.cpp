// Frames per second of the GL renderer at 1280x720 (SDL's offscreen driver when there is no
// display): a few hundred boxes as one instanced group, as one static batch, and as four mesh kinds
// (four instanced draws), 400 spheres; all over a static ground; a cloud of particles; and the
// CPU-only frame building of the null renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/backends/headless/NullRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/render/Render.h"

namespace {
// Chooses what BuildScene changes on the boxes: Static marks them static, Mixed cycles through
// four meshes, Spheres swaps the mesh, and Instanced leaves the renderer's defaults.
enum class Layout { Instanced, Static, Mixed, Spheres };

// Starts from an engine reset, so no objects carry over from the benchmark before. Camera, sun,
// fog and static ground are the same in each layout, which leaves the boxes as the only difference
// between results.
void BuildScene(int boxes, Layout layout) {
    Engine::Reset();
    Scene& s = SceneManager::CreateScene("Bench");
    SceneObject* c = s.CreateObject("Camera");
    c->transform().SetPosition({0, 12, -30});
    c->transform().SetEulerAngles({20, 0, 0});
    c->AddComponent<Camera>();
    SceneObject* sun = s.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    s.CreateObject("Fog")->AddComponent<RenderSettings>()->fog = true;
    // A ground that fills the lower half of the picture, as in a mission.
    auto* ground = s.CreateObject("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = PrimitiveMesh::Plane;
    ground->transform().SetLocalScale({20, 1, 20});
    ground->isStatic = true;
    for (int i = 0; i < boxes; ++i) {
        SceneObject* o = s.CreateObject("Box");
        // Fills rows of 20 along x, five rows deep in z, then starts a new layer 2 higher. Box 234
        // is column 14, row 1, layer 2, so it lands at (9, 4, 3); 400 boxes make four layers.
        o->transform().SetPosition({(i % 20) * 2.f - 19, (i / 100) * 2.f, ((i / 20) % 5) * 3.f});
        o->transform().SetEulerAngles({0, i * 7.f, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->material.color = {0.3f + (i % 7) * 0.1f, 0.4f, 0.5f, 1};
        r->isStatic = layout == Layout::Static;
        if (layout == Layout::Mixed) r->mesh = static_cast<PrimitiveMesh>(i % 4);
        if (layout == Layout::Spheres) r->mesh = PrimitiveMesh::Sphere;
    }
    Engine::Step(Engine::kHeadlessFrame);
}

// The window is opened once and kept for later benchmarks; main closes it.
bool OpenWindow(benchmark::State& state) {
    if (Window::isOpen()) return true;
    // Must be set before the window opens, when SDL picks its driver. The final 0 keeps a value
    // already in the environment.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (!Window::Open(1280, 720, "render bench", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void RunGl(benchmark::State& state, Layout layout) {
    if (!OpenWindow(state)) return;
    BuildScene(static_cast<int>(state.range(0)), layout);
    Renderer& r = Renderer::Current();
    // One finished frame before the timed loop keeps first-frame work out of the measurement.
    r.RenderFrame();
    glFinish();
    for (auto _ : state) {
        r.RenderFrame();
        glFinish();  // count the GPU (llvmpipe) work, not just the submission
    }
    // kIsRate divides the count by the measured time: 300 frames in 1.5 s give 200. The counters
    // below are read after the loop and are not rates.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = r.stats().drawCalls;
    state.counters["instances"] = r.stats().instances;
    state.counters["static"] = r.stats().staticRenderers;
}

void BM_GlInstancedBoxes(benchmark::State& state) { RunGl(state, Layout::Instanced); }
void BM_GlStaticBoxes(benchmark::State& state) { RunGl(state, Layout::Static); }
void BM_GlFourMeshKinds(benchmark::State& state) { RunGl(state, Layout::Mixed); }
void BM_GlSpheres(benchmark::State& state) { RunGl(state, Layout::Spheres); }

// Draws one fixed cloud over the ground alone, since zero boxes are asked for and the layout then
// has no effect.
void BM_GlParticles(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    BuildScene(0, Layout::Instanced);
    Scene* s = SceneManager::ActiveScene();
    auto* ps = s->CreateObject("Sparks")->AddComponent<ParticleSystem>();
    // With no emission over time and a lifetime of about eleven days, the particle count comes
    // from the single Emit below, and maxParticles is set to that same number.
    ps->rateOverTime = 0;
    ps->startLifetime = 1e6f;
    ps->startSize = 0.3f;
    ps->maxParticles = static_cast<int>(state.range(0));
    Engine::Step(Engine::kHeadlessFrame);
    ps->Emit(static_cast<int>(state.range(0)));
    Renderer& r = Renderer::Current();
    for (auto _ : state) {
        r.RenderFrame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = r.stats().drawCalls;
}

void BM_NullFrameBuild(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)), Layout::Instanced);
    // A local renderer is used instead of Renderer::Current(), so this benchmark needs no window
    // and no GL.
    NullRenderer r;
    for (auto _ : state) r.RenderFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The GL runs are timed by the wall clock, because drawing may run outside this thread's CPU time.
// The null renderer's run keeps the default CPU time.
BENCHMARK(BM_GlInstancedBoxes)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlStaticBoxes)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFourMeshKinds)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlSpheres)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlParticles)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NullFrameBuild)->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);
}  // namespace

// Written out instead of BENCHMARK_MAIN because there is clean-up after the last benchmark: its
// scene is still alive, and is reset before the window closes.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Reset();
    Window::Close();
    return 0;
}
