/*
 * Moves a projectile by setting its position each fixed step until it meets something. Contact
 * comes either from the ray in FixedUpdate(), for long steps, or from OnTriggerEnter(); both lead
 * to HitAndSpend(), which deals the damage and deactivates the object. Start() takes the sizes
 * that the ray check uses.
 */
#include "weapons/BigBullet.h"

#include <algorithm>

#include "damage/IDamage.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

NF_REGISTER(BigBullet)

void BigBullet::Describe(TypeBuilder<BigBullet>& t) {
    using B = BigBullet;
    t.Field("Speed", &B::Speed)
        .Field("Distance", &B::Distance)
        .Field("Direction", &B::Direction)
        .Field("Damage", &B::Damage)
        .Field("Target", &B::Target)
        .Field("sendTriggerMessage", &B::sendTriggerMessage)
        .Field("skinWidth", &B::skinWidth)
        .State("_path", &B::_path)
        .State("previousPosition", &B::previousPosition);
}

void BigBullet::Start() {
    body_ = GetComponent<Rigidbody>();
    collider_ = GetComponent<Collider>();
    previousPosition = transform().position();
    if (Collider* c = collider_.get()) {
        const glm::vec3 e = c->bounds().extents;
        // Without a collider this stays 0, so practically every movement casts the ray.
        minimumExtent = std::min({e.x, e.y, e.z});
    }
    // A smallest half-size of 0.5 with skinWidth 0.1 gives 0.45, the distance kept between the
    // bullet's centre and the point where a ray stops it.
    partialExtent = minimumExtent * (1 - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void BigBullet::OnEnable() {
    _path = 0;
    // The object can be enabled before Start() has filled body_, hence the direct lookup.
    if (Rigidbody* b = body_ ? body_.get() : GetComponent<Rigidbody>()) b->SetVelocity(glm::vec3(0));
}

void BigBullet::FixedUpdate() {
    const float step = Time::fixedDeltaTime();
    Transform& t = transform();
    t.SetPosition(t.position() + Direction * Speed * step);
    _path += Speed * step;
    const glm::vec3 m = t.position() - previousPosition;
    const float moved = glm::length(m);
    // Lengths are compared squared. The second test protects the division below when the extent is
    // 0 and the bullet has hardly moved.
    if (moved * moved > sqrMinimumExtent && moved > 1e-6f) {
        const glm::vec3 along = m / moved;
        for (const RaycastHit& hit : Physics::RaycastAll(previousPosition, along, moved, Physics::DefaultRaycastLayers)) {
            Collider* other = hit.collider;
            // The ray starts at the bullet's own former position and can report its own collider.
            if (!other || other == collider_.get()) continue;
            SceneObject& object = other->gameObject();
            HitAndSpend(object);
            if (other->isTrigger) {
                // As if it had entered the trigger itself.
                if (Collider* own = collider_.get())
                    for (Component* c : object.GetComponents<Component>()) c->OnTriggerEnter(*own);
            } else {
                t.SetPosition(hit.point - along * partialExtent);
            }
            // One step hits one object at most, whatever else the ray crossed.
            break;
        }
    }
    // Taken after any pull-back, so the next step measures from where the bullet really stands.
    previousPosition = t.position();
}

void BigBullet::OnTriggerEnter(Collider& other) { HitAndSpend(other.gameObject()); }

void BigBullet::HitAndSpend(SceneObject& object) {
    if (IDamage* target = object.GetComponent<IDamage>())
        target->OnHit(Damage, transform().position(), glm::vec3(0), &transform());
    // Done for objects without IDamage as well: a plain wall uses the bullet up.
    gameObject().SetActive(false);
}
