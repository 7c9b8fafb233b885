/*
 * Owns the Detour query and crowd for one mesh and wraps the searches on them. Nearest turns a
 * world point into the polygon reference that Path and Raycast start from; Path finds a polygon
 * corridor and passes it to Straighten for the corner points. Construction can fail without
 * throwing, so ok() has to be checked before any search, as the searches use query_ directly.
 */
#include "platform/nav/NavMeshData.h"

#include <algorithm>
#include <cfloat>

NavMeshData::NavMeshData(NavMeshPtr mesh, int crowdCapacity, float maxAgentRadius)
    : mesh_(std::move(mesh)), maxAgentRadius_(maxAgentRadius) {
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), 4096))) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        return;
    }
    ResetCrowd(crowdCapacity);
}

NavMeshData::~NavMeshData() {
    // The crowd and query point into the mesh; mesh_ is a member and is released only after this
    // body has run.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

bool NavMeshData::ResetCrowd(int capacity) {
    // Every agent index from the old crowd is void after this. On failure no crowd is left and the
    // capacity is 0.
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = capacity;
    if (!crowd_ || !crowd_->init(capacity, maxAgentRadius_, mesh_.get())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        capacity_ = 0;
        return false;
    }
    return true;
}

dtPolyRef NavMeshData::Nearest(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3& point) const {
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no polygon, hence both
    // tests. `point` is written only on a hit.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &ref, out)) || !ref) return 0;
    point = ToGlm(out);
    return ref;
}

void NavMeshData::Straighten(const glm::vec3& from, const glm::vec3& to, const dtPolyRef* polys, int count,
                             std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (count <= 0) return;
    std::vector<float> pts(kMaxCorners * 3);
    int n = 0;
    // The status is not needed: a failed call leaves n at 0 and so no corners, and a longer path
    // is cut at kMaxCorners.
    query_->findStraightPath(&from.x, &to.x, polys, count, pts.data(), nullptr, nullptr, &n, kMaxCorners);
    for (int i = 0; i < n; ++i) corners.push_back(ToGlm(&pts[static_cast<std::size_t>(3 * i)]));
}

NavMeshPathStatus NavMeshData::Path(dtPolyRef a, const glm::vec3& from, dtPolyRef b, const glm::vec3& to,
                                    std::vector<glm::vec3>& corners) const {
    corners.clear();
    std::vector<dtPolyRef> polys(kMaxPath);
    int n = 0;
    if (dtStatusFailed(query_->findPath(a, b, &from.x, &to.x, &filter_, polys.data(), &n, kMaxPath)) || n == 0)
        return NavMeshPathStatus::PathInvalid;
    glm::vec3 end = to;
    // An unreachable goal still yields a corridor, ending at another polygon than b. The goal is
    // then pulled onto that last polygon so the corners stop where walking can.
    const bool partial = polys[static_cast<std::size_t>(n - 1)] != b;
    if (partial) query_->closestPointOnPoly(polys[static_cast<std::size_t>(n - 1)], &to.x, &end.x, nullptr);
    Straighten(from, end, polys.data(), n, corners);
    if (corners.empty()) return NavMeshPathStatus::PathInvalid;
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMeshData::Raycast(dtPolyRef a, const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const {
    float t = 0;
    glm::vec3 normal(0);
    dtPolyRef polys[kMaxPath];
    int n = 0;
    hit = {};
    if (dtStatusFailed(query_->raycast(a, &from.x, &to.x, &filter_, &t, &normal.x, polys, &n, kMaxPath))) {
        hit.position = from;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    // Detour sets t to a huge value when nothing is hit, and to a fraction of the ray otherwise:
    // from x 0 to x 10, t 0.4 stops at x 4.
    const bool blocked = t <= 1.f;
    glm::vec3 p = blocked ? from + (to - from) * t : to;
    // The ray runs in the plane; put the end back onto the surface it reached.
    if (n > 0) {
        float y = p.y;
        if (dtStatusSucceed(query_->getPolyHeight(polys[n - 1], &p.x, &y))) p.y = y;
    }
    hit.position = p;
    hit.distance = glm::length(p - from);
    hit.normal = blocked ? normal : glm::vec3(0);
    hit.hit = blocked;
    return blocked;
}
