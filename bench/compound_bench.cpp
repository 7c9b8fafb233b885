// Frames per second of the Compound mission seen from the player's eyes, windowed at 1280x720
// (SDL's offscreen driver when there is no display). Each iteration is one whole game frame:
// the frame loop with physics and the HUD, then the GL frame. It reports what the last frame cost in
// draw calls and in triangles. The argument is the device quality level (0 Low, 1 Medium, the
// default, 2 High).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "LevelStart.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/render/Render.h"

namespace {
bool StartView(benchmark::State& state, int quality) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (!Window::isOpen() && !Window::Open(1280, 720, "compound bench", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (!StartCompound("ninefold-compound-bench", error, false, quality)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    // Past the briefing: the player is launched and the view is the mission's own.
    for (int i = 0; i < 12 * 60; ++i) Engine::Step(Engine::kHeadlessFrame);
    return true;
}

void BM_CompoundView(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    if (!StartView(state, quality)) return;
    if (Device::GetQualityLevel() != quality) {
        state.SkipWithError("the quality level did not hold");
        return;
    }
    Renderer& r = Renderer::Current();
    for (auto _ : state) {
        Engine::Step(Engine::kHeadlessFrame);
        r.RenderFrame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = r.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    state.counters["shadowDraws"] = r.stats().shadowDraws;
    state.counters["quality"] = Device::GetQualityLevel();
    Engine::Reset();
}
}  // namespace

BENCHMARK(BM_CompoundView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window::Close();
    return 0;
}
