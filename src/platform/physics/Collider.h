#pragma once
// Collider components. A collider without a Rigidbody above it is static and follows its Transform;
// colliders on an object with a Rigidbody, or on its children, make up that body's one compound
// shape. Triggers report overlaps instead of pushing. Sizes scale with the object's lossy scale.
// Shape fields (and center, isTrigger) may be changed at any time (a crouch tweens the capsule
// height); the next physics step or Physics::SyncTransforms picks the change up, and so does any
// query once the collider's own Transform or a parent moved. Fields carry no change stamp.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

class Rigidbody;

// World-space axis-aligned box.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};
    glm::vec3 size() const { return extents * 2.f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& o) const;
};

// What a collider asks the physics world to build; compared each sync to notice edits.
struct ColliderShape {
    enum Kind { Box, Sphere, Capsule, Mesh } kind = Box;
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    bool convex = false;
    std::uint64_t meshVersion = 0;
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    NF_REGISTRY_BASE(Collider)
    ~Collider() override;
    bool isTrigger = false;
    glm::vec3 center{0};  // in the object's local space

    // The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape as the physics world has it; empty at the object when not enabled.
    Bounds bounds() const;
    virtual ColliderShape shape() const = 0;

    static void Describe(TypeBuilder<Collider>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::uint64_t handle_ = 0;  // record in the physics world, 0 while not simulated
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};
    ColliderShape shape() const override;
    static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
    static void Describe(TypeBuilder<SphereCollider>& t);
};

// `height` is the full height, caps included; `direction` is the long axis (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape shape() const override;
    static void Describe(TypeBuilder<CapsuleCollider>& t);
};

// A triangle mesh from authored vertices and triangle indices (three per triangle), or from a
// primitive: "Cube" (1 x 1 x 1), "Plane" (10 x 10 on XZ, facing up), "Quad" (1 x 1 on XY, facing -z).
// Concave meshes never join a compound: on a Rigidbody they only follow it (use them kinematic).
// After editing vertices or triangles in place call MarkMeshChanged.
class MeshCollider : public Collider {
public:
    bool convex = false;
    std::string primitive;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    void MarkMeshChanged() { ++version_; }
    ColliderShape shape() const override;
    // The mesh to build: the primitive when one is named, else the authored arrays.
    void MeshData(std::vector<glm::vec3>& verts, std::vector<int>& tris) const;
    static void Describe(TypeBuilder<MeshCollider>& t);

private:
    std::uint64_t version_ = 0;
};
