/*
 * Flies a pooled projectile in one of two modes chosen by isRaycastCollision. In ray mode Update()
 * looks ahead each frame and hits what it finds; otherwise OnTriggerEnter() handles contact and
 * asks MayHurt() about sides. Both finish in Spend(), while FixedUpdate() drives the body in
 * either mode.
 */
#include "weapons/Bullet.h"

#include "damage/IDamage.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

NF_REGISTER(Bullet)

void Bullet::Describe(TypeBuilder<Bullet>& t) {
    t.Field("Speed", &Bullet::Speed)
        .Field("isRaycastCollision", &Bullet::isRaycastCollision)
        .Field("Distance", &Bullet::Distance)
        .Field("Direction", &Bullet::Direction)
        .Field("Damage", &Bullet::Damage)
        .Field("Target", &Bullet::Target)
        .State("_path", &Bullet::_path)
        .State("attackerTransform", &Bullet::attackerTransform)
        .Op("SetAttackerTransform", &Bullet::SetAttackerTransform);
}

namespace {
constexpr int kAllyLayer = 10;
constexpr int kWeaponLayer = 12;
constexpr float kRayLength = 2;
}  // namespace

// Thrown weapons and allies' bodies do not stop each other.
void Bullet::Start() { Physics::IgnoreLayerCollision(kAllyLayer, kWeaponLayer); }

// Looked up on first use, because OnEnable() can run before Start(). It may return null, so
// callers check.
Rigidbody* Bullet::Body() {
    if (!body_) body_ = GetComponent<Rigidbody>();
    return body_.get();
}

// A bullet taken from the pool starts its flight from rest; in ray mode it keeps what it had.
void Bullet::OnEnable() {
    _path = 0;
    if (!isRaycastCollision)
        if (Rigidbody* body = Body()) body->SetVelocity(glm::vec3(0));
}

void Bullet::FixedUpdate() {
    // Speed acts as an acceleration: with Speed 50, a step of 0.02 and a Direction of length 1,
    // each step adds 1 unit per second.
    if (Rigidbody* body = Body()) body->SetVelocity(body->velocity() + Direction * Speed * Time::fixedDeltaTime());
}

void Bullet::Update() {
    if (!isRaycastCollision) return;
    const Transform& t = transform();
    RaycastHit hit;
    // The ray follows the transform's forward axis, not Direction, so the bullet must be turned
    // the way it flies.
    if (!Physics::Raycast(t.position(), t.forward(), hit, kRayLength, Physics::DefaultRaycastLayers)) return;
    if (SceneObject* object = hit.gameObject())
        if (IDamage* target = object->GetComponent<IDamage>()) target->OnHit(Damage, t.position(), glm::vec3(0), &transform());
    // Anything the ray meets spends the bullet, damageable or not. This mode does not consult
    // MayHurt().
    Spend();
}

// An enemy's shot hurts only objects not tagged "Flesh", and another attacker's shot only those
// that are. With no attacker nothing is hurt.
bool Bullet::MayHurt(const Transform* attacker, const SceneObject& other) {
    if (!attacker) return false;
    const bool enemyShot = attacker->gameObject().CompareTag("Enemy");
    const bool flesh = other.CompareTag("Flesh");
    return enemyShot != flesh;
}

void Bullet::OnTriggerEnter(Collider& other) {
    if (isRaycastCollision) return;
    SceneObject& object = other.gameObject();
    Transform* attacker = attackerTransform.get();
    if (MayHurt(attacker, object))
        if (IDamage* target = object.GetComponent<IDamage>())
            target->OnHit(Damage, transform().position(), glm::vec3(0), attacker);
    // Also reached when MayHurt() refuses, so the bullet stops at a target it cannot harm.
    Spend();
}

// Deactivated rather than destroyed, so that it can be enabled again, when OnEnable() resets the
// flight.
void Bullet::Spend() { gameObject().SetActive(false); }
