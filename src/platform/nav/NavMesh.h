#pragma once
// Queries on the built navigation meshes (every enabled NavMeshSurface). Each query uses the mesh
// that lies nearest its start point.
#include <cstddef>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshHit {
    glm::vec3 position{0};
    glm::vec3 normal{0};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

class NavMesh {
public:
    // The nearest point of any mesh within `maxDistance` of `sourcePosition`.
    static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance);
    // Corners from source to target. A target that cannot be reached gives a partial path to the
    // reachable point nearest it (still true); ends off every mesh give PathInvalid and false.
    static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, NavMeshPath& path);
    // Traces along the surface from source toward target; true when a mesh edge stops it first (the hit
    // holds the stop point and the edge normal). A source off every mesh counts as blocked at once.
    static bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit);

    // How far above or below a mesh a start or end point may lie and still count as on it.
    static constexpr float kVerticalReach = 2;
    static constexpr float kHorizontalReach = 1;

    // Where baked meshes are kept for later runs, so unchanged static geometry is not baked again;
    // empty (the default) keeps them for this run only.
    static void SetBakeFolder(const std::string& folder);

    // For checks that nothing outlives its component: built meshes and agents placed in crowds.
    static std::size_t BuiltSurfaceCount();
    static std::size_t PlacedAgentCount();
};
