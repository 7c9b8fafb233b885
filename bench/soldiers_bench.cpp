// Soldiers: whole frames of 4, 16 and 64 enemy soldiers fighting a player on one navigation mesh
// (their AI, the crowd, their physics queries and bullets, their animators and IK), and one step of
// our crowd against DetourCrowd's own step with the same agents. Prints milliseconds per frame, the
// ratio 64/16 and the ratio ours/raw.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "damage/CharacterDamage.h"
#include "mission/ObjectPoolingManager.h"
#include "npc/Cover.h"
#include "npc/EnemyBehavior.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavAgentSystem.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"

namespace {
// Filled by each benchmark after its timed loop and read by main once all have run. The keys join
// a kind and a count, such as "frame16", "ours64" or "raw64", so main must spell them the same
// way.
std::map<std::string, double> measured;  // name -> milliseconds per iteration

// Squads of four, 3 m apart inside a squad and 8-12 m between squads, filling the far end of the
// yard row by row: every soldier has the same neighbours at 4, 16 and 64 soldiers, so the frame
// grows with the count and not with how tightly the soldiers stand (a crowd's avoidance work per
// agent grows with its neighbours, up to six).
glm::vec3 SoldierPlace(int i) {
    // Integer division and remainder give the grid. Soldier 6 is squad 1, member 2, so x = -18 +
    // 12 + 0 = -6 and z = 13 + 0 + 3 = 16. Four squads fill a row, and squad 4 starts the next one
    // 8 m further back.
    const int squad = i / 4, member = i % 4;
    const float x = -18.f + 12.f * static_cast<float>(squad % 4) + 3.f * static_cast<float>(member % 2);
    const float z = 13.f + 8.f * static_cast<float>(squad / 4) + 3.f * static_cast<float>(member / 2);
    return {x, 0, z};
}

// A 60 x 80 m yard with walls, crates and covers, N soldiers in squads at one end and the player
// at the other, everyone already fighting.
NavMeshSurface* BuildYard(int soldiers) {
    Engine::Reset();
    Audio::SetMixUnheard(false);  // as the headless game: nobody hears these frames
    std::string error;
    Layers::LoadProjectSettings(error);
    Physics::LoadProjectSettings(error);
    Scene& s = SceneManager::CreateScene("Bench");
    SceneManager::SetActiveScene(&s);
    // Each box is a collider with no mesh; the layer decides whether the navigation surface counts
    // it as ground.
    auto box = [&](glm::vec3 pos, glm::vec3 size, const char* layer = "Default") {
        SceneObject* o = s.CreateObject("Box");
        o->layer = Layers::NameToLayer(layer);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
    };
    // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0, the height at which
    // soldiers and walkers are placed.
    box({0, -0.5f, 0}, {60, 1, 80}, "Ground");
    // Each wall is two 26 m pieces centred at x = -16 and 16. They span -29 to -3 and 3 to 29,
    // which leaves a 6 m gap in the middle and 1 m at either edge of the ground.
    for (float z : {-20.f, 10.f}) {
        box({-16, 1.5f, z}, {26, 3, 0.8f});
        box({16, 1.5f, z}, {26, 3, 0.8f});
    }
    // Crates stand every 4 m from x = -22 to 22, with z cycling through -5, 1 and 7.
    for (int i = 0; i < 12; ++i) box({-22.f + 4 * i, 0.6f, -5.f + (i % 3) * 6}, {1.2f, 1.2f, 1.2f});
    for (int i = 0; i < 12; ++i) {
        SceneObject* c = s.CreateObject("Cover");
        c->tag = "Cover";
        c->layer = Layers::NameToLayer("Cover");
        // Same x and z cycle as the crates but 1.4 m further along z, so each cover point has its
        // crate between it and the player's end.
        c->transform().SetPosition({-22.f + 4 * i, 0.9f, -3.6f + (i % 3) * 6});
        c->AddComponent<BoxCollider>()->isTrigger = true;
        c->AddComponent<Cover>();
    }
    auto* surface = s.CreateObject("Navigation")->AddComponent<NavMeshSurface>();
    // The mask holds one bit per layer, so the layer's index has to be shifted into place; only
    // the Ground bit is set.
    surface->walkableMask = 1 << Layers::NameToLayer("Ground");
    auto* pools = s.CreateObject("Pools")->AddComponent<ObjectPoolingManager>();
    pools->waitForPoolSeconds = 0;
    pools->objectPoolList = {{"EnemyBullet", {"templates/effects/EnemyBullet", Assets::Load<Template>("templates/effects/EnemyBullet", error)}, 96}};

    SceneObject* player = s.CreateObject("Player");
    player->tag = "Player";
    player->layer = Layers::NameToLayer("Player");
    player->transform().SetPosition({0, 0.9f, -32});
    player->AddComponent<CapsuleCollider>()->height = 1.8f;
    auto* rb = player->AddComponent<Rigidbody>();
    // No gravity, a frozen body and immortality keep the player standing at one spot as a target,
    // however long the warm-up and the measured frames last.
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeAll;
    auto* health = player->AddComponent<CharacterDamage>();
    health->isImmortal = true;

    auto tmpl = Assets::Load<Template>("templates/EnemySoldier", error);
    // Picked by i % 4 below, so every squad has one soldier of each kind and the mix is the same
    // at 4, 16 and 64.
    const EnemyBehavior::Behavior kinds[] = {EnemyBehavior::Behavior::Aggressive, EnemyBehavior::Behavior::Normal,
                                            EnemyBehavior::Behavior::Defensive, EnemyBehavior::Behavior::Mixed};
    for (int i = 0; i < soldiers; ++i) {
        const glm::vec3 at = SoldierPlace(i);
        SceneObject* o = SceneLoader::Instantiate(*tmpl, at, QuatFromEuler({0, 180, 0}));
        auto* e = o->GetComponent<EnemyBehavior>();
        e->behavior = kinds[i % 4];
        e->canSpeak = false;
        // Enough to span the yard: the farthest of 64 soldiers stands at (21, 40), 75 m from the
        // player at (0, -32).
        e->searchRadius = 80;
        e->launchDelay = 0.1f;
        SceneObject* route = s.CreateObject("Route");
        // The route is a parent with a single child point, 6 m from the soldier towards the
        // player.
        s.CreateObject("P", &route->transform())->transform().SetPosition(at + glm::vec3(0, 0, -6));
        e->wayPoint = &route->transform();
    }
    // The mesh has not been built explicitly at this point; MakeWalkers calls BuildNavMesh on the
    // result, while the frame benchmark ignores it.
    return surface;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step(Engine::kHeadlessFrame);
}

// The yard and the warm-up are built before the loop, so they are not timed. Log lines go into a
// local vector instead of the output, where printing would disturb the timing.
void BM_SoldiersFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> quiet;
    Log::SetCapture(&quiet);
    BuildYard(count);
    Frames(60 * 6);  // out of their routes and into their attack cycles
    double total = 0;
    for (auto _ : state) {
        // The clock is read by hand around the step alone, which keeps clearing the captured log
        // out of the figure that main prints.
        auto t0 = std::chrono::steady_clock::now();
        Engine::Step(Engine::kHeadlessFrame);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Emptied every frame so that the captured lines do not pile up over the run.
        quiet.clear();
    }
    const double ms = total / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    measured["frame" + std::to_string(count)] = ms;
    // The capture points at the local vector, so it has to be taken off before the function
    // returns.
    Log::SetCapture(nullptr);
    Engine::Reset();
}
// A fixed iteration count stops the library from calling the function again with growing counts,
// which would repeat the yard and its warm-up, and makes every size average the same 600 frames
// after it.
BENCHMARK(BM_SoldiersFrame)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same walkers, all crossing the yard, stepped by our system and by a bare DetourCrowd.
struct Walkers {
    // The three vectors run in parallel: index i is one walker with its start and its target. The
    // raw benchmark builds its own crowd from the same starts and targets.
    NavMeshSurface* surface = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> from, to;
};

Walkers MakeWalkers(int count) {
    Walkers w;
    w.surface = BuildYard(0);
    w.surface->BuildNavMesh();
    for (int i = 0; i < count; ++i) {
        // With 16 walkers the lanes are 52 / 16 = 3.25 m apart, from -26 to 22.75. Each target
        // mirrors its lane, so the paths cross in the middle and the walkers have to avoid each
        // other. The count must not be zero.
        const float lane = -26.f + 52.f * static_cast<float>(i) / static_cast<float>(count);
        w.from.push_back({lane, 0, 30});
        w.to.push_back({-lane, 0, -30});
        SceneObject* o = SceneManager::ActiveScene()->CreateObject("Agent");
        o->transform().SetPosition(w.from.back());
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = 3;
        a->acceleration = 60;
        a->angularSpeed = 300;
        a->radius = 0.4f;
        a->SetDestination(w.to.back());
        w.agents.push_back(a);
    }
    // Both crowd benchmarks start their clocks after these frames, so setting up the scene and its
    // first steps are not measured.
    Frames(2);
    return w;
}

// Times the agent system's Tick alone, not a whole engine frame, to match the single crowd update
// in the raw benchmark.
void BM_CrowdOurs(benchmark::State& state) {
    Walkers w = MakeWalkers(static_cast<int>(state.range(0)));
    NavAgentSystem& sys = NavAgentSystem::Get();
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        sys.Tick(1.f / 60.f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    measured["ours" + std::to_string(state.range(0))] = total / static_cast<double>(state.iterations());
    Engine::Reset();
}
// 1200 steps of 1/60 s are 20 simulated seconds. At 3 m/s that is 60 m, the distance between the
// two ends along z, so the walkers are on their way for about the whole run.
BENCHMARK(BM_CrowdOurs)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_CrowdRaw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Walkers w = MakeWalkers(count);
    NavMeshData* data = w.surface->navData();
    // The bare crowd walks the very mesh our system built, so both sides search the same polygons.
    // Detour's init takes a non-const mesh, hence the cast below.
    const dtNavMesh* mesh = data->query().getAttachedNavMesh();
    dtCrowd* crowd = dtAllocCrowd();
    // The 0.5 is the largest agent radius the crowd accounts for, so it must not be less than the
    // 0.4 given to each agent.
    crowd->init(count, 0.5f, const_cast<dtNavMesh*>(mesh));
    const float ext[3] = {1, 2, 1};
    for (int i = 0; i < count; ++i) {
        // Zeroed first, so the fields not set here, among them the query filter type, are 0; that
        // is why the target lookup uses filter 0.
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 2;
        p.maxAcceleration = 60;
        p.maxSpeed = 3;
        // Both ranges scale with the radius: 0.4 * 12 = 4.8 m for neighbours and 0.4 * 30 = 12 m
        // for path optimisation.
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        p.separationWeight = 2;
        const float pos[3] = {w.from[i].x, 0, w.from[i].z};
        const int idx = crowd->addAgent(pos, &p);
        dtPolyRef ref = 0;
        float nearest[3];
        const float target[3] = {w.to[i].x, 0, w.to[i].z};
        crowd->getNavMeshQuery()->findNearestPoly(target, ext, crowd->getFilter(0), &ref, nearest);
        // addAgent gives -1 when it cannot add the agent, and ref stays 0 when no polygon lies
        // within the search box; either way no move is requested.
        if (idx >= 0 && ref) crowd->requestMoveTarget(idx, ref, nearest);
    }
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        crowd->update(1.f / 60.f, nullptr);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    measured["raw" + std::to_string(count)] = total / static_cast<double>(state.iterations());
    // The crowd keeps a pointer to the mesh, so it is freed before the engine is reset.
    dtFreeCrowd(crowd);
    Engine::Reset();
}
BENCHMARK(BM_CrowdRaw)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(1200);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter on the command line can leave results out. Looking up with count avoids
    // operator[], which would insert a zero and turn a missing result into a false ratio.
    auto has = [](const char* k) { return measured.count(k) > 0; };
    for (int n : {4, 16, 64})
        if (has(("frame" + std::to_string(n)).c_str()))
            std::printf("soldiers %2d: %.3f ms a frame\n", n, measured["frame" + std::to_string(n)]);
    // Four times the soldiers: a ratio of 4 means a constant cost per soldier, and anything above
    // it means that the cost per soldier grows.
    if (has("frame16") && has("frame64"))
        std::printf("frame 64/16: %.2f\n", measured["frame64"] / measured["frame16"]);
    // Both halves of a pair must have run; a ratio below 1 means our step is the quicker one.
    for (int n : {16, 64}) {
        const std::string o = "ours" + std::to_string(n), r = "raw" + std::to_string(n);
        if (has(o.c_str()) && has(r.c_str()))
            std::printf("crowd of %d, ours/raw: %.2f (%.3f ms against %.3f ms)\n", n, measured[o] / measured[r],
                        measured[o], measured[r]);
    }
    return 0;
}
