/*
 * Turns colliders into one growing list of world-space triangles with a walkable mark each.
 * Collect picks the colliders, Add makes a local triangle mesh for each shape, and AddMesh moves
 * it to world space, widens the bounds and judges the slope. Calls accumulate, since nothing here
 * clears the lists. Winding matters throughout: a face's normal decides whether it counts as
 * floor, so each shape must reach AddMesh with its faces pointing outward.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Corners of a unit cube, bit 0 x, bit 1 y, bit 2 z; faces wound so that the normal by
// cross(b - a, c - a) points outward, as the builder expects.
const std::vector<int> kCubeTris = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

// Corner order must match kCubeTris: index 5 has bits 0 and 2 set, so it is the +x, -y, +z corner.
std::vector<glm::vec3> CubeCorners(const glm::vec3& center, const glm::vec3& size) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(center + size * glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                (i & 4) ? 0.5f : -0.5f));
    return out;
}

// A coarse capsule along local y (a sphere when halfLength is 0): eight sides, two rings per cap.
void CapsuleMesh(float radius, float halfLength, std::vector<glm::vec3>& verts, std::vector<int>& tris) {
    constexpr int kSides = 8;
    const float s45 = std::sqrt(0.5f);
    // The inner rings sit where the caps meet the cylinder, the outer ones 45 degrees further
    // along each cap. With halfLength 0 the inner rings coincide, and AddMesh drops the zero-area
    // triangles between them.
    const float ringY[] = {-halfLength - radius * s45, -halfLength, halfLength, halfLength + radius * s45};
    const float ringR[] = {radius * s45, radius, radius, radius * s45};
    verts.clear();
    tris.clear();
    verts.push_back({0, -halfLength - radius, 0});
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < kSides; ++s) {
            float a = 6.2831853f * static_cast<float>(s) / kSides;
            verts.push_back({ringR[r] * std::cos(a), ringY[r], ringR[r] * std::sin(a)});
        }
    verts.push_back({0, halfLength + radius, 0});
    const int top = static_cast<int>(verts.size()) - 1;
    // Vertex 0 is the bottom pole, 1 to 32 the rings and 33 the top pole. The modulo closes the
    // ring: side 8 is side 0 again.
    auto ring = [](int r, int s) { return 1 + r * kSides + (s % kSides); };
    for (int s = 0; s < kSides; ++s) {
        tris.insert(tris.end(), {0, ring(0, s), ring(0, s + 1)});
        for (int r = 0; r < 3; ++r)
            tris.insert(tris.end(), {ring(r, s), ring(r + 1, s), ring(r + 1, s + 1), ring(r, s), ring(r + 1, s + 1),
                                     ring(r, s + 1)});
        tris.insert(tris.end(), {top, ring(3, s + 1), ring(3, s)});
    }
    // Orient every face away from the axis, whatever order the rings were written in.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        glm::vec3 a = verts[tris[t]], b = verts[tris[t + 1]], c = verts[tris[t + 2]];
        glm::vec3 mid = (a + b + c) / 3.f;
        // Direction from the nearest point of the capsule's inner segment to the face. With
        // halfLength 1, a face centre at y = 1.5 is measured from y = 1. The clamp needs
        // halfLength to be zero or more.
        glm::vec3 out = mid - glm::vec3(0, std::clamp(mid.y, -halfLength, halfLength), 0);
        if (glm::dot(glm::cross(b - a, c - a), out) < 0) std::swap(tris[t + 1], tris[t + 2]);
    }
}

// Local y to the capsule's long axis (0 x, 1 y, 2 z).
glm::vec3 AlongAxis(const glm::vec3& p, int direction) {
    // Both cases are rotations, not plain swaps of two coordinates; the minus sign keeps the
    // winding, which a swap would mirror.
    if (direction == 0) return {p.y, -p.x, p.z};
    if (direction == 2) return {p.x, p.z, -p.y};
    return p;
}

// A kinematic or inactive body does not count as moving, so its colliders are baked in where they
// stand now.
bool MovesWithDynamicBody(const Collider& c) {
    Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() && !rb->isKinematic;
}

// An agent's own collider would otherwise block the ground it stands on.
bool OnAgent(const Collider& c) { return c.GetComponentInParent<NavMeshAgent>() != nullptr; }
}  // namespace

void NavGeometry::Collect(const Scene& scene, const Transform* root, const NavGeometryFilter& filter) {
    for (auto& obj : scene.objects()) {
        if (obj->destroyPending() || !obj->activeInHierarchy()) continue;
        if (root && !obj->transform().IsChildOf(root)) continue;
        // Masking with 31 keeps the shift within the 32 bits of the mask.
        if (!(filter.layerMask & (1u << (obj->layer & 31)))) continue;
        for (Collider* c : obj->GetComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger || MovesWithDynamicBody(*c) || OnAgent(*c)) continue;
            // A layer outside walkableMask is still added, only marked as not walkable.
            Add(*c, (filter.walkableMask >> (obj->layer & 31)) & 1u, filter.maxSlope);
        }
    }
}

void NavGeometry::Add(const Collider& c, bool walkableLayer, float maxSlope) {
    // The shape is built around the collider's centre in local space and the matrix is applied to
    // its vertices, so uneven scale stretches a sphere into an ellipsoid. A collider of none of
    // the four types below adds nothing.
    const glm::mat4 m = c.transform().localToWorldMatrix();
    std::vector<glm::vec3> v;
    std::vector<int> t;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        AddMesh(m, CubeCorners(c.center, box->size), kCubeTris, walkableLayer, maxSlope);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        mesh->MeshData(v, t);
        for (glm::vec3& p : v) p += c.center;
        AddMesh(m, v, t, walkableLayer, maxSlope);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        CapsuleMesh(sphere->radius, 0, v, t);
        for (glm::vec3& p : v) p += c.center;
        AddMesh(m, v, t, walkableLayer, maxSlope);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        // Half the straight part, without the caps: height 2 and radius 0.5 give 0.5. A capsule
        // shorter than its diameter becomes a sphere.
        float half = std::max(0.f, capsule->height * 0.5f - capsule->radius);
        CapsuleMesh(capsule->radius, half, v, t);
        for (glm::vec3& p : v) p = c.center + AlongAxis(p, capsule->direction);
        AddMesh(m, v, t, walkableLayer, maxSlope);
    }
}

void NavGeometry::AddMesh(const glm::mat4& m, const std::vector<glm::vec3>& local, const std::vector<int>& indices,
                          bool walkableLayer, float maxSlope) {
    // Taken before the vertices are appended, as it shifts local indices into the shared list:
    // with 8 vertices present, local 2 becomes 10.
    const int base = static_cast<int>(verts.size() / 3);
    const int n = static_cast<int>(local.size());
    // A mirroring transform turns the faces inside out.
    const bool flip = glm::determinant(glm::mat3(m)) < 0;
    // Comparing cosines saves an arccosine per triangle; 45 degrees gives about 0.707.
    const float minUp = std::cos(glm::radians(maxSlope));
    for (const glm::vec3& p : local) {
        glm::vec3 w(m * glm::vec4(p, 1));
        // The first vertex sets the bounds; otherwise they would stretch to include the origin.
        if (verts.empty()) bmin = bmax = w;
        bmin = glm::min(bmin, w);
        bmax = glm::max(bmax, w);
        verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triple pointing outside this mesh is skipped whole, as it would read another shape's
        // vertices or run past the list.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        if (flip) std::swap(b, c);
        auto at = [&](int k) { return glm::vec3(verts[3 * (base + k)], verts[3 * (base + k) + 1], verts[3 * (base + k) + 2]); };
        glm::vec3 normal = glm::cross(at(b) - at(a), at(c) - at(a));
        float len = glm::length(normal);
        // A triangle without area has no normal to divide by. Skipping before both appends keeps
        // tris and walkable in step.
        if (len <= 1e-9f) continue;
        tris.insert(tris.end(), {base + a, base + b, base + c});
        // The normal's y is 1 for level floor and negative for ceilings. At 45 degrees, a 30
        // degree ramp (0.866) passes and a 60 degree one (0.5) only blocks.
        walkable.push_back(walkableLayer && normal.y / len >= minUp ? 1 : 0);
    }
}
