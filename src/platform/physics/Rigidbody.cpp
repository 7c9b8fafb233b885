/*
 * Drives one Bullet rigid body on behalf of a component. Enabling adds a record to the physics
 * world and keeps its handle; disabling removes the record and forgets the motion. The getters,
 * forces and sleep calls turn that handle into a btRigidBody through BodyOf, while MovePosition
 * and MoveRotation only leave a request on the record. With no body, getters fall back to the
 * Transform or the stored velocities, setters still write there, and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"

NF_REGISTER(Rigidbody)

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .Op("WakeUp", &Rigidbody::WakeUp)
        .Op("Sleep", &Rigidbody::Sleep);
}

namespace {
// Null when the world is gone, the handle is 0 or the world has no ready body for it, so callers
// must test the result. Don't keep the pointer: the record owns the body.
btRigidBody* BodyOf(std::uint64_t handle) {
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    if (!w || !handle) return nullptr;
    BodyRec* b = w->ReadyBody(handle);
    return b ? b->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    // The world may be destroyed before this component, so it is asked for with IfAlive. After
    // OnDisable the handle is 0 and nothing is removed twice.
    if (PhysicsWorld* w = PhysicsWorld::IfAlive(); w && handle_) w->RemoveBody(handle_);
}

void Rigidbody::OnEnable() { handle_ = PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::IfAlive(); w && handle_) w->RemoveBody(handle_);
    handle_ = 0;
    // Like a fresh body when it comes back.
    velocity_ = angularVelocity_ = glm::vec3(0);
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = BodyOf(handle_);
    return b ? ToGlm(b->getLinearVelocity()) : velocity_;
}

// The stored copy is written even without a body, so a velocity set while disabled is kept. On a
// live body the linear factor scales each axis, and a factor of 0 leaves that axis still.
void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = BodyOf(handle_); b && !isKinematic) {
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        // A sleeping body is not integrated, so the new velocity would have no effect until
        // something woke it.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = BodyOf(handle_);
    return b ? ToGlm(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = BodyOf(handle_); b && !isKinematic) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

glm::vec3 Rigidbody::position() const {
    btRigidBody* b = BodyOf(handle_);
    return b ? ToGlm(b->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    btRigidBody* b = BodyOf(handle_);
    // The quaternion is extracted from a rotation matrix, so rounding can leave it slightly off
    // unit length.
    return b ? glm::normalize(ToGlm(b->getWorldTransform().getRotation())) : transform().rotation();
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
    BodyOf(handle_);  // follows the transform at once
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform().SetRotation(q);
    // The result is ignored on purpose: the lookup itself brings the body in line with the
    // Transform, as in SetPosition.
    BodyOf(handle_);
}

// Only records the target, and a second call before it is consumed replaces the first. Without a
// record there is no step to wait for, so the Transform moves immediately.
void Rigidbody::MovePosition(const glm::vec3& p) {
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    BodyRec* b = w && handle_ ? w->FindBody(handle_) : nullptr;
    if (!b) {
        transform().SetPosition(p);
        return;
    }
    b->hasMovePos = true;
    b->movePos = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    PhysicsWorld* w = PhysicsWorld::IfAlive();
    BodyRec* b = w && handle_ ? w->FindBody(handle_) : nullptr;
    if (!b) {
        transform().SetRotation(q);
        return;
    }
    b->hasMoveRot = true;
    b->moveRot = glm::normalize(q);
}

// Force and Acceleration add to the force Bullet integrates in the step; Impulse and
// VelocityChange alter the velocity at once. Kinematic bodies ignore all four.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = BodyOf(handle_);
    if (!b || isKinematic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Dividing by the inverse mass multiplies by the mass, which cancels it out: with mass 2
        // the inverse is 0.5, so a request of 3 becomes a force of 6 and accelerates the body by
        // 3.
        case ForceMode::Acceleration: b->applyCentralForce(f / b->getInvMass()); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // Writing the velocity directly bypasses the linear factor that Bullet's own force and
        // impulse calls apply, so it is applied here.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = BodyOf(handle_);
    if (!b || isKinematic) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass-independent: scale by the inertia so the turn rate changes by exactly `torque`.
            btMatrix3x3 inv = b->getInvInertiaTensorWorld();
            // A singular inverse inertia, such as one with a zero axis, cannot be inverted, so no
            // torque is applied.
            if (std::abs(inv.determinant()) < 1e-12f) break;
            btVector3 scaled = inv.inverse() * t;
            if (mode == ForceMode::Acceleration)
                b->applyTorque(scaled);
            else
                b->applyTorqueImpulse(scaled);
            break;
        }
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode) {
    btRigidBody* b = BodyOf(handle_);
    if (!b || isKinematic) return;
    btVector3 f = ToBt(force);
    // Bullet wants the lever arm relative to the centre of mass, while the caller passes a world
    // point. A force off that centre also turns the body.
    btVector3 rel = ToBt(point) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f / b->getInvMass(), rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(f / b->getInvMass(), rel); break;
    }
    b->activate(true);
}

// Reach and fall-off use the distance to the real point, while the direction comes from the
// lowered one. With radius 10 and distance 4 the scale is 0.6. The push goes through AddForce, so
// it adds no spin.
void Rigidbody::AddExplosionForce(float force, const glm::vec3& point, float radius, float upwardsModifier,
                                  ForceMode mode) {
    glm::vec3 at = position();
    float distance = glm::length(at - point);
    if (radius > 0 && distance > radius) return;
    glm::vec3 from = point - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 dir = at - from;
    float len = glm::length(dir);
    // A body right at the push point has no direction away from it, so it goes straight up instead
    // of dividing by zero.
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    float scale = radius > 0 ? 1 - distance / radius : 1;
    AddForce(dir * force * scale, mode);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(handle_)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = BodyOf(handle_);
    if (!b || isKinematic) return;
    // Both velocities are cleared first so that the body is at rest when it wakes, rather than
    // resuming its old motion.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(handle_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}
