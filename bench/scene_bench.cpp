// Loading and unloading a scene file of many objects: both must grow with the object count, not its
// square. The scene is written once per size into a scratch asset folder: a flat list of groups of
// ten (as authored levels nest their props); in the second kind each group's first child holds an
// absolute reference to another group, as bindings and fields in levels do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

namespace {
struct Link : Component {
    Ref<SceneObject> to;
    static void Describe(TypeBuilder<Link>& t) { t.Field("to", &Link::to); }
};
}  // namespace
NF_REGISTER(Link)

namespace {
namespace fs = std::filesystem;

std::string SceneFor(int objects, bool references = false) {
    const fs::path root = fs::temp_directory_path() / ("ninefold-scene-bench-" + std::to_string(::getpid()));
    const std::string name = (references ? "Linked" : "Big") + std::to_string(objects);
    const fs::path file = root / "scenes" / (name + ".json");
    if (!fs::exists(file)) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file);
        out << "{\"scene\": \"" << name << "\", \"objects\": [";
        const int groups = objects / 10;
        for (int g = 0; g < groups; ++g) {
            out << (g ? "," : "") << "{\"name\": \"G" << g << "\", \"position\": [" << g % 100 << ", 0, " << g / 100
                << "], \"children\": [";
            for (int c = 0; c < 9; ++c) {
                out << (c ? "," : "") << "{\"name\": \"C" << c << "\", \"position\": [0, " << c << ", 0]";
                if (references && c == 0)
                    out << ", \"components\": [{\"type\": \"Link\", \"fields\": {\"to\": \"/G" << (g * 7919) % groups
                        << "/C1\"}}]";
                out << "}";
            }
            out << "]}";
        }
        out << "]}";
    }
    Assets::SetRoot(root.string());
    return name;
}

void BM_SceneLoad(benchmark::State& state) {
    const std::string name = SceneFor(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        Engine::Reset();
        std::string error;
        if (!SceneLoader::LoadNow(name, error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        Engine::Reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_SceneUnload(benchmark::State& state) {
    const std::string name = SceneFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        std::string error;
        if (!SceneLoader::LoadNow(name, error)) state.SkipWithError(error.c_str());
        state.ResumeTiming();
        SceneManager::UnloadScene(SceneManager::ActiveScene());
    }
    state.SetComplexityN(state.range(0));
}
}  // namespace

// Arguments: objects, and whether groups hold references.
BENCHMARK(BM_SceneLoad)
    ->ArgsProduct({{25'000, 100'000, 400'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SceneUnload)->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
BENCHMARK_MAIN();
