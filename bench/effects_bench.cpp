// What a fight's effects cost in the Range seen from the player's eyes, windowed at 1280x720: shots
// on a soldier (blood, holes), a fire bottle burning, two barrel chains going off (flashes,
// fireballs, smoke, debris, scorches). Each iteration is one whole game frame from the first blast
// on; it reports the most draw calls, triangles and live particles any of those frames took. The
// argument is the device quality level (0 Low, 1 Medium, 2 High).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "LevelStart.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/render/Render.h"

namespace {
void BM_EffectsView(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (!Window::isOpen() && !Window::Open(1280, 720, "effects bench", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!StartLevel({"ninefold-effects-bench", "Range", false, false, quality}, error) ||
        !Input::LoadScript(NINEFOLD_BENCH_DIR "/effects-fight.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer& r = Renderer::Current();
    while (Time::time() < 14.8f) {
        Engine::Step(Engine::kHeadlessFrame);
        r.RenderFrame();
    }
    int draws = 0, particles = 0;
    long long triangles = 0;
    for (auto _ : state) {
        Engine::Step(Engine::kHeadlessFrame);
        r.RenderFrame();
        glFinish();
        draws = std::max(draws, r.stats().drawCalls);
        triangles = std::max(triangles, r.stats().triangles);
        particles = std::max(particles, r.stats().particles);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["maxDraws"] = draws;
    state.counters["maxTriangles"] = static_cast<double>(triangles);
    state.counters["maxParticles"] = particles;
    state.counters["quality"] = Device::GetQualityLevel();
    Input::Reset();
    Engine::Reset();
}
}  // namespace

BENCHMARK(BM_EffectsView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window::Close();
    return 0;
}
