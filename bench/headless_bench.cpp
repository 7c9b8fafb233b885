// The headless game, as the scenario tests and scripted runs play it: no window, the null renderer,
// 1/60 s per frame as fast as it goes.
//   BM_HeadlessMission/<scene>: a whole mission (the Compound, Streets) from start-up to the win,
//     played by the game's own bot as `--autoplay` plays it; "x_realtime" is game seconds per
//     wall-clock second.
//   BM_HeadlessFrame/N: one frame of the Compound past the briefing with N soldiers (the extra ones
//     instantiated from the soldier template into the yard); "per_soldier" divides the frame by N.
#include <benchmark/benchmark.h>

#include "CompoundStart.h"
#include "mission/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"

namespace {
constexpr double kMissionLimit = 400;  // game seconds; the bot wins in three to five minutes
constexpr int kSceneSoldiers = 4;

void Frame() {
    Engine::Step(Engine::kHeadlessFrame);
    Renderer::Current().RenderFrame();
}

void BM_HeadlessMission(benchmark::State& state, const char* scene) {
    double played = 0;
    for (auto _ : state) {
        std::string error;
        if (!StartCompound("ninefold-headless-bench", error, true, scene)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto won = [] { return GameplayManager::Instance && GameplayManager::Instance->levelCompleted; };
        while (!Engine::quitRequested() && !won() && Time::unscaledTimeAsDouble() < kMissionLimit) Frame();
        if (!won()) {
            state.SkipWithError("the bot did not win the mission");
            return;
        }
        played += Time::unscaledTimeAsDouble();
    }
    state.counters["x_realtime"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    Engine::Reset();
}

// On a grid in the open yard between the barracks and the warehouse, clear of the authored soldiers
// and the crates, so that no two soldiers stand inside each other.
bool AddSoldiers(int extra, std::string& error) {
    auto soldier = Assets::Load<Template>("templates/EnemySoldier", error);
    SceneObject* enemies = SceneManager::FindPath("/Enemies");
    SceneObject* compound = SceneManager::FindPath("/Compound");
    if (!soldier || !enemies || !compound) {
        if (error.empty()) error = "no /Enemies or /Compound in the Compound";
        return false;
    }
    std::vector<glm::vec3> taken;
    for (Transform* t : enemies->GetComponentsInChildren<Transform>(true)) taken.push_back(t->position());
    for (Transform* t : compound->transform().children())
        if (t->gameObject().name.starts_with("Crate") || t->gameObject().name.starts_with("Sandbags"))
            taken.push_back(t->position());
    for (float z = -16; z <= 22 && extra > 0; z += 3)
        for (float x = -8; x <= 8 && extra > 0; x += 2) {
            glm::vec3 at(x, 0, z);
            bool clear = true;
            for (const glm::vec3& p : taken) clear = clear && glm::distance(glm::vec2(p.x, p.z), glm::vec2(x, z)) > 2;
            if (!clear) continue;
            if (!SceneLoader::Instantiate(*soldier, at, QuatFromEuler({0, 180, 0}), &enemies->transform())) {
                error = "cannot instantiate templates/EnemySoldier";
                return false;
            }
            --extra;
        }
    if (extra > 0) error = "no room in the yard for " + std::to_string(extra) + " more soldiers";
    return extra == 0;
}

void BM_HeadlessFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    std::string error;
    if (!StartCompound("ninefold-headless-bench", error) || !AddSoldiers(soldiers - kSceneSoldiers, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Past the briefing: the player is launched and stands at the start.
    for (int i = 0; i < 12 * 60; ++i) Frame();
    for (auto _ : state) Frame();
    state.counters["per_soldier"] = benchmark::Counter(static_cast<double>(state.iterations()) * soldiers,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
}  // namespace

BENCHMARK_CAPTURE(BM_HeadlessMission, Compound, "Compound")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(BM_HeadlessMission, Streets, "Streets")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_HeadlessFrame)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);
BENCHMARK_MAIN();
