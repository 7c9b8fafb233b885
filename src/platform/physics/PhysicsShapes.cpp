// Building Bullet shapes from collider descriptions.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Turns a collider's description and world scale into the Bullet shape kept in its record, and
// gives the box that shape fills in the world. BuildShape clears the record, picks a shape by
// kind, then stores the description and scale it used, which SyncCollider compares to decide on a
// rebuild. SyncCollider detaches the collider first, so no Bullet object still points at the shape
// being freed.
constexpr float kMinSize = 1e-3f;

std::unique_ptr<btCollisionShape> BoxShape(const glm::vec3& size, const glm::vec3& scale) {
    glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinSize));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

// Height counts both caps, while Bullet wants only the straight part: radius 0.5 and height 2 at
// scale 1 leave a cylinder of 1. A height below two radii gives 0, a plain ball.
std::unique_ptr<btCollisionShape> CapsuleShape(const ColliderShape& d, const glm::vec3& scale) {
    int axis = std::clamp(d.direction, 0, 2);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = std::max(d.radius * across, kMinSize);
    float cylinder = std::max(d.height * along - 2 * radius, 0.f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

bool ValidMesh(const std::vector<glm::vec3>& verts, const std::vector<int>& tris) {
    if (tris.empty() || tris.size() % 3 != 0) return false;
    for (int i : tris)
        if (i < 0 || static_cast<std::size_t>(i) >= verts.size()) return false;
    return true;
}
}  // namespace

void PhysicsWorld::BuildShape(ColliderRec& r, const ColliderShape& desc, const glm::vec3& scale) {
    // The shape goes before the index array it reads, and that array before the vectors it points
    // into.
    r.shape.reset();
    r.meshArray.reset();
    r.meshVerts.clear();
    r.meshTris.clear();
    switch (desc.kind) {
        case ColliderShape::Box:
            r.shape = BoxShape(desc.size, scale);
            break;
        case ColliderShape::Sphere:
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1)
            // becomes 1.
            r.shape = std::make_unique<btSphereShape>(std::max(desc.radius * std::max({scale.x, scale.y, scale.z}), kMinSize));
            break;
        case ColliderShape::Capsule:
            r.shape = CapsuleShape(desc, scale);
            break;
        case ColliderShape::Mesh: {
            std::vector<glm::vec3> verts;
            std::vector<int> tris;
            if (auto* mesh = dynamic_cast<const MeshCollider*>(r.owner)) mesh->MeshData(verts, tris);
            if (!ValidMesh(verts, tris)) {
                Log::Error("MeshCollider on " + r.owner->gameObject().path() +
                           " has no usable triangles (three indices per triangle, each naming a vertex)");
                // An empty shape keeps the pointer set for the lines below, and stops each later
                // sync from rebuilding and logging again.
                r.shape = std::make_unique<btEmptyShape>();
                break;
            }
            for (const glm::vec3& v : verts) r.meshVerts.push_back(ToBt(v * scale));
            if (desc.convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // False puts off the bounds update, which then runs once after the last point.
                for (const btVector3& v : r.meshVerts) hull->addPoint(v, false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                r.shape = std::move(hull);
                break;
            }
            r.meshTris = tris;
            // Bullet reads these vectors in place, so they must not change size while the shape
            // lives.
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(r.meshTris.size() / 3), r.meshTris.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(r.meshVerts.size()), reinterpret_cast<btScalar*>(r.meshVerts.data()),
                static_cast<int>(sizeof(btVector3)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
            break;
        }
    }
    // ChildPairAllowed gets from a compound's part back to its record through this pointer.
    r.shape->setUserPointer(&r);
    r.desc = desc;
    r.scale = scale;
}

bool PhysicsWorld::ColliderBounds(const ColliderRec& r, btVector3& mn, btVector3& mx) const {
    if (!r.shape) return false;
    if (r.object) {
        r.shape->getAabb(r.object->getWorldTransform(), mn, mx);
        return true;
    }
    BodyRec* b = FindBody(r.bodyId);
    if (!b || r.child < 0) return false;
    // For a body's part, pos and rot are relative to the body, so its transform comes first.
    r.shape->getAabb(b->body->getWorldTransform() * ToBt(r.pos, r.rot), mn, mx);
    return true;
}
