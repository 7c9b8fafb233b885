#pragma once
// World-space triangles a navigation mesh is built from, gathered from static colliders. Each
// triangle carries whether an agent may stand on it; the others only block.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class Collider;
class Scene;
class Transform;

struct NavGeometryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;     // colliders on other layers are left out entirely
    std::uint32_t walkableMask = 0xFFFFFFFFu;  // colliders on other layers block but are never walked on
    float maxSlope = 45;                       // degrees
};

class NavGeometry {
public:
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three per triangle
    std::vector<unsigned char> walkable;  // one per triangle, 0 or 1
    glm::vec3 bmin{0}, bmax{0};

    // Static, enabled, non-trigger colliders of `scene` (under `root` when given). Colliders that move
    // with a non-kinematic Rigidbody, and those of agents, are skipped.
    void Collect(const Scene& scene, const Transform* root, const NavGeometryFilter& filter);
    // Adds one collider's shape in world space.
    void Add(const Collider& c, bool walkableLayer, float maxSlope);
    // Adds triangles given in the space of `m`; `local` points, three indices per triangle.
    void AddMesh(const glm::mat4& m, const std::vector<glm::vec3>& local, const std::vector<int>& indices,
                 bool walkableLayer, float maxSlope);
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
    bool empty() const { return tris.empty(); }
};
