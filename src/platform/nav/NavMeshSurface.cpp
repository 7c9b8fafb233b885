/*
 * Builds a navigation mesh on demand and keeps the agent system in step as the mesh comes and
 * goes. A build gathers collider geometry, passes it to the builder, takes agents off the old
 * mesh, then stores the new mesh data and attaches agents again. The mesh data owns the crowd the
 * agents walk in, so the agent system, while it is alive, is told before that data is dropped.
 */
#include "platform/nav/NavMeshSurface.h"

#include <chrono>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavAgentSystem.h"
#include "platform/nav/NavMeshData.h"

NF_REGISTER(NavMeshSurface)

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
    t.Field("root", &NavMeshSurface::root)
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("maxClimb", &NavMeshSurface::maxClimb)
        .Field("maxSlope", &NavMeshSurface::maxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Within(0.02, 10)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Within(0.01, 10)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Within(16, 1024)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("walkableMask", &NavMeshSurface::walkableMask)
        .Field("buildOnStart", &NavMeshSurface::buildOnStart)
        .Op("BuildNavMesh", &NavMeshSurface::BuildNavMesh)
        .Op("RemoveData", &NavMeshSurface::RemoveData);
}

NavMeshSurface::NavMeshSurface() = default;

// The destructor body runs before the members are destroyed, so data_ still exists while the agent
// system lets go of this surface.
NavMeshSurface::~NavMeshSurface() {
    if (NavAgentSystem* s = NavAgentSystem::IfAlive()) s->RemoveSurface(this);
}

void NavMeshSurface::OnEnable() {
    attempted_ = false;
    NavAgentSystem::Get().AddSurface(this);
}

void NavMeshSurface::Start() {
    // An earlier build in this enabling, even a failed one, is not repeated here.
    if (buildOnStart && !attempted_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    if (NavAgentSystem* s = NavAgentSystem::IfAlive()) s->RemoveSurface(this);
    data_.reset();
    polygons_ = 0;
}

void NavMeshSurface::RemoveData() {
    // Only the agents are detached; unlike in OnDisable, RemoveSurface is not called, and a later
    // build attaches them again.
    if (NavAgentSystem* s = NavAgentSystem::IfAlive()) s->DetachAgents(this);
    data_.reset();
    polygons_ = 0;
}

bool NavMeshSurface::BuildNavMesh() {
    // Set before anything can fail, so a failed build counts as an attempt too.
    attempted_ = true;
    const auto start = std::chrono::steady_clock::now();
    NavGeometryFilter filter;
    filter.layerMask = static_cast<std::uint32_t>(layerMask);
    filter.walkableMask = static_cast<std::uint32_t>(walkableMask);
    filter.maxSlope = maxSlope;
    NavGeometry geometry;
    SceneObject* top = root.get();
    geometry.Collect(top ? top->scene() : gameObject().scene(), top ? &top->transform() : nullptr, filter);
    NavBuildSettings settings{agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight, tileSize,
                              minRegionArea};
    NavBuildResult built = NavBuilder::Build(geometry, settings);
    // Agents leave the old crowd before it goes, whatever the outcome.
    RemoveData();
    // Covers collecting, building and dropping the old mesh, and is recorded for failed builds as
    // well.
    lastBuildMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!built.mesh) {
        Log::Error(fmt::format("Navigation mesh of {} not built: {}", gameObject().path(), built.error));
        return false;
    }
    // The radius limit is at least 1: an agentRadius of 0.5 gives 1, and 0.8 gives 1.6.
    auto data = std::make_unique<NavMeshData>(std::move(built.mesh), NavAgentSystem::kInitialCrowd,
                                              std::max(1.f, agentRadius * 2));
    if (!data->ok()) {
        Log::Error(fmt::format("Navigation mesh of {} not built: no memory for its queries", gameObject().path()));
        return false;
    }
    data_ = std::move(data);
    polygons_ = built.polygons;
    Log::Info(fmt::format("Navigation mesh of {} built in {:.1f} ms: {} polygons in {} tiles from {} triangles",
                          gameObject().path(), lastBuildMs_, built.polygons, built.tiles, geometry.triangleCount()));
    // A build called on a disabled surface keeps its mesh but attaches no agents.
    if (isActiveAndEnabled()) NavAgentSystem::Get().AttachAgents(this);
    return true;
}
