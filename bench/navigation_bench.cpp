// Navigation: building the mesh of a 60 x 60 m floor with obstacles (at the default cell size and a
// finer and a coarser one), one frame of crowds of agents walking across it, and the static queries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavAgentSystem.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"

namespace {
// A 60 x 60 m floor, a ring of walls with gaps, and a grid of crates and pillars inside.
NavMeshSurface* BuildLevel(float cellSize, float cellHeight = 0.1f) {
    Engine::Reset();
    Scene& s = SceneManager::CreateScene("Bench");
    auto box = [&](glm::vec3 pos, glm::vec3 size) {
        SceneObject* o = s.CreateObject("Box");
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
    };
    box({0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 4; ++i) {
        float a = 14.f * (i % 2 ? 1 : -1);
        box({a, 1.5f, -12}, {1, 3, 20});
        box({-12, 1.5f, a}, {20, 3, 1});
    }
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z) {
            if ((x + z) % 3 == 0) continue;
            box({-24.f + 7 * x, 0.6f, -24.f + 7 * z}, {1.5f, 1.2f, 1.5f});
        }
    SceneObject* pillar = s.CreateObject("Pillar");
    pillar->transform().SetPosition({20, 2, 20});
    pillar->AddComponent<CapsuleCollider>()->radius = 1.5f;
    auto* surface = s.CreateObject("Navigation")->AddComponent<NavMeshSurface>();
    surface->buildOnStart = false;
    surface->cellSize = cellSize;
    surface->cellHeight = cellHeight;
    return surface;
}

void BM_BuildFloor60(benchmark::State& state) {
    const float cellSize = static_cast<float>(state.range(0)) / 100.f;
    const float cellHeight = static_cast<float>(state.range(1)) / 100.f;
    NavMeshSurface* surface = BuildLevel(cellSize, cellHeight);
    std::vector<std::string> quiet;
    Log::SetCapture(&quiet);
    for (auto _ : state) {
        bool ok = surface->BuildNavMesh();
        benchmark::DoNotOptimize(ok);
        quiet.clear();
    }
    Log::SetCapture(nullptr);
    state.counters["polygons"] = surface->polygonCount();
    Engine::Reset();
}
// Arguments: cell size and cell height in centimetres; the defaults are 20 and 10.
BENCHMARK(BM_BuildFloor60)->Args({20, 10})->Args({20, 20})->Args({10, 10})->Args({30, 20})->Unit(benchmark::kMillisecond);

// One frame of the crowd: every agent crosses the level and turns back when it arrives.
void BM_AgentsUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    NavMeshSurface* surface = BuildLevel(0.2f);
    surface->BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> ends;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneManager::ActiveScene()->CreateObject("Agent");
        float lane = -27.f + 54.f * static_cast<float>(i) / static_cast<float>(count);
        o->transform().SetPosition({-27, 0, lane});
        auto* a = o->AddComponent<NavMeshAgent>();
        a->acceleration = 60;
        a->speed = 3;
        a->SetDestination({27, 0, -lane});
        agents.push_back(a);
        ends.push_back({-27, 0, lane});
    }
    NavAgentSystem& sys = NavAgentSystem::Get();
    int frame = 0;
    for (auto _ : state) {
        sys.Tick(1.f / 60.f);
        // Turning back is part of what the AI does every so often.
        if (++frame % 120 == 0)
            for (std::size_t i = 0; i < agents.size(); ++i)
                if (agents[i]->remainingDistance() < 0.5f) {
                    glm::vec3 next = ends[i];
                    ends[i] = agents[i]->transform().position();
                    agents[i]->SetDestination(next);
                }
    }
    state.counters["placed"] = static_cast<double>(NavMesh::PlacedAgentCount());
    Engine::Reset();
}
BENCHMARK(BM_AgentsUpdate)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathAcross(benchmark::State& state) {
    NavMeshSurface* surface = BuildLevel(0.2f);
    surface->BuildNavMesh();
    NavMeshPath path;
    for (auto _ : state) {
        bool ok = NavMesh::CalculatePath({-27, 0, -27}, {27, 0, 27}, path);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
    Engine::Reset();
}
BENCHMARK(BM_CalculatePathAcross)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    NavMeshSurface* surface = BuildLevel(0.2f);
    surface->BuildNavMesh();
    NavMeshHit hit;
    float x = 0;
    for (auto _ : state) {
        x = x > 25 ? -25 : x + 0.37f;
        bool ok = NavMesh::SamplePosition({x, 1, x * 0.5f}, hit, 2);
        benchmark::DoNotOptimize(ok);
    }
    Engine::Reset();
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
