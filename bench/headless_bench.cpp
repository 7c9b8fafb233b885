// The headless game, as the scenario tests and scripted runs play it: no window, the null renderer,
// 1/60 s per frame as fast as it goes.
//   BM_HeadlessLevel/<scene>: one benchmark per campaign level in the build, each played by the
//     game's own bot as `--autoplay` plays it, from the level's start-up to its result screen.
//     The levels before it are played first in the same data folder (untimed), as the campaign
//     unlocks them. "x_realtime" is game seconds per wall-clock second, "x_cpu" per second of this
//     thread's CPU time (steadier on a shared machine, where the wall clock also counts the waits
//     for a core).
//   BM_HeadlessCampaign: the whole campaign as `--autoplay --campaign` plays it, from a fresh data
//     folder's boot scene through the menus, every level of the build, to the first one coming soon.
//   BM_HeadlessFrame/N: one frame of the Compound past the briefing with N soldiers (the extra ones
//     instantiated from the soldier template into the yard); "per_soldier" divides the frame by N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "LevelStart.h"
#include "mission/GameplayManager.h"
#include "mission/bot/CampaignDriver.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"

namespace {
constexpr double kLevelLimit = 900;  // game seconds; the bot wins each level well before
constexpr int kSceneSoldiers = 4;
constexpr const char* kBenchFolder = "ninefold-headless-bench";

void Frame() {
    Engine::Step(Engine::kHeadlessFrame);
    Renderer::Current().RenderFrame();
}

bool AtResultScreen() {
    Scene* s = SceneManager::ActiveScene();
    return s && s->name() == "MissionCompleteScene";
}

// Plays `scene` with the bot until its result screen; false (with the reason) when it does not get there.
bool PlayLevel(const std::string& scene, bool keepData, std::string& error) {
    if (!StartLevel({kBenchFolder, scene, true, keepData, std::nullopt}, error)) return false;
    while (!Engine::quitRequested() && !AtResultScreen() && Time::unscaledTimeAsDouble() < kLevelLimit) Frame();
    if (!AtResultScreen()) error = "the bot did not win " + scene;
    return error.empty();
}

// The campaign's scenes in the build, in level order.
std::vector<std::string> LevelScenes() {
    std::string error;
    if (!SceneLoader::LoadBuildList(error)) return {};
    std::vector<std::string> scenes;
    for (int level = 1; level <= 8; ++level) {
        const std::string scene = LevelselectionManager::SceneOf(level);
        if (!scene.empty() && SceneLoader::BuildIndexOf(scene) >= 0 &&
            LevelselectionManager::LevelOfScene(scene) == level)
            scenes.push_back(scene);
    }
    return scenes;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HeadlessLevel(benchmark::State& state, std::vector<std::string> before, std::string scene) {
    double played = 0, cpu = 0;
    for (auto _ : state) {
        std::string error;
        bool keep = false;
        for (const std::string& earlier : before) {
            if (!PlayLevel(earlier, keep, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            keep = true;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadSeconds();
        if (!PlayLevel(scene, keep, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        cpu += ThreadSeconds() - c0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        played += Time::unscaledTimeAsDouble();
    }
    state.counters["x_realtime"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    state.counters["x_cpu"] = cpu > 0 ? played / cpu : 0;
    Engine::Reset();
}

void BM_HeadlessCampaign(benchmark::State& state) {
    double played = 0, cpu = 0;
    for (auto _ : state) {
        std::string error;
        // An empty scene: the start-up without a level, then the menus from the boot scene on.
        if (!StartLevel({kBenchFolder, "", false, false, std::nullopt}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadSeconds();
        CampaignDriver* driver = CampaignDriver::Launch(*AutoPlayer::Launch());
        const double limit = 900.0 * static_cast<double>(LevelScenes().size() + 1);
        while (!driver->finished() && Time::unscaledTimeAsDouble() < limit) Frame();
        if (!driver->finished() || driver->failed()) {
            state.SkipWithError(driver->finished() ? driver->failure().c_str() : "the campaign did not finish");
            return;
        }
        cpu += ThreadSeconds() - c0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        played += Time::unscaledTimeAsDouble();
        Engine::ClearQuit();
    }
    state.counters["x_realtime"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    state.counters["x_cpu"] = cpu > 0 ? played / cpu : 0;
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
    for (Transform* t : enemies->transform().children()) taken.push_back(t->position());
    for (Transform* t : compound->transform().children())
        if (t->gameObject().name.starts_with("Crate")) taken.push_back(t->position());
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
    if (!StartCompound(kBenchFolder, error) || !AddSoldiers(soldiers - kSceneSoldiers, error)) {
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

BENCHMARK(BM_HeadlessCampaign)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);
BENCHMARK(BM_HeadlessFrame)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

int main(int argc, char** argv) {
    const std::vector<std::string> scenes = LevelScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::vector<std::string> before(scenes.begin(), scenes.begin() + static_cast<std::ptrdiff_t>(i));
        benchmark::RegisterBenchmark(("BM_HeadlessLevel/" + scenes[i]).c_str(), BM_HeadlessLevel, before, scenes[i])
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
