/*
 * Answers position, path and ray queries by choosing one surface's mesh and handing the work to
 * its NavMeshData. NearestMesh makes that choice from the start point, and the rest of the query
 * stays on the chosen mesh. Surfaces come from NavAgentSystem; while it is not alive, queries find
 * no mesh and the counts are zero.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavAgentSystem.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"

namespace {
const glm::vec3 kReach{NavMesh::kHorizontalReach, NavMesh::kVerticalReach, NavMesh::kHorizontalReach};

// The built mesh with a point nearest `p` inside `halfExtents`.
NavMeshData* NearestMesh(const glm::vec3& p, const glm::vec3& halfExtents, dtPolyRef& ref, glm::vec3& point) {
    // ref and point are written only when a mesh is found. On equal distances the earlier surface
    // wins, because the comparison is strict.
    NavAgentSystem* sys = NavAgentSystem::IfAlive();
    if (!sys) return nullptr;
    NavMeshData* best = nullptr;
    float bestDist = 0;
    for (NavMeshSurface* s : sys->surfaces()) {
        NavMeshData* d = s->navData();
        glm::vec3 q;
        dtPolyRef r = d ? d->Nearest(p, halfExtents, q) : 0;
        if (!r) continue;
        float dist = glm::length(q - p);
        if (!best || dist < bestDist) best = d, bestDist = dist, ref = r, point = q;
    }
    return best;
}
}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance) {
    // Reset first, so a failed query leaves an infinite distance and hit false.
    hit = {};
    // Also refuses NaN.
    if (!(maxDistance > 0)) return false;
    dtPolyRef ref = 0;
    glm::vec3 p;
    if (!NearestMesh(sourcePosition, glm::vec3(maxDistance), ref, p)) return false;
    float d = glm::length(p - sourcePosition);
    // The search box reaches further at its corners than maxDistance: with 1, a corner is about
    // 1.73 away. This trims the box to a sphere.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.normal = {0, 1, 0};
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, NavMeshPath& path) {
    path.ClearCorners();
    dtPolyRef a = 0;
    glm::vec3 from;
    NavMeshData* d = NearestMesh(source, kReach, a, from);
    if (!d) return false;
    glm::vec3 to;
    // The target is sought on the source's mesh only, so a path does not cross from one surface to
    // another.
    dtPolyRef b = d->Nearest(target, kReach, to);
    if (!b) return false;
    path.status = d->Path(a, from, b, to, path.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit) {
    dtPolyRef a = 0;
    glm::vec3 from;
    NavMeshData* d = NearestMesh(source, kReach, a, from);
    if (!d) {
        hit = {};
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    // The trace starts from the snapped point on the mesh, not from source itself.
    return d->Raycast(a, from, target, hit);
}

void NavMesh::SetBakeFolder(const std::string& folder) { NavBakeCache::SetFolder(folder); }

std::size_t NavMesh::BuiltSurfaceCount() {
    std::size_t n = 0;
    if (NavAgentSystem* sys = NavAgentSystem::IfAlive())
        for (NavMeshSurface* s : sys->surfaces()) n += s->hasData();
    return n;
}

std::size_t NavMesh::PlacedAgentCount() {
    NavAgentSystem* sys = NavAgentSystem::IfAlive();
    return sys ? sys->PlacedAgentCount() : 0;
}
