/*
 * Connects collider components to their records in the physics world. Enabling obtains a handle
 * and disabling gives it back, so a nonzero handle_ marks a collider that is simulated. Each
 * concrete type describes itself through shape() as a plain comparable value, which lets edits be
 * noticed by comparison; mesh contents are left out of that value and fetched separately through
 * MeshData.
 */
#include "platform/physics/Collider.h"

#include <functional>

#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"

NF_REGISTER(Collider)
NF_REGISTER(BoxCollider)
NF_REGISTER(SphereCollider)
NF_REGISTER(CapsuleCollider)
NF_REGISTER(MeshCollider)

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius);
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}
void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Field("convex", &MeshCollider::convex)
        .Field("primitive", &MeshCollider::primitive)
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles)
        .Op("MarkMeshChanged", &MeshCollider::MarkMeshChanged);
}

bool Bounds::Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    // The faces count as inside: extents of 1 around the origin contain (1,0,0).
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    glm::vec3 d = glm::abs(o.center - center);
    // Boxes overlap when their centres are no further apart on each axis than the summed extents,
    // and touching counts: centres 3 apart with extents 1 and 2 give 3 <= 3.
    glm::vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

// ---- Collider ----------------------------------------------------------------------------------------------
Collider::~Collider() {
    if (PhysicsWorld* w = PhysicsWorld::IfAlive()) {
        if (handle_) w->RemoveCollider(handle_);
        // Runs even without a handle, since ignore entries are filed under the component's key and
        // not under its handle.
        w->ForgetIgnores(KeyOf(*this));
    }
}

void Collider::OnEnable() { handle_ = PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::IfAlive(); w && handle_) w->RemoveCollider(handle_);
    // Cleared even when the world is already gone, so that the destructor does not remove the same
    // record again.
    handle_ = 0;
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    return w ? w->NearestBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
    Bounds out;
    out.center = transform().position();
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    if (!w || !handle_) return out;
    // Brings pending edits and moves into the world first, so the box matches the current fields.
    // Corners (0,0,0) and (2,4,2) then give centre (1,2,1) and extents (1,2,1). The early returns
    // give a zero-size box at the object.
    w->Sync();
    ColliderRec* r = w->FindCollider(handle_);
    btVector3 mn, mx;
    if (!r || !w->ColliderBounds(*r, mn, mx)) return out;
    out.center = ToGlm((mn + mx) * 0.5f);
    out.extents = ToGlm((mx - mn) * 0.5f);
    return out;
}

// ---- shapes --------------------------------------------------------------------------------------------------
ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    // Fields that a box does not use keep their defaults, so they can never make two box shapes
    // compare unequal.
    s.kind = ColliderShape::Box;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Mesh;
    s.convex = convex;
    // Cheap change detection: sizes, the primitive name and explicit marks.
    std::uint64_t h = std::hash<std::string>{}(primitive);
    // Multiplying before each xor makes the order count, so swapping the vertex and index counts
    // changes the result. Replacing values in place keeps both counts, and then only version_,
    // raised by MarkMeshChanged, changes the hash.
    h = h * 1000003u ^ vertices.size();
    h = h * 1000003u ^ triangles.size();
    s.meshVersion = h * 1000003u ^ version_;
    return s;
}

void MeshCollider::MeshData(std::vector<glm::vec3>& verts, std::vector<int>& tris) const {
    verts.clear();
    tris.clear();
    if (primitive.empty()) {
        verts = vertices;
        tris = triangles;
    } else if (primitive == "Plane" || primitive == "Quad") {
        bool plane = primitive == "Plane";
        // Half the side length: 5 gives the 10 x 10 plane, 0.5 the 1 x 1 quad.
        float h = plane ? 5.f : 0.5f;
        if (plane)
            verts = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
        else
            verts = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
        // The same winding makes the plane face +y and the quad -z.
        tris = {0, 2, 1, 0, 3, 2};
    } else if (primitive == "Cube") {
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 (binary 101) is
        // (0.5, -0.5, 0.5). The triangle list below relies on this numbering.
        for (int i = 0; i < 8; ++i)
            verts.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        // Two triangles per face, wound so that their normals point outward: 0, 2, 1 lies on the
        // -z side and faces -z. Reordering indices within a triangle can flip it.
        tris = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    }
    // An unknown primitive leaves the mesh empty, which BuildShape reports.
}
