#pragma once
// A built navigation mesh with its query object and the crowd of agents walking on it; one per
// NavMeshSurface. Only the navigation sources include this.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/nav/NavBuilder.h"
#include "platform/nav/NavMesh.h"

inline glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

class NavMeshData {
public:
    NavMeshData(NavMeshPtr mesh, int crowdCapacity, float maxAgentRadius);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    bool ok() const { return query_ && crowd_; }

    // Nearest point on the mesh within the box of `halfExtents` around `p`; 0 when there is none.
    dtPolyRef Nearest(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3& point) const;
    // Corners from `from` (on polygon `a`) to `to` (on `b`); partial when `b` cannot be reached, and
    // then the corners end at the reachable point nearest to it.
    NavMeshPathStatus Path(dtPolyRef a, const glm::vec3& from, dtPolyRef b, const glm::vec3& to,
                           std::vector<glm::vec3>& corners) const;
    // Corners along an already known polygon corridor.
    void Straighten(const glm::vec3& from, const glm::vec3& to, const dtPolyRef* polys, int count,
                    std::vector<glm::vec3>& corners) const;
    // Walks from `from` toward `to` along the surface; true when an edge stops it first.
    bool Raycast(dtPolyRef a, const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const;

    dtCrowd& crowd() { return *crowd_; }
    int crowdCapacity() const { return capacity_; }
    // Replaces the crowd by an empty one of the given capacity.
    bool ResetCrowd(int capacity);
    const dtQueryFilter& filter() const { return filter_; }
    dtNavMeshQuery& query() const { return *query_; }

    static constexpr int kMaxPath = 512;
    static constexpr int kMaxCorners = 256;

private:
    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    int capacity_ = 0;
    float maxAgentRadius_ = 1;
};
