#pragma once
// Built-in meshes, generated once. Sizes follow the usual editor primitives: box 1x1x1, sphere of
// diameter 1, capsule and cylinder 2 high with radius 0.5 (along y), plane 10x10 facing +y, quad 1x1
// facing -z (seen by a camera looking along +z). Triangles wind so that cross(b - a, c - a) points out.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Reflect.h"

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };
template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::array names{"box", "sphere", "capsule", "cylinder", "plane", "quad"};
};
inline constexpr int kPrimitiveMeshCount = 6;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    float boundsRadius = 0;  // around the local origin
};

// Curved meshes also come coarse (lod 1), for when they cover few pixels: software GL pays per
// triangle, and characters stood in by capsules can be many.
inline constexpr int kMeshLods = 2;
const MeshData& PrimitiveMeshData(PrimitiveMesh mesh, int lod = 0);
// Which detail to draw for a bounding sphere of `pixelRadius` pixels on screen.
int MeshLodFor(PrimitiveMesh mesh, float pixelRadius);
