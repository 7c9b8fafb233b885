/*
 * Generates the built-in meshes on first use and picks their level of detail. Each shape builder
 * only has to place vertices with correct normals; Make then runs Finish, which settles triangle
 * winding and measures the bounding radius. The finished meshes sit in one static table indexed by
 * shape and detail level, and callers get references into it.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {
// `right` and `up` are half extents: the corners lie at center ± right ± up, so 0.5 each gives a
// unit quad. Corners are not shared between quads, which keeps box edges hard.
void AddQuad(MeshData& m, glm::vec3 center, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({center - right - up, normal, {0, 0}});
    m.vertices.push_back({center + right - up, normal, {1, 0}});
    m.vertices.push_back({center + right + up, normal, {1, 1}});
    m.vertices.push_back({center - right + up, normal, {0, 1}});
    // right x up == normal, so (0, 1, 2) faces outward
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // Faces may come out wound either way here; Finish turns each to match its normal.
    AddQuad(m, Z * .5f, Y * .5f, X * .5f, Z);
    // X cross Y is +Z, against the normal -Z, so this face starts out wound inward and relies on
    // the swap in Finish.
    AddQuad(m, -Z * .5f, X * .5f, Y * .5f, -Z);
    AddQuad(m, X * .5f, Z * .5f, Y * .5f, X);
    AddQuad(m, -X * .5f, Y * .5f, Z * .5f, -X);
    AddQuad(m, Y * .5f, X * .5f, Z * .5f, Y);
    AddQuad(m, -Y * .5f, Z * .5f, X * .5f, -Y);
    return m;
}

// Rings of (radius, y) around the y axis; `caps` closes the ends flat (cylinder).
void Lathe(MeshData& m, const std::vector<glm::vec3>& profile, int segments) {
    // profile entries: (radius, y, normal angle in the r-y plane as the z component's sine source)
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // At least two rings are needed, since the v coordinate divides by rings - 1.
    int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        float radius = profile[r].x, y = profile[r].y, ny = profile[r].z;
        // The normal's outward part follows from its y part because the two form a unit vector;
        // max guards against rounding just past 1.
        float nr = std::sqrt(std::max(0.f, 1 - ny * ny));
        // Runs to `segments` inclusive: the first and last vertex of a ring share a position but
        // have u = 0 and u = 1, so a texture wraps without a smeared last strip.
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir(std::sin(a), 0, std::cos(a));
            m.vertices.push_back({dir * radius + glm::vec3(0, y, 0), glm::normalize(dir * nr + glm::vec3(0, ny, 0)),
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings - 1)}});
        }
    }
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on ring r, c and d those above them on the next ring. The
            // stride is segments + 1 because of the doubled seam vertex.
            std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            std::uint32_t b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
}

// A fan around a centre vertex. The index order faces up, so the bottom cap (ny = -1) is turned
// over by Finish.
void Disc(MeshData& m, float y, float radius, float ny, int segments) {
    auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        glm::vec3 dir(std::sin(a), 0, std::cos(a));
        m.vertices.push_back({dir * radius + glm::vec3(0, y, 0), {0, ny, 0}, {0.5f + dir.x * .5f, 0.5f + dir.z * .5f}});
    }
    for (int s = 0; s < segments; ++s) {
        std::uint32_t a = center + 1 + static_cast<std::uint32_t>(s), b = a + 1;
        m.indices.insert(m.indices.end(), {center, a, b});
    }
}

MeshData Sphere(float radius, float halfStretch, bool coarse) {
    MeshData m;
    // Both ring counts are even so that one ring falls exactly on the equator, where the capsule
    // is split. The full sphere has 10 * 18 * 2 = 360 triangles, the coarse one 6 * 10 * 2 = 120.
    const int rings = coarse ? 6 : 10, segments = coarse ? 10 : 18;
    std::vector<glm::vec3> profile;
    for (int r = 0; r <= rings; ++r) {
        float phi = glm::pi<float>() * static_cast<float>(r) / rings;  // 0 at the bottom pole
        float ny = -std::cos(phi);
        // Moves the lower half down and the upper half up. A capsule with radius 0.5 and
        // halfStretch 0.5 thus spans y from -1 to 1.
        float y = ny * radius + (r <= rings / 2 ? -halfStretch : halfStretch);
        profile.push_back({std::sin(phi) * radius, y, ny});
        // The equator ring was just placed at -halfStretch; this second one at +halfStretch makes
        // the straight wall between the two domes.
        if (halfStretch > 0 && r == rings / 2) profile.push_back({radius, halfStretch, 0});
    }
    Lathe(m, profile, segments);
    return m;
}

MeshData Cylinder(bool coarse) {
    MeshData m;
    const int segments = coarse ? 10 : 18;
    // Wall and caps have their own rim vertices, as their normals differ there; sharing them would
    // round the shading at the edge.
    Lathe(m, {{0.5f, -1, 0}, {0.5f, 1, 0}}, segments);
    Disc(m, 1, 0.5f, 1, segments);
    Disc(m, -1, 0.5f, -1, segments);
    return m;
}

MeshData Plane() {
    MeshData m;
    // 11 x 11 vertices and 200 triangles, with the texture spanning the whole 10 x 10 area once.
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            m.vertices.push_back({{x - 5.f, 0, z - 5.f}, {0, 1, 0}, {x / 10.f, z / 10.f}});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            std::uint32_t a = static_cast<std::uint32_t>(z * (cells + 1) + x), b = a + 1,
                          c = a + cells + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
}

// Makes every triangle face the way its vertex normals point, and measures the bounds.
void Finish(MeshData& m) {
    // The vertex normals decide: a triangle whose face normal points against their sum has two
    // indices swapped. A new shape therefore needs right normals but not right winding.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto& a = m.vertices[m.indices[i]];
        auto& b = m.vertices[m.indices[i + 1]];
        auto& c = m.vertices[m.indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    // Measured from the local origin, not the mesh's centre: the box gets about 0.866, half its
    // diagonal.
    for (auto& v : m.vertices) m.boundsRadius = std::max(m.boundsRadius, glm::length(v.position));
}

MeshData Make(PrimitiveMesh kind, bool coarse) {
    MeshData m;
    switch (kind) {
        case PrimitiveMesh::Box: m = Box(); break;
        case PrimitiveMesh::Sphere: m = Sphere(0.5f, 0, coarse); break;
        case PrimitiveMesh::Capsule: m = Sphere(0.5f, 0.5f, coarse); break;
        case PrimitiveMesh::Cylinder: m = Cylinder(coarse); break;
        case PrimitiveMesh::Plane: m = Plane(); break;
        case PrimitiveMesh::Quad: m = Quad(); break;
    }
    Finish(m);
    return m;
}
}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveMesh mesh, int lod) {
    // Box, plane and quad ignore the coarse flag, so their two slots hold equal meshes and a
    // lookup needs no special case. The capsule (2) at lod 1 is in slot 2 * 2 + 1 = 5.
    static const std::array<MeshData, kPrimitiveMeshCount * kMeshLods> meshes = [] {
        std::array<MeshData, kPrimitiveMeshCount * kMeshLods> all;
        for (int i = 0; i < kPrimitiveMeshCount; ++i)
            for (int l = 0; l < kMeshLods; ++l)
                all[static_cast<std::size_t>(i * kMeshLods + l)] = Make(static_cast<PrimitiveMesh>(i), l > 0);
        return all;
    }();
    auto i = static_cast<std::size_t>(mesh);
    // An unknown mesh value, negative ones included after the unsigned cast, falls back to the
    // box.
    if (i >= kPrimitiveMeshCount) i = 0;
    auto l = static_cast<std::size_t>(std::clamp(lod, 0, kMeshLods - 1));
    return meshes[i * kMeshLods + l];
}

// Flat-sided shapes stay at 0, having no coarser form. A sphere of radius 23 pixels is coarse, one
// of 24 is full.
int MeshLodFor(PrimitiveMesh mesh, float pixelRadius) {
    bool curved = mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder;
    return curved && pixelRadius < 24 ? 1 : 0;
}
