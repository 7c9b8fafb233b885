// Physics queries in a level-sized scene: about 500 static boxes in groups (as authored levels nest
// their props) plus a ground. Each iteration is what a frame of gameplay does to the world: one
// object moves, then rays are cast. The cost that matters is how much of the scene a query re-syncs
// to Bullet after that one move.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"

namespace {
constexpr int kGroups = 20;
constexpr int kBoxesPerGroup = 25;

enum Mover { kNothing = 0, kPlainTransform = 1, kStaticCollider = 2, kKinematicBody = 3, kGroupParent = 4 };

struct Level {
    Transform* mover = nullptr;
};

Level BuildLevel(Mover kind) {
    Engine::Reset();
    Scene& s = SceneManager::CreateScene("Bench");
    SceneObject* ground = s.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    Level level;
    for (int g = 0; g < kGroups; ++g) {
        SceneObject* group = s.CreateObject("Props");
        group->transform().SetPosition({-95.f + 10.f * g, 0, 0});
        for (int i = 0; i < kBoxesPerGroup; ++i) {
            SceneObject* box = s.CreateObject("Crate", &group->transform());
            box->transform().SetLocalPosition({0, 0.5f, -60.f + 5.f * i});
            box->AddComponent<BoxCollider>()->size = {1, 1, 1};
        }
        if (g == kGroups - 1 && kind == kGroupParent) level.mover = &group->transform();
    }
    if (kind == kPlainTransform || kind == kStaticCollider || kind == kKinematicBody) {
        SceneObject* o = s.CreateObject("Mover");
        o->transform().SetPosition({0, 3, 80});
        if (kind != kPlainTransform) o->AddComponent<SphereCollider>();
        if (kind == kKinematicBody) o->AddComponent<Rigidbody>()->isKinematic = true;
        level.mover = &o->transform();
    }
    Engine::Step(Engine::kHeadlessFrame);
    Physics::SyncTransforms();
    return level;
}

void Move(Level& level, benchmark::IterationCount i) {
    if (level.mover) level.mover->SetLocalPosition(level.mover->localPosition() + glm::vec3(0, 0, (i & 1) ? 0.01f : -0.01f));
}

// Arguments: what moves before each cast (see Mover) and how many rays follow the move.
void BM_RaycastAfterMove(benchmark::State& state) {
    Level level = BuildLevel(static_cast<Mover>(state.range(0)));
    const int rays = static_cast<int>(state.range(1));
    benchmark::IterationCount i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        Move(level, ++i);
        for (int r = 0; r < rays; ++r) {
            // 20 m along a row of crates, from just in front of one.
            bool any = Physics::Raycast({-95.f + 10.f * (r % kGroups), 0.5f, -62}, {0, 0, 1}, hit, 20);
            benchmark::DoNotOptimize(any);
        }
    }
    state.counters["colliders"] = static_cast<double>(Physics::ObjectCount());
    Engine::Reset();
}
BENCHMARK(BM_RaycastAfterMove)
    ->ArgNames({"mover", "rays"})
    ->Args({kNothing, 1})
    ->Args({kPlainTransform, 1})
    ->Args({kStaticCollider, 1})
    ->Args({kKinematicBody, 1})
    ->Args({kGroupParent, 1})
    ->Args({kStaticCollider, 20})
    ->Unit(benchmark::kMicrosecond);

// One overlap test after the kinematic body moved, as a melee or pickup check does.
void BM_OverlapAfterMove(benchmark::State& state) {
    Level level = BuildLevel(kKinematicBody);
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        Move(level, ++i);
        auto found = Physics::OverlapSphere({0, 3, 80}, 1.5f);
        benchmark::DoNotOptimize(found.data());
    }
    Engine::Reset();
}
BENCHMARK(BM_OverlapAfterMove)->Unit(benchmark::kMicrosecond);

// A whole headless frame (one physics step most frames) with one object moving.
void BM_FrameWithMover(benchmark::State& state) {
    Level level = BuildLevel(static_cast<Mover>(state.range(0)));
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        Move(level, ++i);
        Engine::Step(Engine::kHeadlessFrame);
    }
    Engine::Reset();
}
BENCHMARK(BM_FrameWithMover)->ArgName("mover")->Arg(kStaticCollider)->Arg(kKinematicBody)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
